/*
 * Builds the tabbed settings dialog in code and converts between its widgets and one
 * ExtensionSettings value. The constructor has each page builder create its widgets, then fills
 * them with default settings. After that, setSettings writes a value into the widgets and
 * settings() reads one back, parsing and checking the key names on the way. OK runs through
 * accept, which emits the value only when that check passes. The dialog writes no file and changes
 * nothing on the panel; whoever receives its signals does that.
 */
#include "extensions/ExtensionDialog.h"

#include "core/panel/PanelZoom.h"
#include "reslib/FileChooser.h"
#include "reslib/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The box has no parent yet; the form layout it is added to hands it to the page. Values set from
// outside the range are clamped to it by the spin box, so a page never shows an interval beyond
// the limits.
QSpinBox *secondsBox(const char *name)
{
    auto *box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(ext::kMinSeconds, ext::kMaxSeconds);
    box->setSuffix(QStringLiteral(" 秒"));
    return box;
}

QCheckBox *checkBox(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// The tabs appear in the order of the addTab calls, and anything added through addPage comes after
// them.
ExtensionDialog::ExtensionDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExtensionDialog"));
    setWindowTitle(QStringLiteral("拡張設定"));
    tabs_ = new QTabWidget;
    tabs_->addTab(buildDisplayPage(), QStringLiteral("表示"));
    tabs_->addTab(buildLookPage(), QStringLiteral("拡大・LED"));
    tabs_->addTab(buildKeysPage(), QStringLiteral("キー操作"));
    tabs_->addTab(buildStopRequestPage(), QStringLiteral("つぎ とまります"));
    tabs_->addTab(buildStartPage(), QStringLiteral("起動"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // Connected to the override below, so OK checks the settings before the dialog can close;
    // Cancel goes straight to reject and emits no settings.
    connect(buttons, &QDialogButtonBox::accepted, this, &ExtensionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExtensionDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    // Has to follow the page builders, since it writes to the widgets they create. It also gives
    // the cycle table its first items and spin boxes, which shownCycle and moveView rely on being
    // there.
    setSettings(ext::ExtensionSettings());
}

QWidget *ExtensionDialog::buildDisplayPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    paging_ = checkBox("paging", QStringLiteral("ページ切替表示（整理券番号25以降）"));
    pagingSeconds_ = secondsBox("pagingSeconds");
    form->addRow(paging_);
    form->addRow(QStringLiteral("ページの切替間隔："), pagingSeconds_);
    childFare_ = new QComboBox;
    childFare_->setObjectName(QStringLiteral("childFare"));
    // The index is cast straight to and from ext::ChildFare, so the entries must stay in the order
    // of that enum's values.
    childFare_->addItems(
        { QStringLiteral("使わない"), QStringLiteral("交互表示"), QStringLiteral("小児運賃のみ") });
    form->addRow(QStringLiteral("小児運賃："), childFare_);
    icFare_ = checkBox("icFare", QStringLiteral("IC運賃（系統番号ic.hy3）を交互表示"));
    form->addRow(icFare_);
    alternateSeconds_ = secondsBox("alternateSeconds");
    form->addRow(QStringLiteral("交互表示の間隔："), alternateSeconds_);

    // The order of the views, each with its own time.
    cycle_ = new QTableWidget(ext::kFareKinds, 2);
    cycle_->setObjectName(QStringLiteral("fareCycle"));
    cycle_->setHorizontalHeaderLabels({ QStringLiteral("表示"), QStringLiteral("表示時間") });
    cycle_->verticalHeader()->hide();
    cycle_->horizontalHeader()->setStretchLastSection(true);
    // moveView acts on one current row, so whole rows are selected, one at a time.
    cycle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cycle_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Caps the height at about the full table: the header's height stands in for a row, one is
    // added for the header itself, and 8 pixels are left for the frame. A 24-pixel header with
    // four kinds would give 24 * 5 + 8 = 128.
    cycle_->setMaximumHeight(cycle_->horizontalHeader()->sizeHint().height() * (ext::kFareKinds + 1) + 8);
    auto *up = new QPushButton(QStringLiteral("上へ"));
    up->setObjectName(QStringLiteral("fareCycleUp"));
    connect(up, &QPushButton::clicked, this, [this]() { moveView(-1); });
    auto *down = new QPushButton(QStringLiteral("下へ"));
    down->setObjectName(QStringLiteral("fareCycleDown"));
    connect(down, &QPushButton::clicked, this, [this]() { moveView(1); });
    auto *moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    auto *cycleRow = new QHBoxLayout;
    cycleRow->addWidget(cycle_);
    cycleRow->addLayout(moves);
    form->addRow(QStringLiteral("表示の順番："), cycleRow);

    fareCaption_ = new QComboBox;
    fareCaption_->setObjectName(QStringLiteral("fareCaption"));
    // As with the child fare, the position in this list is the value of ext::FareCaption.
    fareCaption_->addItems({ QStringLiteral("「小児」「IC」ランプ"),
        QStringLiteral("表示帯（大人現金・小児現金・大人IC・小児IC）"),
        QStringLiteral("数字の色（小児現金は緑、大人ICは水色、小児ICは桃色）") });
    form->addRow(QStringLiteral("表示中の運賃："), fareCaption_);
    pageIndicator_ = checkBox("pageIndicator", QStringLiteral("ページ切替中はページ番号（1/3）を表示"));
    form->addRow(pageIndicator_);
    auto *note = new QLabel(
        QStringLiteral("小児運賃は、運賃データのフォルダーに系統番号child.hy3 があればその運賃、"
                       "なければ大人運賃の半額を10円単位に切り上げた額です。"
                       "深夜料金のときは倍額にしてから半額にします（child.hy3 の運賃は倍額だけ）。"
                       "小児IC運賃は系統番号icchild.hy3 があればその運賃、なければIC運賃の半額です。"
                       "表示時間の「既定」は交互表示の間隔、ページ切替中のページはページの切替間隔です。"));
    note->setWordWrap(true);
    form->addRow(note);
    return page;
}

QWidget *ExtensionDialog::buildLookPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    zoom_ = new QDoubleSpinBox;
    zoom_->setObjectName(QStringLiteral("zoom"));
    zoom_->setRange(panelzoom::kMin, panelzoom::kMax);
    // The arrows move by one step, but a typed value can fall between steps; settings() snaps it
    // before handing it on.
    zoom_->setSingleStep(panelzoom::kStep);
    zoom_->setDecimals(2);
    zoom_->setSuffix(QStringLiteral(" 倍"));
    form->addRow(QStringLiteral("運賃表示器の拡大率："), zoom_);
    ledLook_ = checkBox("ledLook", QStringLiteral("LED表示（停名表示と運賃をLEDモジュールの見た目で表示）"));
    form->addRow(ledLook_);
    auto *note = new QLabel(QStringLiteral("Ctrl＋ホイール、Ctrl＋＋、Ctrl＋−でも拡大率を変えられます。"
                                           "F11で全画面表示（Escで戻る）。"));
    note->setWordWrap(true);
    form->addRow(note);
    return page;
}

QWidget *ExtensionDialog::buildKeysPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // One row for each key action, in the order of ext::keyActions(). showKeys and settings() find
    // an action by its row number alone, so the rows must not be sorted or rearranged.
    keys_ = new QTableWidget(int(ext::keyActions().size()), 2);
    keys_->setObjectName(QStringLiteral("keys"));
    keys_->setHorizontalHeaderLabels({ QStringLiteral("操作"), QStringLiteral("キー（カンマ区切り）") });
    keys_->verticalHeader()->hide();
    keys_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(ext::keyActions().size()); ++r) {
        auto *caption = new QTableWidgetItem(ext::keyActions()[size_t(r)].caption);
        // Without the editable flag the caption cannot be overwritten, while the key cell beside
        // it keeps the default flags and can be typed in.
        caption->setFlags(Qt::ItemIsEnabled);
        keys_->setItem(r, 0, caption);
        // The empty item is created here because showKeys and settings() use item(r, 1) directly.
        keys_->setItem(r, 1, new QTableWidgetItem);
    }
    layout->addWidget(keys_);
    auto *defaults = new QPushButton(QStringLiteral("既定に戻す"));
    defaults->setObjectName(QStringLiteral("keyDefaults"));
    // Takes only the keys from a default-constructed value, so the other pages keep their edits,
    // and nothing is applied until OK.
    connect(defaults, &QPushButton::clicked, this, [this]() { showKeys(ext::ExtensionSettings().keys); });
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Tab で操作盤のボタンを選び、Space か Enter で押せます。")));
    row->addStretch();
    row->addWidget(defaults);
    layout->addLayout(row);
    return page;
}

