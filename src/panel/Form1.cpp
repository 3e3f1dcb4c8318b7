#include "panel/Form1.h"

#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/panel/PanelIcon.h"
#include "core/panel/PanelZoom.h"
#include "core/panel/RoundRegion.h"
#include "core/text/Fonts.h"
#include "reslib/WindowPlacement.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>

namespace {

using namespace panellayout;

// The labels' design: white, "ＭＳ Ｐゴシック" 11.25 point bold.
constexpr OleColor kLabelColor = 0xFFFFFF;
constexpr double kLabelPointSize = 11.25;
// The stop-name display's design: dots in red 255, green 192, blue 128 on a
// flat viewport.
constexpr OleColor kChimeiForeColor = 8438015;
constexpr int kChimeiAppearance = 0;

QString fullWidthDigits(int n)
{
    QString text = QString::number(n);
    for (QChar &c : text)
        c = QChar(c.unicode() - u'0' + u'０');
    return text;
}

// The design caption of label k: the rows read 1..8, 11..18, 21..28.
QString designCaption(int k)
{
    const int row = (k - 1) / kColumns;
    const int column = (k - 1) % kColumns;
    return fullWidthDigits(row * 10 + column + 1);
}

// The pointer hides after this long still in full screen.
constexpr int kPointerCheckMs = 250;
constexpr int kPointerHideTicks = 2000 / kPointerCheckMs;

// A ticket-number label that keeps its design font and draws its text
// scaled with the panel, so the lettering is drawn at the size shown.
class PanelLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setZoom(double zoom)
    {
        zoom_ = zoom;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (zoom_ == 1.0) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.scale(zoom_, zoom_);
        painter.setFont(font());
        const QRect design(0, 0, int(std::lround(width() / zoom_)), int(std::lround(height() / zoom_)));
        style()->drawItemText(&painter, design, int(QStyle::visualAlignment(layoutDirection(), alignment())),
            palette(), isEnabled(), text(), foregroundRole());
    }

private:
    double zoom_ = 1.0;
};

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , clock_([] { return QTime::currentTime(); })
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(kWindowWidthPx, kWindowHeightPx);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The labels lie on the window's own surface, under the cells and the
    // stop-name display, which are windows of their own on the device.
    createLabels();
    createStopNameDisplay();
    createCells();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kClockIntervalMs);
    connect(timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);

    // The window is designed on the built-in picture, which imgRes(0) holds.
    imgRes_[0] = PanelPicture::builtIn();
    picture_ = imgRes_[0];

    pointerTimer_ = new QTimer(this);
    pointerTimer_->setInterval(kPointerCheckMs);
    connect(pointerTimer_, &QTimer::timeout, this, &Form1::hidePointerWhenStill);
}

void Form1::createCells()
{
    auto cell = [this](const QString &name, const TwipsRect &where) {
        auto *degit = new M_Degit(this);
        degit->setObjectName(name);
        place(degit, twips::roundToPixels(where));
        return degit;
    };
    degit_[0] = cell(QStringLiteral("Degit(0)"), kDegit0);
    degit_[0]->hide();
    for (int k = 1; k <= kFareCells; ++k) {
        degit_[k] = cell(QStringLiteral("Degit(%1)").arg(k), fareCell(k));
        connect(degit_[k], &M_Degit::DblClick, this, [this, k] { Degit_DblClick(k); });
    }
    for (int i = 0; i < 2; ++i) {
        timeDegit_[i] = cell(QStringLiteral("TimeDegit(%1)").arg(i), kTimeDegit[i]);
        timeDegit_[i]->restoreDesign({ { QStringLiteral("Keta"), kTimeDegitKeta } });
        timeDegit_[i]->hide();
    }
}

