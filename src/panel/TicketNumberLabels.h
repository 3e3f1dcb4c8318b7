#pragma once

#include "core/value/OleColor.h"

#include <QJsonArray>
#include <functional>

class Form1;
class QLabel;
class QWidget;

// The panel's ticket-number labels lblSeiriNum(1..24) as the options and the
// backlight set them: texts and label 1's size by the numbering style,
// visibility and colour.
class TicketNumberLabels {
public:
    // Label k (1..24); nullptr when the panel has no such label.
    using LabelAt = std::function<QLabel *(int k)>;

    explicit TicketNumberLabels(LabelAt labelAt);
    explicit TicketNumberLabels(const Form1 &panel);

    // Writes the texts of numbering style `style` (-1 for none) and label
    // 1's font. A failure is reported in a message box over `messageParent`;
    // the labels written before it keep their new texts.
    void SeirikenNumSet(int style, int leadingZero, QWidget *messageParent = nullptr) const;
    void setVisible(bool visible) const;
    void setForeColor(OleColor color) const;

    // {"text", "visible", "color", "pointSize"} of labels 1..24, for the
    // headless state; visible is the label's own flag.
    QJsonArray state() const;

private:
    LabelAt labelAt_;
};

QJsonArray labelsState(const Form1 &panel);
