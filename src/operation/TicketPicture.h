#pragma once

#include <QImage>
#include <QWidget>

// The ticket preview picture picSeirikenPrev: a white picture that keeps its
// drawing (it repaints from its image, never asks for a new drawing). The
// image has the screen's device pixel ratio, so the ticket stays crisp on a
// high-density screen.
class TicketPicture : public QWidget {
    Q_OBJECT
public:
    explicit TicketPicture(QWidget *parent = nullptr);

    // Resizes the picture (pixels); the kept drawing is cleared with it.
    void setPictureSize(int width, int height);
    // Clears the picture to its white background.
    void clear();
    // The kept drawing, to draw into; call update() afterwards.
    QImage &image() { return image_; }
    const QImage &image() const { return image_; }

signals:
    // A mouse button went down on the picture (position in its pixels).
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage image_;
};