void Form1::createLabels()
{
    auto label = [this](int index, const QString &caption, const TwipsRect &place) {
        auto *l = new PanelLabel(caption, this);
        l->setObjectName(QStringLiteral("lblSeiriNum(%1)").arg(index));
        this->place(l, twips::roundToPixels(place));
        // Centred across, drawn from the top as the device's labels are.
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFont(fonts::designFont(QStringLiteral("ＭＳ Ｐゴシック"), kLabelPointSize, true));
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, olecolor::toQColor(kLabelColor));
        l->setPalette(palette);
        l->setAutoFillBackground(false);
        return l;
    };
    labels_[0] = label(0, QStringLiteral("１"), kLabel0);
    labels_[0]->hide();
    for (int k = 1; k <= kFareCells; ++k)
        labels_[k] = label(k, designCaption(k), ticketLabel(k));
}

void Form1::createStopNameDisplay()
{
    chimei_ = new ChimeiCtl_B(this);
    chimei_->setObjectName(QStringLiteral("ChimeiCtl"));
    chimei_->restoreDesign({ { QStringLiteral("ForeColor"), QVariant::fromValue(kChimeiForeColor) },
        { QStringLiteral("Appearance"), kChimeiAppearance } });
    place(chimei_, twips::roundToPixels(kChimeiCtl));
}

void Form1::InitDegits()
{
    for (int i = 1; i <= kFareCells; ++i) {
        degit_[i]->setDegitStyle(1);
        degit_[i]->ResetDegit(false);
    }
}

M_Degit *Form1::Degit(int index) const
{
    return index >= 0 && index <= kFareCells ? degit_[index] : nullptr;
}

M_Degit *Form1::TimeDegit(int index) const
{
    return index >= 0 && index < int(timeDegit_.size()) ? timeDegit_[index] : nullptr;
}

QLabel *Form1::lblSeiriNum(int index) const
{
    return index >= 0 && index <= kFareCells ? labels_[index] : nullptr;
}

void Form1::Timer1_Timer()
{
    // The clock's text "hh:mm:ss": the hour from its first two characters,
    // the minute from the two after the colon, taken as numbers.
    const QString now = clock_().toString(QStringLiteral("hh:mm:ss"));
    timeDegit_[0]->setValue(TaggedValue(now.mid(0, 2).toDouble()));
    timeDegit_[1]->setValue(TaggedValue(now.mid(3, 2).toDouble()));
}

void Form1::setClock(std::function<QTime()> clock)
{
    clock_ = clock ? std::move(clock) : [] { return QTime::currentTime(); };
}

void Form1::setPicture(const PanelPicture &picture)
{
    picture_ = picture;
    background_ = QImage();
    update();
}

const PanelPicture &Form1::imgRes(int index) const
{
    static const PanelPicture none;
    return index >= 0 && index < int(imgRes_.size()) ? imgRes_[index] : none;
}

void Form1::setImgRes(int index, const PanelPicture &picture)
{
    if (index >= 0 && index < int(imgRes_.size()))
        imgRes_[index] = picture;
}

void Form1::Degit_DblClick(int index)
{
    M_Degit *source = index >= 1 && index <= kFareCells ? degit_[index] : nullptr;
    if (!source || !source->userSet())
        return;
    // The control panel waits while the dialog is open; it may have gone
    // by the time the dialog closes, so it is held weakly.
    QPointer<QWidget> controlPanel = controlPanel_;
    if (controlPanel)
        controlPanel->setEnabled(false);
    if (source->ShowSetDlg() == 1) {
        const int zeroMode = source->zeroMode();
        const int shift = source->shift();
        const int fillZero = source->fillZero();
        for (int k = 1; k <= kFareCells; ++k) {
            // Setting the value again redraws the cell with the new setup.
            const TaggedValue value = degit_[k]->value();
            degit_[k]->setShift(shift);
            degit_[k]->setFillZero(fillZero);
            degit_[k]->setZeroMode(zeroMode);
            degit_[k]->setValue(value);
        }
    }
    if (controlPanel)
        controlPanel->setEnabled(true);
}

QPoint Form1::positionTwips() const
{
    return twips::fromPixels(pos());
}

void Form1::setPositionTwips(QPoint position)
{
    placeOuter(this, twips::roundToPixels(position));
}

