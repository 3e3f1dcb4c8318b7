#pragma once

#include "core/text/Fonts.h"

#include <QColor>
#include <QFont>

// The look of the built-in panel picture that whatever is drawn on the
// panel shares: the fare cells' frames and windows, unlit segments, and the
// printed legends' typeface.
namespace panelstyle {

constexpr int kFrameMargin = 2; // a cell's frame around its window
inline const QColor kFrame(0x26, 0x26, 0x26);
inline const QColor kFrameRim(0x40, 0x40, 0x40);
inline const QColor kCellWindow(0x0c, 0x0b, 0x0a);
inline const QColor kUnlit(0x2c, 0x26, 0x1c);

// The labels' typeface, so that drawing loads no font file of its own.
inline QFont legendFont(int pixelSize, bool bold)
{
    QFont font(fonts::familyFor(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace panelstyle
