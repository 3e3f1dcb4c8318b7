/*
 * Builds the texts of the numbering-style list from a fixed table, whose row order is the style
 * number, and puts them into a combo box.
 */
#include "options/AddComboItem.h"

#include <QComboBox>

QStringList numberingStyleEntries()
{
    struct Entry {
        const char *fixedText;
        int lastNumber;
    };
    static const Entry kEntries[] = {
        { "1,2,3...", 24 },
        { "0,1,2...", 23 },
        { "「なし」、1,2...", 23 },
        { "「なし」、2,3...", 24 },
        { "「無券」、1,2...", 23 },
        { "「無券」、2,3...", 24 },
        { "「券なし」、1,2...", 23 },
        { "「券なし」、2,3...", 24 },
        { "「券無し」、1,2...", 23 },
        { "「券無し」、2,3...", 24 },
        { "(無地)、1,2...", 23 },
        { "(無地)、2,3...", 24 },
    };
    QStringList entries;
    for (const Entry &e : kEntries)
        entries << QString::fromUtf8(e.fixedText) + QLatin1Char(' ') + QString::number(e.lastNumber);
    // Marks style 0 alone, after its last number: "1,2,3... 24 （既定の表示）".
    entries[0] += QStringLiteral(" （既定の表示）");
    return entries;
}

void AddComboItem(QComboBox *combo2)
{
    // addItems appends, so a second call on the same box would list the styles twice.
    combo2->addItems(numberingStyleEntries());
    combo2->setCurrentIndex(0);
}