void Form1::setModelCaption(const QString &baseName)
{
    setWindowTitle(QStringLiteral("ミチカゼ - 型番:") + baseName);
}

void Form1::applyRoundRegion()
{
    rounded_ = true;
    const int corner = int(std::lround(kCornerEllipse * zoom_));
    setMask(roundRectRegion(rect(), corner, corner));
}

void Form1::place(QWidget *part, const QRect &design)
{
    placed_.push_back({ part, design });
    part->setGeometry(panelzoom::rect(design, zoom_).translated(origin_));
}

void Form1::relayout()
{
    for (const Placed &p : placed_) {
        if (!p.part)
            continue;
        if (auto *cell = qobject_cast<M_Degit *>(p.part)) {
            // A cell keeps the size its digits ask for; only its corner is placed.
            cell->setZoom(zoom_);
            cell->move(panelzoom::point(p.design.topLeft(), zoom_) + origin_);
            continue;
        }
        p.part->setGeometry(panelzoom::rect(p.design, zoom_).translated(origin_));
        if (auto *label = dynamic_cast<PanelLabel *>(p.part.data()))
            label->setZoom(zoom_);
    }
    chimei_->setZoom(zoom_);
    background_ = QImage();
    update();
}

void Form1::setZoom(double zoom)
{
    windowZoom_ = panelzoom::snap(zoom);
    if (fullScreen_ || windowZoom_ == zoom_)
        return;
    zoom_ = windowZoom_;
    setFixedSize(panelzoom::size(QSize(kWindowWidthPx, kWindowHeightPx), zoom_));
    relayout();
    if (rounded_)
        applyRoundRegion();
    emit zoomChanged(zoom_);
}

void Form1::enterFullScreen(QScreen *screen)
{
    if (fullScreen_)
        return;
    if (!screen)
        screen = this->screen();
    fullScreen_ = true;
    windowPos_ = pos();
    clearMask();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (screen) {
        if (windowHandle())
            windowHandle()->setScreen(screen);
        setGeometry(screen->geometry());
    }
    showFullScreen();
    resize(screen ? screen->geometry().size() : size());
    lastPointer_ = QCursor::pos();
    stillTicks_ = 0;
    pointerTimer_->start();
}

void Form1::leaveFullScreen()
{
    if (!fullScreen_)
        return;
    fullScreen_ = false;
    pointerTimer_->stop();
    unsetCursor();
    if (isFullScreen())
        showNormal();
    origin_ = QPoint();
    zoom_ = 0; // lays the window out afresh
    setZoom(windowZoom_);
    move(windowPos_);
}

void Form1::toggleFullScreen()
{
    if (fullScreen_)
        leaveFullScreen();
    else
        enterFullScreen();
}

void Form1::setLedLook(bool on)
{
    if (on == ledLook_)
        return;
    ledLook_ = on;
    chimei_->setLedLook(on);
    for (M_Degit *cell : degit_)
        cell->setLedLook(on);
    for (M_Degit *cell : timeDegit_)
        cell->setLedLook(on);
}

void Form1::hidePointerWhenStill()
{
    const QPoint now = QCursor::pos();
    if (now != lastPointer_) {
        lastPointer_ = now;
        stillTicks_ = 0;
        unsetCursor();
        return;
    }
    if (++stillTicks_ == kPointerHideTicks)
        setCursor(Qt::BlankCursor);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!fullScreen_)
        return;
    const QSize design(kWindowWidthPx, kWindowHeightPx);
    const double fit = panelzoom::fitting(design, size());
    const QSize shown = panelzoom::size(design, fit);
    origin_ = QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    const double before = zoom_;
    zoom_ = fit;
    relayout();
    if (before != zoom_)
        emit zoomChanged(zoom_);
}

void Form1::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || fullScreen_) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    const int steps = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
    if (steps != 0)
        setZoom(panelzoom::stepped(windowZoom_, steps));
}

