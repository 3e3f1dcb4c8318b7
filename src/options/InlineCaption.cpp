#include "options/InlineCaption.h"

namespace inlinecaption {

QString compose(const QFontMetrics &metrics, const QVector<Piece> &pieces)
{
    const QChar ideographicSpace(0x3000);
    QString caption;
    for (const Piece &piece : pieces) {
        caption += piece.words;
        if (piece.gapEndPx < 0)
            continue;
        // At least one blank keeps the words apart even when a list is placed
        // over the words themselves.
        caption += ideographicSpace;
        while (metrics.horizontalAdvance(caption + ideographicSpace) <= piece.gapEndPx)
            caption += ideographicSpace;
        while (metrics.horizontalAdvance(caption + QLatin1Char(' ')) <= piece.gapEndPx)
            caption += QLatin1Char(' ');
    }
    return caption;
}

} // namespace inlinecaption
