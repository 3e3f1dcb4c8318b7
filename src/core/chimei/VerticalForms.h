#pragma once

#include <QPoint>
#include <QString>

namespace chimei {

// How one glyph cell is drawn for vertical writing.
struct VerticalForm {
    QString text; // what goes into the scratch bitmap
    QPoint offset; // top-left of the text inside the scratch bitmap
    bool transposed = false; // mirrored on the main diagonal when sampled
};

// Looks the cell text up in the table of vertical forms. Matches are exact,
// so the half-width counterparts of the turned marks stay as they are.
VerticalForm verticalFormOf(const QString &text, int fontMode);

// True for the marks vertical writing turns a quarter (brackets, arrows,
// the wave dash, the long-vowel mark): drawn turned, they keep their own
// character, which matters where the text stays searchable.
bool turnsInVerticalWriting(const QString &text);
// True for the small full stop and comma, which sit in the upper right.
bool shiftsInVerticalWriting(const QString &text);

} // namespace chimei
