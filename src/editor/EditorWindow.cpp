/*
 * Ties the route document to the chart, the stop panel and the preview, and carries out the fare
 * editor's commands. Edits go into the shared document_, whose contentChanged signal refreshes the
 * panel and the preview and starts the autosave timer, while the chart's cursor decides which stop
 * they show. Actions are created once and then found by object name from menus, tool bar and
 * buttons, so createActions() must run before anything looks one up. Commands that put another
 * document in place of the current one, or close the window, first go through settleChanges().
 * Imports parse and check their input completely before the document is touched.
 */
#include "editor/EditorWindow.h"

#include "core/editor/FareFill.h"
#include "core/fare/FareChart.h"
#include "core/fare/FareCsvReader.h"
#include "core/fare/FareCsvWriter.h"
#include "core/fare/FareFileName.h"
#include "core/fare/Hy3Reader.h"
#include "core/files/SafeFile.h"
#include "core/gtfs/FeedSource.h"
#include "core/gtfs/RouteImport.h"
#include "core/operation/RouteRules.h"
#include "core/text/Cp932.h"
#include "editor/ChartModel.h"
#include "editor/ChartView.h"
#include "editor/DistanceFillDialog.h"
#include "editor/FarePreview.h"
#include "editor/GtfsImportDialog.h"
#include "editor/ScratchFolder.h"
#include "editor/StopPanel.h"
#include "reslib/Interaction.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

const char kTitle[] = "運賃データ編集";
// Unsaved changes are copied aside this long after the last one.
constexpr int kAutosaveDelayMs = 3000;
// 64 << 20 is 67,108,864 bytes (64 MiB), the limit importCsv() passes on when it reads a file.
constexpr qint64 kMaxCsvBytes = qint64(64) << 20;
// The two widths are the splitter's first sizes, and their sum, 760 + 600 = 1360, is the window's
// first width.
constexpr int kChartWidth = 760;
constexpr int kSideWidth = 600;
constexpr int kWindowHeight = 720;
const char kHy3Filter[] = "運賃データ (*.hy3)";
const char kCsvFilter[] = "CSV (*.csv)";

} // namespace

// The order matters here: the model exists before the view that refers to it, the actions before
// the menus and buttons that look them up, and the connections before newRoute(), so that signals
// from the first route already reach the window.
EditorWindow::EditorWindow(QWidget *parent)
    : QMainWindow(parent)
    , scratch_(std::make_unique<ScratchFolder>())
{
    setObjectName(QStringLiteral("EditorWindow"));
    model_ = new ChartModel(document_, this);
    view_ = new ChartView(*model_, document_, this);
    stopPanel_ = new StopPanel(document_, this);
    preview_ = new FarePreview(this);

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->addWidget(stopPanel_);
    auto *buttons = new QHBoxLayout;
    sideLayout->addLayout(buttons);
    sideLayout->addWidget(preview_, 0, Qt::AlignLeft);
    sideLayout->addStretch();
    auto *splitter = new QSplitter(this);
    splitter->addWidget(view_);
    splitter->addWidget(side);
    // Width gained when the window is enlarged goes to the chart; the side column keeps its size
    // until the user drags the splitter.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({ kChartWidth, kSideWidth });
    setCentralWidget(splitter);

    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setSingleShot(true);
    autosaveTimer_->setInterval(kAutosaveDelayMs);
    connect(autosaveTimer_, &QTimer::timeout, this, [this] { document_.autosave(); });

    createActions();
    createMenus();
    for (const char *name :
        { "actionInsertStop", "actionAddStop", "actionRemoveStop", "actionMoveUp", "actionMoveDown" }) {
        // action() gives null for an unknown name and the result is used at once, so these names
        // must match those in createActions(). The label is copied here; a later change of the
        // action's text would not reach the button.
        auto *button = new QPushButton(action(QString::fromLatin1(name))->text(), side);
        connect(button, &QPushButton::clicked, action(QString::fromLatin1(name)), &QAction::trigger);
        buttons->addWidget(button);
    }

    connect(&document_, &RouteDocument::contentChanged, this, [this] {
        currentChanged();
        // Starting a running single-shot timer begins its wait anew, so a burst of edits leads to
        // one autosave, 3 seconds after the last edit.
        autosaveTimer_->start();
    });
    // Saving, or undoing back to the saved state, changes the stack's clean flag without
    // necessarily changing the content, so the title listens to the stack itself.
    connect(&document_.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(
        view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &EditorWindow::currentChanged);
    // A change of the chart's shape (a stop or a ticket number) resets the
    // model; the cursor stays on the same place, as near as the shape allows.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Kept as plain numbers because a model index does not survive a reset.
        cursorBeforeReset_ = { view_->currentIndex().row(), view_->currentIndex().column() };
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // The connection is asked for again after each reset, in case the view has another
        // selection model by then. Qt::UniqueConnection lets it be made only once per selection
        // model; without it each reset would add one more call of currentChanged() for every
        // cursor move.
        connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &EditorWindow::currentChanged, Qt::UniqueConnection);
        // With the cursor on row 9 of 10 and one row removed, rowCount() - 1 is 8 and the cursor
        // goes to row 8. The inner max keeps the upper bound at 0 for an empty model, since
        // std::clamp must not get an upper bound below its lower one.
        const int row = std::clamp(cursorBeforeReset_.first, 0, std::max(model_->rowCount() - 1, 0));
        const int column = std::clamp(cursorBeforeReset_.second, 0, std::max(model_->columnCount() - 1, 0));
        view_->setCurrentIndex(model_->index(row, column));
    });

    document_.newRoute();
    // Row 1 is the first that can hold a fare below the diagonal: nobody boards before the stop in
    // row 0.
    view_->setCurrentIndex(model_->index(1, 0));
    updateTitle();
    resize(kChartWidth + kSideWidth, kWindowHeight);
}

