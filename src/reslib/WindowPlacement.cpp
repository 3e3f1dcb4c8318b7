/*
 * Brings a window to its outer position with a helper object that lives as a named child of the
 * window. Show, move, resize and expose events each queue an update of the helper's
 * OuterPlacement, which reads and moves the window back through the Window interface, until it has
 * finished or the time runs out. The child's name is how placeOuter and placementPending find the
 * helper again.
 */
#include "reslib/WindowPlacement.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr auto kObjectName = "outerPlacement";
constexpr int kGiveUpMs = 3000; // from the window's showing

class WidgetPlacement : public QObject, public OuterPlacement::Window {
public:
    WidgetPlacement(QWidget *window, OuterPlacement::Target target)
        : QObject(window)
        , window_(window)
        , placement_(*this, std::move(target))
    {
        setObjectName(QString::fromLatin1(kObjectName));
        window_->installEventFilter(this);
        watchWindowHandle();
        if (window_->isVisible())
            startGiveUpTimer();
    }

    void update()
    {
        if (!done_ && !placement_.update())
            finish();
    }
    bool done() const { return done_; }

    QRect outer() const override
    {
        // The native window's own frame margins are current; the widget's
        // copy follows them only with the next move event.
        const QWindow *handle = window_->windowHandle();
        return handle ? handle->frameGeometry() : window_->frameGeometry();
    }
    bool framed() const override
    {
        const QWindow *handle = window_->windowHandle();
        return window_->isVisible() && handle && handle->isExposed();
    }
    void moveOuter(QPoint topLeft) override
    {
        if (QWindow *handle = window_->windowHandle())
            handle->setFramePosition(topLeft);
        else
            window_->move(topLeft);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            watchWindowHandle();
            startGiveUpTimer();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            break;
        default:
            return false;
        }
        // After the event has done its work: the window's geometry is then up to date.
        QTimer::singleShot(0, this, [this] { update(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void watchWindowHandle()
    {
        QWindow *handle = window_->windowHandle();
        // The native window may not exist yet at construction, so each showing looks again; the
        // comparison keeps a known one from getting the filter twice. Expose events arrive only
        // there, not at the widget.
        if (handle && handle != handle_) {
            handle_ = handle;
            handle->installEventFilter(this);
        }
    }
    void startGiveUpTimer()
    {
        // The first showing starts the only countdown; hiding and showing again buys no more time.
        if (!giveUpStarted_) {
            giveUpStarted_ = true;
            QTimer::singleShot(kGiveUpMs, this, [this] { finish(); });
        }
    }

    void finish()
    {
        // deleteLater leaves the object findable until the event loop runs, so this flag stops
        // updates and ends placementPending at once.
        done_ = true;
        deleteLater();
    }

    QWidget *window_;
    QPointer<QWindow> handle_;
    OuterPlacement placement_;
    bool giveUpStarted_ = false;
    bool done_ = false;
};

WidgetPlacement *placementOf(const QWidget *window)
{
    // The cast relies on no other direct child bearing this name.
    return static_cast<WidgetPlacement *>(
        window->findChild<QObject *>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly));
}

} // namespace

void placeOuter(QWidget *window, OuterPlacement::Target target)
{
    // Deleted at once, not later: its filters and queued updates go with it, and the name then
    // finds only the new placement.
    delete placementOf(window);
    auto *placement = new WidgetPlacement(window, std::move(target));
    // A window already showing may send no further event, so the first attempt is made here.
    placement->update();
}

void placeOuter(QWidget *window, QPoint outerTopLeft)
{
    placeOuter(window, [outerTopLeft](QSize) { return outerTopLeft; });
}

bool placementPending(const QWidget *window)
{
    const WidgetPlacement *placement = placementOf(window);
    return placement && !placement->done();
}