QWidget *ExtensionDialog::buildStopRequestPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    chime_ = new QLineEdit;
    chime_->setObjectName(QStringLiteral("stopRequestChime"));
    // An empty field is kept as an empty path, which Extensions::chimeFile turns into the bundled
    // chime.
    chime_->setPlaceholderText(QStringLiteral("（付属のチャイム）"));
    auto *browse = new QPushButton(QStringLiteral("参照..."));
    connect(browse, &QPushButton::clicked, this, [this]() {
        const QString file = MizoreFileDlg(this,
            { QStringLiteral("サウンド(*.wav;*.mp3;*.mid)"), QStringLiteral("*.wav;*.mp3;*.mid") },
            QStringLiteral("チャイムの選択"));
        // An empty result leaves the path already in the field as it was.
        if (!file.isEmpty())
            chime_->setText(file);
    });
    auto *row = new QHBoxLayout;
    row->addWidget(chime_);
    row->addWidget(browse);
    form->addRow(QStringLiteral("チャイム："), row);
    stopRequestVoice_ = checkBox("stopRequestVoice", QStringLiteral("チャイムのあとに音声で案内"));
    form->addRow(stopRequestVoice_);
    stopRequestPhrase_ = new QLineEdit;
    stopRequestPhrase_->setObjectName(QStringLiteral("stopRequestPhrase"));
    stopRequestPhrase_->setPlaceholderText(ext::defaultStopRequestPhrase());
    form->addRow(QStringLiteral("案内の文："), stopRequestPhrase_);
    // The phrase matters only with the voice on.
    connect(stopRequestVoice_, &QCheckBox::toggled, stopRequestPhrase_, &QWidget::setEnabled);
    // toggled is emitted only on a change. The check box starts unchecked, so loading settings
    // with the voice off would emit nothing and leave the phrase field enabled without this line.
    stopRequestPhrase_->setEnabled(false);
    auto *test = new QPushButton(QStringLiteral("テスト"));
    test->setObjectName(QStringLiteral("stopRequestTest"));
    // A signal connected to a signal: the dialog plays nothing itself and passes the click on to
    // Extensions, which lights the lamp and sounds the chime.
    connect(test, &QPushButton::clicked, this, &ExtensionDialog::stopRequestTested);
    form->addRow(test);
    auto *note
        = new QLabel(QStringLiteral("停車ボタン（キー）で「つぎ とまります」が点灯してチャイムが鳴り、"
                                    "次のデータ送りで消えます。音声の案内は、チャイムが鳴り終わってから"
                                    "放送と同じ声（調整の設定）で読み上げます。"));
    note->setWordWrap(true);
    form->addRow(note);
    return page;
}

