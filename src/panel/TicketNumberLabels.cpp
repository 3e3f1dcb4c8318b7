/*
 * Applies numbering texts, visibility and colour to the panel's ticket-number labels and reports
 * their state as JSON. Each operation looks the labels up afresh through one function, for k from
 * 1 to kFareCells, so no label pointer is kept between calls. A missing label is skipped when
 * visibility or colour is set, but it ends the numbering with an error message.
 */
#include "panel/TicketNumberLabels.h"

#include "core/labels/SeirikenNumSet.h"
#include "core/text/Fonts.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"

#include <QJsonObject>
#include <QLabel>
#include <utility>

namespace {
// The error of a label the panel does not have.
constexpr int kMissingControl = 340;
} // namespace

TicketNumberLabels::TicketNumberLabels(LabelAt labelAt)
    : labelAt_(std::move(labelAt))
{
}

// The lookup holds the panel by reference, so the panel must outlive this object and its copies.
TicketNumberLabels::TicketNumberLabels(const Form1 &panel)
    : labelAt_([&panel](int k) { return panel.lblSeiriNum(k); })
{
}

void TicketNumberLabels::SeirikenNumSet(int style, int leadingZero, QWidget *messageParent) const
{
    // The old texts are gathered before any label is written, since the layout is worked out from
    // them; label k sits at index k - 1.
    labels::LabelTexts current;
    for (int k = 1; k <= kFareCells; ++k)
        if (QLabel *l = labelAt_(k))
            current[k - 1] = l->text();
    const labels::TicketLabelLayout layout = labels::SeirikenNumSet(style, leadingZero, current);

    for (int k = 1; k <= kFareCells; ++k) {
        QLabel *l = labelAt_(k);
        if (!l) {
            interaction::message(messageParent,
                labels::failureText(
                    kMissingControl, QStringLiteral("コントロール配列の要素 %1 は存在しません。").arg(k)),
                labels::failureTitle(), QMessageBox::Critical);
            // With label 5 missing, labels 1 to 4 are already renumbered and 6 onwards keep their
            // old texts.
            return;
        }
        // Only label 1 gets a new font, keeping its present boldness.
        if (k == 1)
            l->setFont(fonts::designFont(labels::labelFontName(), layout.label1PointSize, l->font().bold()));
        l->setText(layout.texts[k - 1]);
    }
}

void TicketNumberLabels::setVisible(bool visible) const
{
    for (int k = 1; k <= kFareCells; ++k)
        if (QLabel *l = labelAt_(k))
            l->setVisible(visible);
}

void TicketNumberLabels::setForeColor(OleColor color) const
{
    const QColor text = olecolor::toQColor(color);
    for (int k = 1; k <= kFareCells; ++k) {
        // Setting a palette is slow enough to count at start-up, where the
        // labels have the colour already.
        if (QLabel *l = labelAt_(k); l && l->palette().color(QPalette::WindowText) != text) {
            QPalette palette = l->palette();
            palette.setColor(QPalette::WindowText, text);
            l->setPalette(palette);
        }
    }
}

QJsonArray TicketNumberLabels::state() const
{
    QJsonArray labels;
    for (int k = 1; k <= kFareCells; ++k) {
        QLabel *l = labelAt_(k);
        if (!l) {
            // A null holds the place, so label k stays at index k - 1.
            labels.append(QJsonValue());
            continue;
        }
        labels.append(QJsonObject {
            { "text", l->text() },
            { "visible", !l->isHidden() },
            { "color", l->palette().color(QPalette::WindowText).name(QColor::HexRgb) },
            { "pointSize", l->font().pointSizeF() },
        });
    }
    return labels;
}

QJsonArray labelsState(const Form1 &panel)
{
    return TicketNumberLabels(panel).state();
}