EditorWindow::~EditorWindow()
{
    // The chart, the stop panel and the model read the document, which as a
    // member goes before the widget base class deletes its children.
    delete takeCentralWidget();
    // Only after the central widget, because the chart view inside it holds a reference to the
    // model.
    delete model_;
}

// Searches the window's children by object name, and gives null when there is none of that name.
QAction *EditorWindow::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

void EditorWindow::createActions()
{
    // Creates an action owned by the window and names it for action(). The slot may take the
    // checked state of triggered() or leave it out, which is why one helper serves both plain and
    // checkable actions.
    auto make = [this](const char *name, const QString &text, QKeySequence key, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    make("actionNew", QStringLiteral("新規(&N)"), QKeySequence::New, [this] {
        if (settleChanges()) {
            // Reached only when the old route is saved, unmodified or given up, so its autosave
            // copy has no more use. The kilometre posts go too, as they belong to the old route's
            // stops.
            document_.discardAutosave();
            document_.newRoute();
            kmPosts_.clear();
            updateTitle();
        }
    });
    make("actionOpen", QStringLiteral("開く(&O)..."), QKeySequence::Open, [this] {
        // Asked before the file chooser appears; a cancelled question or a failed save ends the
        // command with the document as it was.
        if (!settleChanges())
            return;
        const QString path
            = QFileDialog::getOpenFileName(this, QStringLiteral("開く"), {}, QString::fromUtf8(kHy3Filter));
        if (!path.isEmpty())
            openFile(path);
    });
    make("actionSave", QStringLiteral("上書き保存(&S)"), QKeySequence::Save, [this] { save(); });
    make("actionSaveAs", QStringLiteral("名前を付けて保存(&A)..."), QKeySequence::SaveAs,
        [this] { saveAs(); });
    // Each pass makes one import and one export action for a CSV form. The lambdas capture chart
    // by value, since they run long after the loop variable is gone.
    for (const bool chart : { false, true }) {
        make(chart ? "actionImportChart" : "actionImportStops",
            chart ? QStringLiteral("三角表CSVの取り込み...") : QStringLiteral("停留所形式CSVの取り込み..."),
            {}, [this, chart] {
                const QString path = QFileDialog::getOpenFileName(
                    this, QStringLiteral("取り込み"), {}, QString::fromUtf8(kCsvFilter));
                if (!path.isEmpty())
                    importCsv(path, chart);
            });
        make(chart ? "actionExportChart" : "actionExportStops",
            chart ? QStringLiteral("三角表CSVの書き出し...") : QStringLiteral("停留所形式CSVの書き出し..."),
            {}, [this, chart] {
                const QString path = chooseSaveFile(
                    QStringLiteral("書き出し"), {}, QString::fromUtf8(kCsvFilter), QStringLiteral("csv"));
                if (!path.isEmpty())
                    exportCsv(path, chart);
            });
    }
    make("actionImportGtfs", QStringLiteral("GTFSから読み込み..."), {}, [this] {
        // A feed unpacked to a folder is chosen by any of its files.
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("GTFSから読み込み"), {}, QStringLiteral("GTFS (*.zip *.txt)"));
        // "/feeds/bus/stops.txt" becomes the folder "/feeds/bus", whereas "/feeds/bus.zip" is
        // passed on unchanged. The test ignores case, so "STOPS.TXT" counts as well.
        if (!path.isEmpty())
            importGtfs(path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                    ? QFileInfo(path).absolutePath()
                    : path);
    });
    make("actionOpenInSimulator", QStringLiteral("シミュレーターで開く"), QKeySequence(Qt::Key_F5),
        [this] { openInSimulator(); });
    make("actionQuit", QStringLiteral("終了(&X)"), QKeySequence::Quit, [this] { close(); });

    // Actions made by the undo stack enable and disable themselves as steps come and go; the text
    // given is the prefix put before the step's own name.
    QAction *undo = document_.undoStack().createUndoAction(this, QStringLiteral("元に戻す"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = document_.undoStack().createRedoAction(this, QStringLiteral("やり直し"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    // Ctrl+Y as spreadsheet programs have it, and the desktop's own.
    redo->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) });
    make("actionCopy", QStringLiteral("コピー(&C)"), {}, [this] { view_->copySelection(); });
    make("actionPaste", QStringLiteral("貼り付け(&P)"), {}, [this] { view_->paste(); });
    make("actionClear", QStringLiteral("消去"), {}, [this] { view_->clearSelected(); });

    QAction *all = make("actionAllColumns", QStringLiteral("全列表示（1〜150列）"), {},
        [this](bool checked) { model_->setAllColumns(checked); });
    all->setCheckable(true);
    // The new stop goes before the current one. In an empty route currentStop() is -1, which the
    // max turns into position 0.
    make("actionInsertStop", QStringLiteral("挿入"), {}, [this] { insertStop(std::max(currentStop(), 0)); });
    // An index equal to the number of stops lies just past the last one, so this appends.
    make("actionAddStop", QStringLiteral("追加"), {}, [this] { insertStop(document_.content().stops()); });
    make("actionRemoveStop", QStringLiteral("削除"), {}, [this] {
        if (currentStop() >= 0)
            document_.removeStop(currentStop());
    });
    make("actionMoveUp", QStringLiteral("上へ"), {}, [this] { moveStop(-1); });
    make("actionMoveDown", QStringLiteral("下へ"), {}, [this] { moveStop(1); });
    make("actionFillDistance", QStringLiteral("距離制運賃で埋める..."), {}, [this] { fillByDistance(); });
    make("actionFillUniform", QStringLiteral("均一運賃で埋める..."), {}, [this] { fillUniform(); });
}

void EditorWindow::createMenus()
{
    // An empty name in the list stands for a separator; other names must belong to actions already
    // created.
    auto add = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (!*name)
                menu->addSeparator();
            else
                menu->addAction(action(QString::fromLatin1(name)));
        }
    };
    add(menuBar()->addMenu(QStringLiteral("ファイル(&F)")),
        { "actionNew", "actionOpen", "actionSave", "actionSaveAs", "", "actionImportStops",
            "actionImportChart", "actionImportGtfs", "actionExportStops", "actionExportChart", "",
            "actionOpenInSimulator", "", "actionQuit" });
    add(menuBar()->addMenu(QStringLiteral("編集(&E)")),
        { "actionUndo", "actionRedo", "", "actionCopy", "actionPaste", "actionClear", "",
            "actionAllColumns" });
    add(menuBar()->addMenu(QStringLiteral("停留所(&S)")),
        { "actionInsertStop", "actionAddStop", "actionRemoveStop", "actionMoveUp", "actionMoveDown" });
    add(menuBar()->addMenu(QStringLiteral("一括入力(&R)")), { "actionFillDistance", "actionFillUniform" });
    QToolBar *bar = addToolBar(QStringLiteral("main"));
    bar->setObjectName(QStringLiteral("toolBar"));
    for (const char *name :
        { "actionOpen", "actionSave", "actionUndo", "actionRedo", "actionOpenInSimulator" })
        bar->addAction(action(QString::fromLatin1(name)));
}

