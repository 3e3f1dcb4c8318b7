/*
 * Builds the operator's control window from widgets at fixed places and turns their signals into
 * handler calls. The handlers do not run straight from the signals but go through actions_:
 * postNow takes those that are finished when they return, post those that report their end through
 * a Continuation, such as route setting and stepping. The constructor creates the controls, except
 * for the digit lists, which ensureDigitLists adds on first need, and the tape buttons stay
 * without handlers until attachTape. The rest moves the keyboard focus among the controls that can
 * be reached, ties the window to the display panel when it is shown, and asks before closing.
 */
#include "operation/frmCtl.h"

#include "announce/TapeController.h"
#include "core/operation/RouteRules.h"
#include "core/text/Fonts.h"
#include "core/text/IndexedName.h"
#include "operation/ControlPanelLayout.h"
#include "operation/ControlWidgets.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QScrollBar>
#include <QWindow>

namespace {

// The label belongs to `parent`; callers keep the pointer only where they style or change it
// later.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

constexpr OleColor kWhite = 0xFFFFFF;
constexpr OleColor kBlack = 0x000000;
constexpr OleColor kBorder = 0xC0C0C0;

} // namespace

// The window has no widget parent; showEvent ties it to the panel instead. The references are
// kept, not copied, so the panel, options, fares and applier must outlive this object. The window
// flags leave a title and a close box, without minimise or maximise buttons.
frmCtl::frmCtl(
    Form1 &panel, OptionsModel &options, FareTable &fares, PanelApplier &applier, OperationServices services)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , panel_(panel)
    , options_(options)
    , fares_(fares)
    , applier_(applier)
    , services_(std::move(services))
    , lampTestMs_(route::kLampTestMs)
{
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(QStringLiteral("集中操作盤"));
    // This is the narrow width; Check4_Click switches between it and the width with the ticket
    // preview.
    setFixedSize(twips::toPixels(ctl::kClientWidth), twips::toPixels(ctl::kClientHeight));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    applier_.attachControlPanel(this, this);

    // Qt puts widgets into the focus chain as they are created, so the order of these calls, and
    // of the controls inside them, is also the Tab order.
    buildEntryViews();
    buildStepping();
    buildFrame6();
    buildBacklight();
    buildTapeGroup();
    buildButtons();
}

// Takes back the pointers given in the constructor, so that the applier does not keep a destroyed
// window. The applier must therefore still exist here.
frmCtl::~frmCtl()
{
    applier_.attachControlPanel(nullptr, nullptr);
}

// For handlers that are done when they return. One that takes a Continuation has to go through
// actions_.post instead, so that the queue knows when it has ended.
void frmCtl::onClick(QPushButton *button, std::function<void()> handler)
{
    connect(button, &QPushButton::clicked, this, [this, handler]() { actions_.postNow(handler); });
}

void frmCtl::buildEntryViews()
{
    // The list frame first, so that the keypad frame lies in front of it.
    for (int i : { 0, 1 }) {
        auto *frame = new EntryFrame(this);
        frame->setObjectName(indexedName("Frame1", i));
        frame->setGeometry(twips::toPixels({ 30, -60, 1995, 2625 }));
        setColors(frame, kWhite, kBlack);
        frame1_[i] = frame;
        // Frame1_DblClick(i) hides frame i and shows the other one, so a double-click on the view
        // in front switches to the view behind.
        connect(frame, &EntryFrame::doubleClicked, this,
            [this, i]() { actions_.postNow([this, i]() { Frame1_DblClick(i); }); });
    }
    buildDigitLists(frame1_[0]);
    buildKeypad(frame1_[1]);
    // The digit lists lie behind the keypad until the views switch.
    frame1_[0]->hide();
}

