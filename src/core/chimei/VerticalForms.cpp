#include "core/chimei/VerticalForms.h"

#include <QStringList>

namespace chimei {
namespace {

// Brackets, arrows, the wave dash and the equals sign: drawn in their
// horizontal form and turned on the diagonal into the vertical one.
const QStringList &transposedMarks()
{
    static const QStringList marks = QString::fromUtf8("（）『』〔〕「」［］＜＞｛｝〈〉《》【】～＝→←⇒⇔")
                                         .split(QString(), Qt::SkipEmptyParts);
    return marks;
}

// The long-vowel mark stands upright as a vertical bar.
const QString kLongVowel = QString::fromUtf8("ー");
const QString kVerticalBar = QString::fromUtf8("丨");
// These two kanji sit one pixel left of centre in the Gothic design.
const QString kShin = QString::fromUtf8("申");
const QString kYama = QString::fromUtf8("山");
// The small full stop and comma belong in the upper right of a vertical cell.
const QString kFullStop = QString::fromUtf8("。");
const QString kComma = QString::fromUtf8("、");
constexpr QPoint kPunctuationOffset { 10, -10 };
constexpr QPoint kCentringOffset { 1, 0 };

} // namespace

VerticalForm verticalFormOf(const QString &text, int fontMode)
{
    if (text == kLongVowel)
        return { kVerticalBar, QPoint(), false };
    if (text == kShin || text == kYama)
        return { text, fontMode == 0 || fontMode == 2 ? kCentringOffset : QPoint(), false };
    if (text == kFullStop || text == kComma)
        return { text, kPunctuationOffset, false };
    if (transposedMarks().contains(text))
        return { text, QPoint(), true };
    return { text, QPoint(), false };
}

bool turnsInVerticalWriting(const QString &text)
{
    return text == kLongVowel || transposedMarks().contains(text);
}

bool shiftsInVerticalWriting(const QString &text)
{
    return text == kFullStop || text == kComma;
}

} // namespace chimei