void EditorWindow::updateTitle()
{
    const QString name
        = document_.path().isEmpty() ? QStringLiteral("無題") : QFileInfo(document_.path()).fileName();
    // Qt replaces [*] with the modified mark while setWindowModified() is true and drops it
    // otherwise. Both arguments are given in a single arg() call, so a file name that itself
    // contains "%2" is not filled in by the second.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, QString::fromUtf8(kTitle)));
    setWindowModified(document_.modified());
}

// A chart row is a stop, so the cursor's row is the stop's index. Without a valid cursor the first
// stop counts as current, and -1 comes back only for a route with no stops.
int EditorWindow::currentStop() const
{
    const QModelIndex i = view_->currentIndex();
    if (i.isValid())
        return i.row();
    return document_.content().stops() > 0 ? 0 : -1;
}

void EditorWindow::currentChanged()
{
    const int stop = currentStop();
    // The panel is told even about -1, while the preview below is updated only for a stop that
    // exists, because records.at() requires an index within range.
    stopPanel_->setStop(stop);
    if (stop >= 0 && stop < document_.content().stops())
        preview_->showStop(document_.content().records.at(stop));
}

void EditorWindow::warn(const QString &text)
{
    interaction::message(this, text, QString::fromUtf8(kTitle), QMessageBox::Warning);
}