// Labels 0 and 2 hold the route and section typed so far, and label 1 is the dash between them.
// CommandButton1_Click appends to them, and loadRoute reads them back when the reset button passes
// index 1.
void frmCtl::buildKeypad(EntryFrame *frame)
{
    const QFont digitsFont = fonts::designFont(QStringLiteral("ＭＳ ゴシック"), 14.25);
    label2_[0] = makeLabel(frame, "Label2(0)", QString(), twips::toPixels({ 225, 180, 810, 315 }));
    label2_[1] = makeLabel(frame, "Label2(1)", QStringLiteral("-"), twips::toPixels({ 1125, 180, 150, 150 }));
    label2_[2] = makeLabel(frame, "Label2(2)", QString(), twips::toPixels({ 1290, 180, 465, 270 }));
    for (QLabel *label : label2_) {
        label->setFont(digitsFont);
        setColors(label, ctl::kEntryDigits);
    }
    label2_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2_[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *border = makeLabel(frame, "Label9", QString(), twips::toPixels({ 255, 165, 1545, 330 }));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColors(border, kBorder);
    // The border overlaps the digit labels and was created after them, so it would lie on top of
    // them if it were not lowered.
    border->lower();

    const QFont keyFont = fonts::designFont(QStringLiteral("ＭＳ Ｐゴシック"), 15.75, true);
    const QFont modeFont = fonts::designFont(QStringLiteral("ＭＳ Ｐゴシック"), 8.25);
    // The index is what CommandButton1_Click receives: 0 to 9 are digits, 10 clears and restarts
    // the route entry, 11 does so for the section entry.
    for (int i = 0; i < 12; ++i) {
        const QString caption = i < 10 ? QString::number(i)
            : i == 10                  ? QStringLiteral("系統")
                                       : QStringLiteral("区間");
        auto *key = new FaceButton(caption, i < 10 ? ctl::kKeyFace : ctl::kModeKeyFace, frame);
        key->setObjectName(indexedName("CommandButton1", i));
        key->setFont(i < 10 ? keyFont : modeFont);
        key->setGeometry(twips::toPixels({ ctl::kKeys[i].left, ctl::kKeys[i].top, ctl::kKeyWidth,
            i == 0 ? ctl::kZeroKeyHeight : ctl::kKeyHeight }));
        keys_[i] = key;
        onClick(key, [this, i]() { CommandButton1_Click(i); });
    }

    command1_[1] = new QPushButton(QStringLiteral("リセット"), frame);
    command1_[1]->setObjectName(QStringLiteral("Command1(1)"));
    command1_[1]->setGeometry(twips::toPixels({ 330, 2250, 1380, 315 }));
    // Route setting goes on after the click handler returns, because the lamp test waits on a
    // timer. Passing `done` along lets the queue hold later input until the first stop is shown.
    connect(command1_[1], &QPushButton::clicked, this,
        [this]() { actions_.post([this](Continuation done) { Command1_Click(1, done); }); });
}

// Creates the captions, the bar and the reset button, but not the lists themselves.
// ensureDigitLists relies on the bar and the button: it stacks the route lists under the one and
// places the lists around the other in the Tab order.
void frmCtl::buildDigitLists(EntryFrame *frame)
{
    auto *title
        = makeLabel(frame, "Label5", QStringLiteral("系統設定"), twips::toPixels({ 225, 255, 1530, 375 }));
    title->setFont(fonts::designFont(QStringLiteral("ＭＳ Ｐゴシック"), 14.25));
    title->setAlignment(Qt::AlignCenter);
    setColors(title, kWhite);
    auto *routeCaption
        = makeLabel(frame, "Label6", QStringLiteral("系　統"), twips::toPixels({ 240, 705, 705, 240 }));
    routeCaption->setAlignment(Qt::AlignCenter);
    auto *sectionCaption
        = makeLabel(frame, "Label7", QStringLiteral("区間"), twips::toPixels({ 1425, 705, 360, 240 }));
    for (QLabel *l : { routeCaption, sectionCaption })
        setColors(l, kWhite, kBlack);

    listBar_ = makeLabel(frame, "Picture1", QString(), twips::toPixels({ 1065, 825, 165, 465 }));
    setColors(listBar_, kWhite, kBlack);
    command1_[0] = new QPushButton(QStringLiteral("リセット"), frame);
    command1_[0]->setObjectName(QStringLiteral("Command1(0)"));
    command1_[0]->setGeometry(twips::toPixels({ 105, 1455, 1845, 315 }));
    connect(command1_[0], &QPushButton::clicked, this,
        [this]() { actions_.post([this](Continuation done) { Command1_Click(0, done); }); });
}

// Called before the list view is first shown and before loadRoute reads the lists. The eight lists
// are created together, so the first pointer tells whether they exist, and later calls change
// nothing.
void frmCtl::ensureDigitLists()
{
    if (list2_[0])
        return;
    QWidget *frame = frame1_[0];
    // Where the lists come in the tab order: the route lists before the
    // reset button, the section lists after it.
    QWidget *before = command1_[0]->previousInFocusChain();
    const QFont listFont = fonts::designFont(QStringLiteral("ＭＳ ゴシック"), 12.75);
    // Back to front: each later list covers the right part of the one
    // before, so a route list shows only a strip with its current digit;
    // the bar lies over them all.
    for (int i = 0; i < 5; ++i) {
        auto *list = new DigitDrum(frame);
        list->setObjectName(indexedName("List2", i));
        list->setFont(listFont);
        list->setGeometry(twips::toPixels({ ctl::kRouteListLefts[i], 915, 465, 315 }));
        // Puts the list directly beneath the bar, and so above the route lists placed there
        // earlier.
        list->stackUnder(listBar_);
        setTabOrder(before, list);
        before = list;
        list2_[i] = list;
        // Row -1 means that nothing is selected and gives no click. The connection is made after
        // the list is constructed, so a selection made by its constructor is silent too.
        connect(list, &QListWidget::currentRowChanged, this, [this, i](int row) {
            if (row >= 0)
                actions_.postNow([this, i]() { List2_Click(i); });
        });
        // Qt does not show a child added to a parent that is already visible; it needs its own
        // show().
        list->show();
    }
    // Closes the first half of the chain: with the second loop the order becomes List2(0) to
    // List2(4), the reset button, List3(0) to List3(2).
    setTabOrder(before, command1_[0]);
    before = command1_[0];
    for (int i = 0; i < 3; ++i) {
        auto *list = new DigitDrum(frame);
        list->setObjectName(indexedName("List3", i));
        list->setFont(listFont);
        list->setGeometry(twips::toPixels({ ctl::kSectionListLefts[i], 915, 225, 315 }));
        setTabOrder(before, list);
        before = list;
        list3_[i] = list;
        connect(list, &QListWidget::currentRowChanged, this, [this, i](int row) {
            if (row >= 0)
                actions_.postNow([this, i]() { List3_Click(i); });
        });
        list->show();
    }
}

// Index 0 steps back and index 1 forward, as Command2_Click expects. These buttons and the
// blanking button start disabled, since there is no stop to show yet; the end of the lamp test
// enables them.
void frmCtl::buildStepping()
{
    const char *captions[2] = { "データ戻し", "データ送り" };
    const QRect places[2]
        = { twips::toPixels({ 2070, 495, 645, 750 }), twips::toPixels({ 2730, 495, 690, 750 }) };
    for (int i : { 0, 1 }) {
        auto *button = new FaceButton(QString::fromUtf8(captions[i]), ctl::kStepFace, this);
        button->setObjectName(indexedName("Command2", i));
        button->setGeometry(places[i]);
        button->setEnabled(false);
        command2_[i] = button;
        connect(button, &QPushButton::clicked, this,
            [this, i]() { actions_.post([this, i](Continuation done) { Command2_Click(i, done); }); });
    }
    check1_ = new QPushButton(QStringLiteral("表示消去"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setCheckable(true);
    check1_->setGeometry(twips::toPixels({ 2130, 75, 1275, 375 }));
    check1_->setEnabled(false);
    // toggled also fires when code changes the checked state, so Check1_Click follows that as well
    // as a click.
    connect(check1_, &QPushButton::toggled, this,
        [this](bool checked) { actions_.postNow([this, checked]() { Check1_Click(checked); }); });
}

void frmCtl::buildFrame6()
{
    frame6_ = new QGroupBox(this);
    frame6_->setObjectName(QStringLiteral("Frame6"));
    frame6_->setGeometry(twips::toPixels({ 3450, 780, 1725, 1410 }));
    setColors(frame6_, kWhite, kBlack);

    const char *captions[2] = { "ｽｸﾛｰﾙ速度", "ｽｸﾛｰﾙ間隔" };
    const QRect captionPlaces[2]
        = { twips::toPixels({ 60, 150, 975, 210 }), twips::toPixels({ 60, 645, 960, 210 }) };
    const QRect sliderPlaces[2]
        = { twips::toPixels({ 120, 405, 1440, 180 }), twips::toPixels({ 135, 900, 1410, 180 }) };
    const QRect valuePlaces[2]
        = { twips::toPixels({ 1050, 135, 570, 240 }), twips::toPixels({ 1050, 615, 570, 240 }) };
    // Both sliders run from their largest value at the left end to their
    // smallest at the right.
    const int lows[2] = { 1, 0 };
    const int highs[2] = { 2000, 3000 };
    for (int i : { 0, 1 }) {
        auto *caption = makeLabel(
            frame6_, i == 0 ? "Label3(0)" : "Label3(1)", QString::fromUtf8(captions[i]), captionPlaces[i]);
        caption->setAlignment(Qt::AlignCenter);
        setColors(caption, kWhite);
        auto *slider = new QScrollBar(Qt::Horizontal, frame6_);
        slider->setObjectName(indexedName("HScroll1", i));
        slider->setGeometry(sliderPlaces[i]);
        slider->setRange(lows[i], highs[i]);
        slider->setInvertedAppearance(true);
        // Reverses the keys and the wheel along with the drawing; otherwise they would move the
        // handle against its direction.
        slider->setInvertedControls(true);
        slider->setValue(lows[i]);
        // Reached by Tab, so that the arrow keys can move it.
        slider->setFocusPolicy(Qt::TabFocus);
        hScroll1_[i] = slider;
        // The starting text is written here because the slider is connected only further down:
        // setting its first value queues no HScroll1_Change.
        label1_[i] = makeLabel(
            frame6_, i == 0 ? "Label1(0)" : "Label1(1)", QString::number(lows[i]), valuePlaces[i]);
        label1_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label1_[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        setColors(label1_[i], ctl::kSliderValue, kBlack);
        connect(slider, &QScrollBar::valueChanged, this,
            [this, i]() { actions_.postNow([this, i]() { HScroll1_Change(i); }); });
    }

    // No handler is connected here: DispData reads the box each time it shows a stop.
    check2_ = new QCheckBox(QStringLiteral("深夜料金"), frame6_);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setGeometry(twips::toPixels({ 105, 1125, 1515, 270 }));
    setColors(check2_, ctl::kLateNightText, ctl::kLateNightBack);
}

void frmCtl::buildBacklight()
{
    frame2_ = new QGroupBox(QStringLiteral("バックライト"), this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(twips::toPixels({ 3465, 60, 1695, 720 }));
    setColors(frame2_, kWhite, kBlack);
    // A button group is exclusive by default, so checking one button releases the one checked
    // before.
    backlightGroup_ = new QButtonGroup(this);
    const char *captions[3] = { "OFF", "ON1", "ON2" };
    // OLE colours keep red in the lowest byte, so the ON1 caption is red and the ON2 caption blue.
    const OleColor colors[3] = { 0x000000, 0x0000FF, 0xFF0000 };
    const int lefts[3] = { 75, 615, 1140 };
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(captions[i]), frame2_);
        button->setObjectName(indexedName("Option4", i));
        button->setCheckable(true);
        button->setGeometry(twips::toPixels({ lefts[i], 330, 510, 330 }));
        setColors(button, colors[i]);
        backlightGroup_->addButton(button, i);
        option4_[i] = button;
        // A change from OFF to ON2 toggles both buttons, but only the one switched on queues a
        // click, so Option4_Click runs once, with 2.
        connect(button, &QPushButton::toggled, this, [this, i](bool on) {
            if (on)
                actions_.postNow([this, i]() { Option4_Click(i); });
        });
    }
    // The button is already connected, so this also posts Option4_Click(0) during construction.
    option4_[0]->setChecked(true);
}

void frmCtl::buildTapeGroup()
{
    grpM_Tape_ = new QGroupBox(QStringLiteral("音合使用不可"), this);
    grpM_Tape_->setObjectName(QStringLiteral("grpM_Tape"));
    grpM_Tape_->setGeometry(twips::toPixels({ 2085, 1260, 1290, 1275 }));
    setColors(grpM_Tape_, ctl::kTapeCaption, ctl::kTapeGroupBack);
    grpM_Tape_->setEnabled(false);
    struct Button {
        const char *name, *caption;
        QRect place;
        bool graphical;
    };
    const Button buttons[4] = {
        { "cmdTapeBack", "戻し", twips::toPixels({ 75, 225, 585, 690 }), true },
        { "cmdTapeNext", "送り", twips::toPixels({ 660, 225, 570, 690 }), true },
        { "cmdTapeStop", "■", twips::toPixels({ 75, 930, 585, 300 }), false },
        { "cmdTapeSet", "調整", twips::toPixels({ 660, 930, 570, 300 }), false },
    };
    // The table order fixes the indices in tapeButtons_ that attachTape uses: 0 back, 1 next, 2
    // stop, 3 set.
    for (int i = 0; i < 4; ++i) {
        const Button &b = buttons[i];
        QPushButton *button = b.graphical
            ? new FaceButton(QString::fromUtf8(b.caption), ctl::kTapeButtons, grpM_Tape_)
            : new QPushButton(QString::fromUtf8(b.caption), grpM_Tape_);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(b.place);
        // Disabled on its own account as well as through the group: enabling the group alone
        // leaves the button off until setTapeButtonsEnabled is called.
        button->setEnabled(false);
        tapeButtons_[i] = button;
    }
}

// Call it once, with a controller that stays alive as long as the buttons can be clicked: a second
// call would connect the buttons again and each click would act twice. From then on Check1_Click
// also tells the controller about blanking instead of setting the group itself.
void frmCtl::attachTape(TapeController *tape)
{
    tape_ = tape;
    connect(tapeButtons_[0], &QPushButton::clicked, this,
        [this]() { actions_.post([this](Continuation done) { tape_->cmdTapeBack_Click(done); }); });
    connect(tapeButtons_[1], &QPushButton::clicked, this,
        [this]() { actions_.post([this](Continuation done) { tape_->cmdTapeNext_Click(done); }); });
    onClick(tapeButtons_[2], [this]() { tape_->cmdTapeStop_Click(); });
    onClick(tapeButtons_[3], [this]() { tape_->cmdTapeSet_Click(); });
}

void frmCtl::setTapeGroupEnabled(bool enabled)
{
    grpM_Tape_->setEnabled(enabled);
}

// Has a visible effect only while the group is enabled; with the group off, Qt keeps the buttons
// inside it disabled but remembers this setting.
void frmCtl::setTapeButtonsEnabled(bool enabled)
{
    for (QPushButton *button : tapeButtons_)
        button->setEnabled(enabled);
}

void frmCtl::setTapeCaption(const QString &caption)
{
    grpM_Tape_->setTitle(caption);
}

void frmCtl::setTapeToolTip(const QString &toolTip)
{
    grpM_Tape_->setToolTip(toolTip);
}

void frmCtl::buildButtons()
{
    auto *settings = new QPushButton(QStringLiteral("設定..."), this);
    settings->setObjectName(QStringLiteral("Command4"));
    settings->setGeometry(twips::toPixels({ 3450, 2250, 840, 300 }));
    connect(settings, &QPushButton::clicked, this,
        [this]() { actions_.post([this](Continuation done) { Command4_Click(done); }); });

    auto *version = new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), this);
    version->setObjectName(QStringLiteral("Command8"));
    version->setGeometry(twips::toPixels({ 4290, 2250, 870, 300 }));
    onClick(version, [this]() { Command8_Click(); });

    check4_ = new QPushButton(QStringLiteral(">>"), this);
    check4_->setObjectName(QStringLiteral("Check4"));
    check4_->setCheckable(true);
    check4_->setToolTip(QStringLiteral("整理券プレビューを開きます"));
    check4_->setGeometry(twips::toPixels({ 4935, 45, 330, 300 }));
    connect(check4_, &QPushButton::toggled, this,
        [this](bool open) { actions_.postNow([this, open]() { Check4_Click(open); }); });

    // Built even though the window starts narrow: drawTicket and the company list use these
    // widgets whether or not the preview is open.
    buildPreviewArea();
}

// As for the mouse: a disabled or hidden control, one outside the window, or
// one inside the entry view that lies behind the other, cannot be reached.
bool frmCtl::reachable(const QWidget *control) const
{
    // isVisibleTo asks whether the control would show if this window did, so the answer does not
    // depend on the window being on screen.
    if (!control->isEnabled() || !control->isVisibleTo(this))
        return false;
    // The preview area lies beyond the narrow window's right edge.
    if (!QRect(control->mapTo(this, QPoint(0, 0)), control->size()).intersects(rect()))
        return false;
    // entryView_ is the index of the frame last sent to the back, not of the one in front: after a
    // double-click on frame 1 it is 1, and controls inside frame 1 are refused. With a value other
    // than 0 or 1 no frame counts as behind.
    const QWidget *behind = entryView_ == 0 || entryView_ == 1 ? frame1_[size_t(entryView_)] : nullptr;
    for (const QWidget *w = control; w && w != this; w = w->parentWidget())
        if (w == behind)
            return false;
    return true;
}

// Moves the focus to the nearest reachable control in the given direction and returns true. It
// returns false, with the focus unchanged, when there is no other such control.
bool frmCtl::focusNextControl(bool next)
{
    QWidget *start = focusWidget() ? focusWidget() : this;
    QWidget *w = start;
    // The focus chain is a ring through every widget of the window.
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // Back at the start, the whole ring has been tried; without this test the loop would not
        // end when nothing else can take the focus.
        if (!w || w == start)
            return false;
        // The ring can also hold the window itself and children that are windows of their own,
        // such as the copy menu. A widget with a focus proxy is skipped because it would pass the
        // focus on to another.
        if (w != this && w->window() == this && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && reachable(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void frmCtl::showEvent(QShowEvent *event)
{
    // Told before the window is mapped, which is when the window system reads it.
    if (QWindow *own = windowHandle(); own && !event->spontaneous()) {
        // Called for its side effect: it makes Qt create the panel's native window, without which
        // windowHandle() could still be null.
        panel_.winId();
        own->setTransientParent(panel_.windowHandle());
    }
    QWidget::showEvent(event);
}

void frmCtl::closeEvent(QCloseEvent *event)
{
    const auto answer = interaction::message(this, QStringLiteral("ミチカゼを終了しますか？"),
        QStringLiteral("ミチカゼの終了確認"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    // Closing the question box without choosing counts as No, and the window stays open.
    if (answer != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    // Runs only after a Yes; an unset service just lets the window close.
    if (services_.shutdown)
        services_.shutdown();
}