QWidget *ExtensionDialog::buildStartPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    resume_ = checkBox("resume", QStringLiteral("前回の系統を復元"));
    layout->addWidget(resume_);
    auto *note = new QLabel(
        QStringLiteral("終了時の系統・区間・停留所・バックライト・深夜料金を次の起動で戻します。"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

// The tab widget takes ownership of the page. setSettings and settings() do not reach it, so a
// page added this way has to load and hand over its own values.
void ExtensionDialog::addPage(QWidget *page, const QString &title)
{
    tabs_->addTab(page, title);
}

// An action missing from the map gives an empty key list through value(), so its cell is rewritten
// too and keeps no text from earlier settings.
void ExtensionDialog::showKeys(const QMap<QString, QStringList> &keys)
{
    for (int r = 0; r < int(ext::keyActions().size()); ++r)
        keys_->item(r, 1)->setText(ext::keysText(keys.value(ext::keyActions()[size_t(r)].name)));
}

// Puts the views into the rows in cycle order. The kind itself is stored under Qt::UserRole beside
// the caption, so shownCycle can read it back without interpreting displayed text. setItem deletes
// the item it replaces, so refilling the table does not pile up items.
void ExtensionDialog::showCycle(const ext::FareCycle &cycle)
{
    for (int r = 0; r < cycle.size() && r < cycle_->rowCount(); ++r) {
        auto *caption = new QTableWidgetItem(ext::fareKindCaption(cycle.at(r).kind));
        caption->setData(Qt::UserRole, int(cycle.at(r).kind));
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cycle_->setItem(r, 0, caption);
        // The row's box stays; it takes the name of the view it times.
        auto *seconds = static_cast<QSpinBox *>(cycle_->cellWidget(r, 1));
        if (!seconds) {
            seconds = new QSpinBox;
            // Unlike secondsBox, the range starts at 0. Qt shows the special text at the minimum,
            // so 0 appears as 既定, and shownCycle returns it as plain 0.
            seconds->setRange(0, ext::kMaxSeconds);
            seconds->setSuffix(QStringLiteral(" 秒"));
            seconds->setSpecialValueText(QStringLiteral("既定"));
            cycle_->setCellWidget(r, 1, seconds);
        }
        seconds->setObjectName(QStringLiteral("seconds.%1").arg(ext::fareKindText(cycle.at(r).kind)));
        seconds->setValue(cycle.at(r).seconds);
    }
}

// The row order becomes the order of the views. Each row must already hold an item and a spin box,
// which showCycle puts there.
ext::FareCycle ExtensionDialog::shownCycle() const
{
    ext::FareCycle cycle;
    for (int r = 0; r < cycle_->rowCount(); ++r)
        cycle.append({ ext::FareKind(cycle_->item(r, 0)->data(Qt::UserRole).toInt()),
            static_cast<QSpinBox *>(cycle_->cellWidget(r, 1))->value() });
    return cycle;
}

// Reads the table into a list, moves one entry and writes the whole list back, so a view's
// caption, kind, time and box name travel together.
void ExtensionDialog::moveView(int by)
{
    // currentRow is -1 when no row is current, which the check below rejects. It also stops moves
    // past either end: with four rows, moving row 3 down gives to = 4 and nothing happens.
    const int from = cycle_->currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= cycle_->rowCount())
        return;
    // Taken from the table and not from stored settings, so times edited but not yet accepted move
    // along with their views.
    ext::FareCycle cycle = shownCycle();
    cycle.move(from, to);
    showCycle(cycle);
    // The selection follows the moved view, so pressing the button again carries the same view
    // further.
    cycle_->selectRow(to);
}

// Overwrites each built-in field, so edits left from an earlier opening that was cancelled
// disappear. Setting the voice check box also enables or disables the phrase field through the
// toggled connection.
void ExtensionDialog::setSettings(const ext::ExtensionSettings &s)
{
    paging_->setChecked(s.paging);
    pagingSeconds_->setValue(s.pagingSeconds);
    childFare_->setCurrentIndex(int(s.childFare));
    icFare_->setChecked(s.icFare);
    alternateSeconds_->setValue(s.alternateSeconds);
    showCycle(s.fareCycle);
    fareCaption_->setCurrentIndex(int(s.fareCaption));
    pageIndicator_->setChecked(s.pageIndicator);
    showKeys(s.keys);
    chime_->setText(s.stopRequestChime);
    stopRequestVoice_->setChecked(s.stopRequestVoice);
    // The default phrase stands behind an empty field.
    stopRequestPhrase_->setText(
        s.stopRequestPhrase == ext::defaultStopRequestPhrase() ? QString() : s.stopRequestPhrase);
    resume_->setChecked(s.resume);
    zoom_->setValue(s.zoom);
    ledLook_->setChecked(s.ledLook);
}

// Starts from a default-constructed value and overwrites it field by field. Keys are checked one
// action at a time and the first problem ends the call, so one reason is reported at a time. why
// must point to a string, as it is written without a null check on failure.
std::optional<ext::ExtensionSettings> ExtensionDialog::settings(QString *why) const
{
    ext::ExtensionSettings s;
    s.paging = paging_->isChecked();
    s.pagingSeconds = pagingSeconds_->value();
    s.childFare = ext::ChildFare(childFare_->currentIndex());
    s.icFare = icFare_->isChecked();
    s.alternateSeconds = alternateSeconds_->value();
    s.fareCycle = shownCycle();
    s.fareCaption = ext::FareCaption(fareCaption_->currentIndex());
    s.pageIndicator = pageIndicator_->isChecked();
    s.stopRequestChime = chime_->text().trimmed();
    s.stopRequestVoice = stopRequestVoice_->isChecked();
    // A blank field leaves the phrase that s was constructed with, so an empty phrase is never
    // returned from here.
    if (!stopRequestPhrase_->text().trimmed().isEmpty())
        s.stopRequestPhrase = stopRequestPhrase_->text().trimmed();
    s.resume = resume_->isChecked();
    s.zoom = panelzoom::snap(zoom_->value());
    s.ledLook = ledLook_->isChecked();
    for (int r = 0; r < int(ext::keyActions().size()); ++r) {
        const ext::KeyAction &action = ext::keyActions()[size_t(r)];
        const auto keys = ext::parseKeys(keys_->item(r, 1)->text());
        // One unreadable name rejects the whole cell, so the message quotes the full text of the
        // cell.
        if (!keys) {
            *why = QStringLiteral("「%1」のキー「%2」が分かりません。")
                       .arg(action.caption, keys_->item(r, 1)->text());
            return std::nullopt;
        }
        for (const QString &key : *keys)
            if (const auto use = ext::reservedUse(key)) {
                *why = QStringLiteral("「%1」の").arg(action.caption) + ext::reservedKeyText(key, *use)
                    + QStringLiteral("。");
                return std::nullopt;
            }
        // Replaces the action's list and does not add to it, so a key removed from the cell is
        // gone from the result.
        s.keys[action.name] = *keys;
    }
    // Compares actions with each other, so it can run only once the loop has put in the keys of
    // all of them.
    if (const auto clash = s.conflict()) {
        *why = *clash + QStringLiteral("。");
        return std::nullopt;
    }
    return s;
}

void ExtensionDialog::accept()
{
    QString why;
    const auto s = settings(&why);
    if (!s) {
        interaction::message(this, why, windowTitle(), QMessageBox::Warning);
        // Returning before QDialog::accept keeps the dialog open with the edits as typed, so the
        // user can correct the entry.
        return;
    }
    // The dialog is closed before the signal goes out, so a message raised by the receiver, such
    // as a failed save, does not appear over a dialog that is still open.
    QDialog::accept();
    emit settingsAccepted(*s);
}
