#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

// Puts a window's outer corner, the corner of the frame a window manager
// draws around it, on its place. A window manager tells the size of its frame
// only once the window is on the screen; a move made before that places the
// client area instead, so the frame would land off by its own size, and a
// position saved from it would creep further on every restart. The placement
// therefore checks again as the window system reports the window, until the
// window is framed and its outer corner is where it is wanted.
class OuterPlacement {
public:
    // What placement needs of a top-level window.
    class Window {
    public:
        virtual ~Window() = default;
        // The outer rectangle as far as it is known now: the frame's, or the
        // client area's while no frame is known.
        virtual QRect outer() const = 0;
        // On the screen, with its frame (if any) known.
        virtual bool framed() const = 0;
        virtual void moveOuter(QPoint topLeft) = 0;
    };
    // The wanted outer corner for an outer size (a corner-aligned placement
    // needs the frame's size).
    using Target = std::function<QPoint(QSize outerSize)>;

    OuterPlacement(Window &window, Target target);

    // Moves the window where it is wanted, as far as is known now. Returns
    // true while the placement is to be checked again: the window is not yet
    // framed, or a move asked for is not yet confirmed.
    bool update();

private:
    // A window manager that keeps the window elsewhere is not argued with.
    static constexpr int kMaxMovesWhenFramed = 3;

    Window &window_;
    Target target_;
    int movesWhenFramed_ = 0;
};