QImage Form1::renderImage() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Rendering draws the widget and does not change it.
    const_cast<Form1 *>(this)->render(&image, QPoint(), mask().isEmpty() ? QRegion(rect()) : mask());
    return image;
}

bool Form1::BackgroundInputs::operator==(const BackgroundInputs &other) const
{
    return picture == other.picture && zoom == other.zoom && qFuzzyCompare(ratio, other.ratio)
        && buttonFace == other.buttonFace;
}

QImage Form1::BackgroundInputs::draw() const
{
    return picture.render(QSize(kWindowWidthPx, kWindowHeightPx), zoom, ratio, buttonFace);
}

Form1::BackgroundInputs Form1::backgroundInputs(qreal ratio) const
{
    return { picture_, zoom_, ratio, palette().color(QPalette::Button) };
}

void Form1::drawBackgroundAhead()
{
    if (ahead_.valid())
        return;
    aheadInputs_ = backgroundInputs(devicePixelRatioF());
    ahead_ = std::async(std::launch::async, [inputs = *aheadInputs_]() { return inputs.draw(); });
}

QImage Form1::takeBackgroundAhead(const BackgroundInputs &inputs)
{
    if (!ahead_.valid())
        return QImage();
    if (!aheadInputs_ || !(*aheadInputs_ == inputs)) {
        // Left to finish unless it has: the paint does not wait for it.
        if (ahead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ahead_ = {};
            aheadInputs_.reset();
        }
        return QImage();
    }
    aheadInputs_.reset();
    return ahead_.get();
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The device's own scale: the screen's on screen, 1 for renderImage().
    const qreal ratio = painter.deviceTransform().m11();
    if (background_.isNull() || !qFuzzyCompare(background_.devicePixelRatio(), ratio)) {
        const BackgroundInputs inputs = backgroundInputs(ratio);
        background_ = takeBackgroundAhead(inputs);
        if (background_.isNull())
            background_ = inputs.draw();
    }
    if (fullScreen_)
        painter.fillRect(rect(), Qt::black);
    painter.drawImage(origin_, background_);
    // The icon's seven sizes go to the window system once the window is on
    // the screen: sent with the window, they would only delay its first paint.
    if (!iconGiven_ && isVisible()) {
        iconGiven_ = true;
        QTimer::singleShot(0, this, [this]() { setWindowIcon(panelicon::icon()); });
    }
}

void Form1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        background_ = QImage(); // the button face shows where the picture does not reach
    // Left by the window system or by a key that restores the window.
    if (event->type() == QEvent::WindowStateChange && fullScreen_ && !isFullScreen()
        && !(windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, &Form1::leaveFullScreen);
    QWidget::changeEvent(event);
}

void Form1::mousePressEvent(QMouseEvent *event)
{
    // Presses on the cells, labels and the stop-name display reach here
    // when those controls do not take them; they do not drag the window.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // A panel that fills its screen stays where it is.
    if (fullScreen_)
        return;
    // The drag starts only once the pointer has moved with the button down:
    // a window move asked for at the press could reach the window manager
    // after a quick release, which would then move the window until the
    // next click.
    pressed_ = true;
    pressPos_ = event->globalPosition().toPoint();
    dragOffset_ = pressPos_ - pos();
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        pressed_ = dragging_ = false;
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    if (pressed_ && (global - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        pressed_ = false;
        // Under X11 the window follows the pointer by hand, exactly: a move
        // by the window manager would start from where the pointer is now
        // and leave the window behind by the drag distance. Where a program
        // cannot move its window (Wayland) the window system moves it.
        if (QGuiApplication::platformName() != QLatin1String("xcb") && windowHandle()
            && windowHandle()->startSystemMove()) {
            event->accept();
            return;
        }
        dragging_ = true;
    }
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    move(global - dragOffset_);
    event->accept();
}

void Form1::mouseReleaseEvent(QMouseEvent *event)
{
    if ((pressed_ || dragging_) && event->button() == Qt::LeftButton) {
        pressed_ = dragging_ = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void Form1::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    emit contextMenuRequested(event->globalPos());
}