void EditorWindow::warn(const QString &path, const QString &problem)
{
    warn(QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), problem));
}

// Returns false only when the document could not be opened. Declining or failing to restore an
// autosave copy still counts as opened, since the file itself is loaded by then.
bool EditorWindow::openFile(const QString &path)
{
    const Result<void> opened = document_.open(path);
    if (!opened) {
        warn(path, opened.error());
        return false;
    }
    if (!document_.warning().isEmpty())
        interaction::message(this, document_.warning(), QString::fromUtf8(kTitle), QMessageBox::Information);
    kmPosts_.clear();
    // Starts on the second stop, as for a new route. With a single stop min(1, 0) gives row 0;
    // with none it gives -1, an invalid index that leaves no current cell.
    view_->setCurrentIndex(model_->index(std::min(1, document_.content().stops() - 1), 0));
    currentChanged();
    // Before updateTitle(), so that the title reflects the modified state after a possible
    // restore.
    offerAutosave();
    updateTitle();
    return true;
}

void EditorWindow::offerAutosave()
{
    // The copy stays until the question is answered, however long that
    // takes: an autosave of the content as opened would remove it.
    autosaveTimer_->stop();
    const QFileInfo copy(document_.autosavePath());
    if (!copy.exists())
        return;
    const QFileInfo file(document_.path());
    // A copy older than the file was overtaken by a later save and is dropped without a question.
    // Equal times still lead to the question, as does a file that no longer exists.
    if (file.exists() && copy.lastModified() < file.lastModified()) {
        document_.discardAutosave();
        return;
    }
    const auto answer = interaction::message(this,
        QStringLiteral("前回、保存されずに終わった編集内容が残っています。復元しますか？"),
        QString::fromUtf8(kTitle), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        document_.discardAutosave();
        return;
    }
    const safefile::ReadResult read = safefile::readFile(copy.filePath(), hy3::maxBytesFor(kFareRows + 1));
    if (!read.ok())
        return;
    const Hy3ReadResult saved = hy3::read(read.bytes);
    // A copy that is cut short, too long or empty is not put into the document: the content as
    // opened stays, and the copy is not discarded here.
    if (saved.truncated || saved.exceedsTable() || saved.records.isEmpty())
        return;
    document_.replace({ saved.records, saved.nameBytes }, QStringLiteral("自動保存からの復元"));
}

