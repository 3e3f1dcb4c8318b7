#pragma once

#include <QFontMetrics>
#include <QString>
#include <QVector>

// Captions that read around lists lying on top of them: each visible word
// is followed by a run of blanks (ideographic spaces, then ordinary spaces to
// fine-tune) reaching to the right edge of the list that covers the gap.
namespace inlinecaption {

struct Piece {
    QString words;
    int gapEndPx = -1; // where the next words begin, from the text's start; -1 for the last piece
};

QString compose(const QFontMetrics &metrics, const QVector<Piece> &pieces);

} // namespace inlinecaption
