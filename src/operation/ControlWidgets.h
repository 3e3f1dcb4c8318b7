#pragma once

#include "core/value/OleColor.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <optional>

// A frame whose background reacts to a double-click (the entry views switch
// by it).
class EntryFrame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // No caption and no border: only the background shows.
    void paintEvent(QPaintEvent *) override { }
};

// A button with a coloured face, optionally cut to a rounded region so that
// only the face shows (the keypad keys).
class FaceButton : public QPushButton {
    Q_OBJECT
public:
    FaceButton(const QString &caption, OleColor face, QWidget *parent);
    // Cuts the button to the rounded rectangle from (left, top) to
    // (right, bottom) in its own pixels, corners of 2 × 2 pixels.
    void cutToFace(int left, int top, int right, int bottom);

protected:
    // A raised face in its colour; a caption too wide for the face wraps
    // onto more lines, as on the device.
    void paintEvent(QPaintEvent *event) override;

private:
    OleColor face_;
};

// A one-item-high list of the digits 0-9, like a drum: the item in view is
// the selected one; clicking, the arrow keys and the wheel change it.
class DigitDrum : public QListWidget {
    Q_OBJECT
public:
    explicit DigitDrum(QWidget *parent);
    // The selected digit as text, "" while nothing is selected.
    QString selectedText() const;
    // Selects the item whose text is `text`; false when there is none.
    bool selectText(const QString &text);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

// Text colour and, when given, an opaque background, through the palette
// (style sheets would make every control of the panel slower to show).
void setColors(QWidget *widget, OleColor text, std::optional<OleColor> back = std::nullopt);