bool EditorWindow::saveTo(const QString &path)
{
    const Result<void> saved = document_.save(path);
    if (!saved) {
        warn(path, saved.error());
        return false;
    }
    // Needed although cleanChanged also updates the title: saving an unmodified route under
    // another name changes the path but not the clean state.
    updateTitle();
    return true;
}

// False also covers a file chooser the user cancelled. settleChanges() relies on this, so a save
// broken off that way does not let the window close or the route be replaced.
bool EditorWindow::save()
{
    return document_.path().isEmpty() ? saveAs() : saveTo(document_.path());
}

bool EditorWindow::saveAs()
{
    const QString path = chooseSaveFile(QStringLiteral("名前を付けて保存"), document_.path(),
        QString::fromUtf8(kHy3Filter), QStringLiteral("hy3"));
    return !path.isEmpty() && saveTo(path);
}

QString EditorWindow::chooseSaveFile(
    const QString &title, const QString &current, const QString &filter, const QString &suffix)
{
    // A name typed without an extension ("99") gets the filter's, as the
    // simulator finds a route only as <route>.hy3. The chooser adds it
    // before it asks about replacing a file.
    QString path;
    // A prepared answer, when there is one, takes the dialog's place. It may be empty, which the
    // callers treat like a cancelled dialog.
    if (const auto answer = interaction::headlessChoice(title)) {
        path = *answer;
    } else {
        QFileDialog dialog(this, title, current, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        path = dialog.selectedFiles().value(0);
    }
    // Covers a path that did not pass through the dialog's default suffix. "99" becomes "99.hy3"
    // for a route, while "99.txt" keeps the extension it has.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    return path;
}

// True means the caller may go on and replace or close the document. An unmodified document passes
// without a question; "Yes" passes only if the save succeeds, and "Cancel" never does.
bool EditorWindow::settleChanges()
{
    if (!document_.modified())
        return true;
    const auto answer
        = interaction::message(this, QStringLiteral("変更内容を保存しますか？"), QString::fromUtf8(kTitle),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return save();
    if (answer == QMessageBox::No) {
        // The changes were given up on purpose, so their copy must not be offered for restoring
        // the next time.
        document_.discardAutosave();
        return true;
    }
    return false;
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!settleChanges()) {
        event->ignore();
        return;
    }
    // A timer still pending could otherwise write an autosave after settleChanges() has saved or
    // discarded the changes.
    autosaveTimer_->stop();
    event->accept();
}

bool EditorWindow::importCsv(const QString &path, bool chart)
{
    const safefile::ReadResult read = safefile::readFile(path, kMaxCsvBytes);
    if (!read.ok()) {
        warn(path, read.problem.description());
        return false;
    }
    // Both readers deliver records, name bytes and errors, brought into common variables here so
    // that the checks below serve either form.
    RouteContent content;
    QVector<farecsv::Error> errors;
    if (chart) {
        farechart::ReadResult r = farechart::read(read.bytes);
        content = { r.records, r.nameBytes };
        errors = r.errors;
    } else {
        farecsv::ReadResult r = farecsv::read(read.bytes);
        content = { r.records, r.nameBytes };
        errors = r.errors;
    }
    // A file without a single stop may parse without errors. Turning that into an error keeps an
    // empty route from replacing the current one.
    if (errors.isEmpty() && content.records.isEmpty())
        errors << farecsv::Error { 1, 0, QStringLiteral("no stop"), QStringLiteral("停留所がありません") };
    if (!errors.isEmpty()) {
        QStringList lines;
        // At most ten errors are listed so the message stays readable: 13 errors give ten lines
        // and a last one counting the other 3.
        for (int i = 0; i < errors.size() && i < 10; ++i)
            lines << errors.at(i).toJapanese();
        if (errors.size() > 10)
            lines << QStringLiteral("ほか %1 件").arg(errors.size() - 10);
        warn(QStringLiteral("%1 を取り込めません。\n%2").arg(QFileInfo(path).fileName(), lines.join('\n')));
        return false;
    }
    document_.replace(content, QStringLiteral("CSVの取り込み"));
    view_->setCurrentIndex(model_->index(0, 0));
    return true;
}

// Takes a zip file or the folder of an unpacked feed. True means that the dialog was shown, not
// that a route was imported: the choice and the import come later, in the accepted handler.
bool EditorWindow::importGtfs(const QString &feedPath)
{
    QString why;
    const std::unique_ptr<gtfs::FeedSource> source = gtfs::FeedSource::open(feedPath, &why);
    if (!source) {
        warn(why);
        return false;
    }
    gtfs::ReadResult read = gtfs::readFeed(*source);
    if (!read.ok()) {
        QStringList lines;
        for (int i = 0; i < read.errors.size() && i < 10; ++i)
            lines << read.errors.at(i).toJapanese();
        warn(QStringLiteral("%1 を読み込めません。\n%2")
                 .arg(QFileInfo(feedPath).fileName(), lines.join('\n')));
        return false;
    }
    // The handler below runs after this function has returned, so the feed cannot be a local. The
    // shared pointer captured by the lambda keeps it alive for as long as the dialog's connection
    // exists.
    auto feed = std::make_shared<gtfs::Feed>(std::move(read.feed));
    auto *dialog = new GtfsImportDialog(*feed, this);
    // On the heap because open() returns at once; the dialog deletes itself when closed, so it
    // must not be used beyond its handler.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Shown without a loop of its own; the choice arrives when it closes.
    connect(dialog, &QDialog::accepted, this, [this, dialog, feed] {
        QString problem;
        const auto route = gtfs::importRoute(*feed, dialog->routeId(), dialog->tripId(), &problem);
        if (!route) {
            warn(problem);
            return;
        }
        // Only the adult fares are taken. The name bytes start empty and get one entry per record
        // in the loop, so both lists keep the same order and length.
        RouteContent content { route->adult, {} };
        // Names as the saved file will hold them.
        for (FareRecord &record : content.records) {
            // Encoding and decoding back makes the shown name agree with the stored bytes, so
            // whatever CP932 cannot hold is seen now rather than after the file is reopened.
            content.nameBytes << cp932::encode(record.Chimei);
            record.Chimei = cp932::decode(content.nameBytes.last());
        }
        document_.replace(content, QStringLiteral("GTFSから読み込み"));
        view_->setCurrentIndex(model_->index(0, 0));
        interaction::message(
            this, route->summary.join('\n'), QString::fromUtf8(kTitle), QMessageBox::Information);
    });
    dialog->open();
    return true;
}

bool EditorWindow::exportCsv(const QString &path, bool chart)
{
    const RouteContent &c = document_.content();
    if (chart) {
        // The triangular form cannot express every set of fares, so this is checked before
        // anything is written; the stop form needs no such check.
        if (const auto obstacle = farechart::obstacle(c.records)) {
            warn(QStringLiteral("三角表にできない運賃があります。\n%1").arg(obstacle->japanese));
            return false;
        }
    }
    const QByteArray bytes
        = chart ? farechart::write(c.records, c.nameBytes) : farecsv::write(c.records, c.nameBytes);
    const safefile::Problem problem = safefile::writeFile(path, bytes);
    if (!problem.ok()) {
        warn(path, problem.description());
        return false;
    }
    return true;
}

std::optional<EditorWindow::Launch> EditorWindow::prepareSimulator()
{
    Launch launch;
    launch.program = QCoreApplication::applicationDirPath() + QStringLiteral("/michikaze");
    // A modified document counts as having no route here, even when its file name is a valid one,
    // because the file on disk lacks the changes.
    QString route = document_.modified() ? QString() : routeOfFareFile(document_.path());
    if (!route.isEmpty()) {
        launch.fareFile = document_.path();
    } else {
        // The simulator finds a route only as <route>.hy3: unsaved changes or
        // another name go into a scratch folder under the route number.
        QString suggestion = routeOfFareFile(document_.path());
        QInputDialog ask(this);
        ask.setObjectName(QStringLiteral("routeNumber"));
        ask.setWindowTitle(QStringLiteral("シミュレーターで開く"));
        ask.setLabelText(QStringLiteral("系統番号（1〜%1桁の数字）").arg(route::kRouteDigits));
        // The name is examined again rather than taken from route, which is empty for a modified
        // document: a changed "12.hy3" still suggests 12. Without a usable name the suggestion is
        // 1.
        ask.setTextValue(suggestion.isEmpty() ? QStringLiteral("1") : suggestion);
        if (interaction::exec(ask) != QDialog::Accepted)
            return std::nullopt;
        // The entry is tested by the same function as file names, so both obey one rule: " 12 " is
        // trimmed, checked as "12.hy3" and gives route 12. An empty result means it is no route
        // number.
        route = routeOfFareFile(ask.textValue().trimmed() + QStringLiteral(".hy3"));
        if (route.isEmpty()) {
            warn(QStringLiteral("系統番号は先頭が0でない%1桁までの数字です。").arg(route::kRouteDigits));
            return std::nullopt;
        }
        safefile::Problem problem;
        // Writes the content as it is now, unsaved changes included, without saving the user's own
        // file. The folder belongs to the window, not to this call, so the file is still there
        // when the simulator starts.
        launch.fareFile = scratch_->write(route + QStringLiteral(".hy3"), document_.fileBytes(), &problem);
        if (!problem.ok()) {
            warn(problem.description());
            return std::nullopt;
        }
    }
    // The simulator sets the route of a fare file given to it, as for one
    // opened from the file manager.
    launch.arguments = { launch.fareFile };
    return launch;
}

// The simulator runs as a process of its own and outlives the editor. An empty launch ends
// quietly, because the user either cancelled or has already seen a warning.
void EditorWindow::openInSimulator()
{
    const auto launch = prepareSimulator();
    if (!launch)
        return;
    if (!QProcess::startDetached(launch->program, launch->arguments))
        warn(QStringLiteral("シミュレーター（%1）を起動できません。").arg(launch->program));
}

void EditorWindow::insertStop(int at)
{
    document_.insertStop(at, QStringLiteral("新しい停留所"));
    const int column = std::max(view_->currentIndex().column(), 0);
    // Set after the insertion, since the reset it causes puts the cursor back on its old cell. If
    // the cursor is already at this cell no signal follows, hence the direct call of
    // currentChanged() next.
    view_->setCurrentIndex(model_->index(at, column));
    currentChanged();
    stopPanel_->nameEdit()->setFocus();
    // With the placeholder name selected, the first key typed replaces it.
    stopPanel_->nameEdit()->selectAll();
}

void EditorWindow::moveStop(int by)
{
    const int from = currentStop();
    const int to = from + by;
    // Both ends need their own test. Without a stop, from is -1 and moving down gives to = 0,
    // which looks valid; with 5 stops, moving the last one down gives to = 5, past the end.
    if (from < 0 || to < 0 || to >= document_.content().stops())
        return;
    // Read before the move, which may reset the model and with it the cursor; the cursor then
    // follows the moved stop in the same column.
    const int column = view_->currentIndex().column();
    document_.moveStop(from, to);
    view_->setCurrentIndex(model_->index(to, std::max(column, 0)));
}

void EditorWindow::fillByDistance()
{
    DistanceFillDialog dialog(document_.content(), kmPosts_, this);
    if (interaction::exec(dialog) != QDialog::Accepted)
        return;
    // Kept for the next time the dialog opens, so the posts need not be typed again. A cancelled
    // dialog leaves the former ones in place.
    kmPosts_ = dialog.kmPosts();
    document_.setFares(
        farefill::byDistance(document_.content(), kmPosts_, dialog.rule()), QStringLiteral("距離制運賃"));
}

void EditorWindow::fillUniform()
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("uniformFare"));
    ask.setWindowTitle(QStringLiteral("均一運賃"));
    ask.setLabelText(QStringLiteral("運賃（円）"));
    ask.setInputMode(QInputDialog::IntInput);
    // The limits of a signed 16-bit number, so negative values can be entered too.
    ask.setIntRange(-32768, 32767);
    ask.setIntValue(200);
    if (interaction::exec(ask) != QDialog::Accepted)
        return;
    document_.setFares(farefill::uniform(document_.content(), ask.intValue()), QStringLiteral("均一運賃"));
}

QString EditorWindow::scratchFolder() const
{
    return scratch_->path();
}
