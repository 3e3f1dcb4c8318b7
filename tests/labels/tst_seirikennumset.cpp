/*
 * Checks the function that turns a style number, a leading-zero flag and the 24 current label
 * texts into new texts and a point size for label 1. A table runs each style on five sample
 * labels, starting from marker texts, so that a label left alone can be told from one written
 * anew. Further tests cover a full set of 24, the exact space character in the words, a second
 * call fed with the texts of the first, the digit conversion and the failure message.
 */
#include "core/labels/SeirikenNumSet.h"

#include <QTest>

using labels::LabelTexts;

namespace {
// Texts that no style writes, to see which labels a style leaves alone.
LabelTexts oldTexts()
{
    // Labels count from 1 and the array from 0, so label 24 is at index 23.
    LabelTexts t;
    for (int k = 1; k <= kFareCells; ++k)
        t[k - 1] = QStringLiteral("old%1").arg(k);
    return t;
}
} // namespace

class TestSeirikenNumSet : public QObject {
    Q_OBJECT
private slots:
    // Qt Test fills the table of styles() from this slot and runs styles() once for each row.
    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("leadingZero");
        // Labels 1, 2, 9, 10 and 24, and label 1's point size.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<double>("label1Size");

        // Style 0 gives label k the number k. The flag pads single digits only, so 10 and 24 read
        // the same in the rows below.
        QTest::newRow("0") << 0 << 0 << QStringList { "１", "２", "９", "１０", "２４" } << 11.0;
        QTest::newRow("0 zero") << 0 << 1 << QStringList { "０１", "０２", "０９", "１０", "２４" } << 11.0;
        QTest::newRow("0 any non-zero flag")
            << 0 << 2 << QStringList { "０１", "０２", "０９", "１０", "２４" } << 11.0;
        // Style 1 counts from 0, one below the label's number. Label 10 then holds a single digit,
        // and with the flag it becomes ０９.
        QTest::newRow("1") << 1 << 0 << QStringList { "０", "１", "８", "９", "２３" } << 11.0;
        QTest::newRow("1 zero") << 1 << 1 << QStringList { "００", "０１", "０８", "０９", "２３" } << 11.0;
        // From style 2 to 11 label 1 holds a word at 10 points. Even styles number the other
        // labels k - 1 and odd ones k: label 24 reads ２３ in style 2 and ２４ in style 3.
        QTest::newRow("2") << 2 << 0 << QStringList { "な し", "１", "８", "９", "２３" } << 10.0;
        QTest::newRow("2 zero") << 2 << 1 << QStringList { "な し", "０１", "０８", "０９", "２３" } << 10.0;
        QTest::newRow("3") << 3 << 0 << QStringList { "な し", "２", "９", "１０", "２４" } << 10.0;
        QTest::newRow("3 zero") << 3 << 1 << QStringList { "な し", "０２", "０９", "１０", "２４" } << 10.0;
        QTest::newRow("4") << 4 << 0 << QStringList { "無 券", "１", "８", "９", "２３" } << 10.0;
        QTest::newRow("5") << 5 << 0 << QStringList { "無 券", "２", "９", "１０", "２４" } << 10.0;
        QTest::newRow("5 zero") << 5 << 1 << QStringList { "無 券", "０２", "０９", "１０", "２４" } << 10.0;
        QTest::newRow("6") << 6 << 0 << QStringList { "券なし", "１", "８", "９", "２３" } << 10.0;
        QTest::newRow("7") << 7 << 0 << QStringList { "券なし", "２", "９", "１０", "２４" } << 10.0;
        QTest::newRow("8") << 8 << 0 << QStringList { "券無し", "１", "８", "９", "２３" } << 10.0;
        QTest::newRow("8 zero") << 8 << 1 << QStringList { "券無し", "０１", "０８", "０９", "２３" } << 10.0;
        QTest::newRow("9") << 9 << 0 << QStringList { "券無し", "２", "９", "１０", "２４" } << 10.0;
        // Styles 10 and 11 have an empty word: label 1 is blanked, yet its size still drops to 10.
        QTest::newRow("10") << 10 << 0 << QStringList { "", "１", "８", "９", "２３" } << 10.0;
        QTest::newRow("11") << 11 << 0 << QStringList { "", "２", "９", "１０", "２４" } << 10.0;
        QTest::newRow("11 zero") << 11 << 1 << QStringList { "", "０２", "０９", "１０", "２４" } << 10.0;
        // Below 0 no text changes, label 1 included, and the size is that of the number styles.
        QTest::newRow("-1 none") << -1 << 0 << QStringList { "old1", "old2", "old9", "old10", "old24" }
                                 << 11.0;
        QTest::newRow("-1 zero") << -1 << 1 << QStringList { "old1", "old2", "old9", "old10", "old24" }
                                 << 11.0;
        // Above 11 label 1 is treated as in a word style, blank at 10 points, while the other
        // labels keep their old texts.
        QTest::newRow("12") << 12 << 0 << QStringList { "", "old2", "old9", "old10", "old24" } << 10.0;
        QTest::newRow("12 zero") << 12 << 1 << QStringList { "", "old2", "old9", "old10", "old24" } << 10.0;
        QTest::newRow("300") << 300 << 0 << QStringList { "", "old2", "old9", "old10", "old24" } << 10.0;
    }
    void styles()
    {
        QFETCH(int, style);
        QFETCH(int, leadingZero);
        QFETCH(QStringList, expected);
        QFETCH(double, label1Size);

        const labels::TicketLabelLayout layout = labels::SeirikenNumSet(style, leadingZero, oldTexts());
        const int checked[] = { 1, 2, 9, 10, 24 };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(layout.texts[checked[i] - 1], expected[i]);
        QCOMPARE(layout.label1PointSize, label1Size);
    }

    void everyLabelOfStyleZero()
    {
        // The table samples five labels; this one also catches a slip at a label between them.
        const auto layout = labels::SeirikenNumSet(0, 0, oldTexts());
        const QStringList expected
            = QString("１ ２ ３ ４ ５ ６ ７ ８ ９ １０ １１ １２ １３ １４ １５ １６ １７ １８ １９ "
                      "２０ ２１ ２２ ２３ ２４")
                  .split(' ');
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(layout.texts[k - 1], expected[k - 1]);
    }

    void wordsUseHalfWidthSpaces()
    {
        // The escapes pin the space to U+0020. A full-width space would look much the same on
        // screen but fail here.
        QCOMPARE(labels::SeirikenNumSet(2, 0, oldTexts()).texts[0], QString::fromUtf8("\u306a\u0020\u3057"));
        QCOMPARE(labels::SeirikenNumSet(5, 0, oldTexts()).texts[0], QString::fromUtf8("\u7121\u0020\u5238"));
    }

    void backFromWordStyleRenumbersLabelOne()
    {
        const auto word = labels::SeirikenNumSet(4, 0, oldTexts());
        QCOMPARE(word.label1PointSize, 10.0);
        // The input is the result of the word style, so label 1 starts with a word in it and must
        // still get its number and the larger size.
        const auto numbers = labels::SeirikenNumSet(0, 0, word.texts);
        QCOMPARE(numbers.texts[0], QStringLiteral("１"));
        QCOMPARE(numbers.label1PointSize, 11.0);
    }

    void fullWidthDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all digits") << "0123456789"
                                    << QString::fromUtf8("\uff10\uff11\uff12\uff13\uff14\uff15\uff16"
                                                         "\uff17\uff18\uff19");
        // Only the digit is widened; the letters, the hyphen and the space stay half width.
        QTest::newRow("others kept") << "a-1 x" << QString::fromUtf8("a-\uff11 x");
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullWidthDigits()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(labels::fullWidthDigits(text), expected);
    }

    void failureMessage()
    {
        QCOMPARE(labels::failureText(340, "内容の説明"),
            QString::fromUtf8(
                "エラーです！\n\nコード：340\n\n内容：内容の説明\n\nモジュール：IniIO-SeirikenNumSet( )"));
        QCOMPARE(labels::failureTitle(), QString::fromUtf8("エラー！"));
    }
};

// No application object is made: the tests handle strings and numbers, not widgets.
QTEST_APPLESS_MAIN(TestSeirikenNumSet)
#include "tst_seirikennumset.moc"
