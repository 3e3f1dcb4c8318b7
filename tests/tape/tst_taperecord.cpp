/*
 * Checks tape::parseRecord on single lines: a text and two flags, separated by commas. Each _data
 * function fills the rows that Qt Test feeds one by one to the test of the same name. Good rows
 * state the item expected; bad rows state a part of the error message, and there the item must
 * also come through unchanged.
 */
#include "core/tape/TapeRecord.h"

#include <QTest>

// One line of an announcement file into an item.
class TestTapeRecord : public QObject {
    Q_OBJECT
private slots:
    void goodLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("sound");
        QTest::newRow("quoted") << QString::fromUtf8("\"次は市役所前です\",0,1")
                                << QString::fromUtf8("次は市役所前です") << 0 << 1;
        // Four commas, but the two inside the quotes are text, so the line still has three fields.
        QTest::newRow("commas inside quotes")
            << QString::fromUtf8("\"ご乗車ありがとうございます,このバスは,駅前行きです\",1,0")
            << QString::fromUtf8("ご乗車ありがとうございます,このバスは,駅前行きです") << 1 << 0;
        // Blanks and tabs go at both ends of the text and around the flags; the blank inside the
        // text stays.
        QTest::newRow("unquoted, blanks dropped") << QString::fromUtf8("  次は 駅前です \t, 1 ,\t2 ")
                                                  << QString::fromUtf8("次は 駅前です") << 1 << 2;
        QTest::newRow("blanks inside quotes kept")
            << QString::fromUtf8("  \" 駅前 \"  ,0,3") << QString::fromUtf8(" 駅前 ") << 0 << 3;
        QTest::newRow("empty flags read 0") << QString::fromUtf8("\"A\",,") << QString("A") << 0 << 0;
        QTest::newRow("empty quoted text") << QString::fromUtf8("\"\",1,1") << QString() << 1 << 1;
        QTest::newRow("16-bit limits")
            << QString::fromUtf8("A,-32768,32767") << QString("A") << -32768 << 32767;
        QTest::newRow("signed") << QString::fromUtf8("A,+1,-3") << QString("A") << 1 << -3;
        // Quotes count only where the field begins with one; here it begins with s, so they are
        // kept as text.
        QTest::newRow("quote inside unquoted text")
            << QString::fromUtf8("say \"hi\" now,0,0") << QString::fromUtf8("say \"hi\" now") << 0 << 0;
    }
    void goodLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(int, link);
        QFETCH(int, sound);
        TapeItem item;
        QString error;
        QVERIFY2(tape::parseRecord(line, &item, &error), qPrintable(error));
        QCOMPARE(item.Text, text);
        QCOMPARE(int(item.LinkFlag), link);
        QCOMPARE(int(item.SoundFlag), sound);
    }

    void badLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("flag no number")
            << QString::fromUtf8("\"A\",x,1") << QString::fromUtf8("数値ではありません");
        QTest::newRow("flag with a fraction")
            << QString::fromUtf8("\"A\",1.5,1") << QString::fromUtf8("数値ではありません");
        // One past the 32767 that goodLine still accepts.
        QTest::newRow("flag above 16 bits")
            << QString::fromUtf8("\"A\",1,32768") << QString::fromUtf8("範囲");
        QTest::newRow("flag below 16 bits")
            << QString::fromUtf8("\"A\",-32769,1") << QString::fromUtf8("範囲");
        // Too large even for 64 bits, yet reported as out of range and not as no number.
        QTest::newRow("huge flag") << QString::fromUtf8("\"A\",1,99999999999999999999")
                                   << QString::fromUtf8("範囲");
        QTest::newRow("two fields") << QString::fromUtf8("\"A\",1") << QString::fromUtf8("項目が2個");
        QTest::newRow("four fields") << QString::fromUtf8("\"A\",1,2,3") << QString::fromUtf8("項目が4個");
        // Splits into A, B, 1 and 2: a text with commas needs quotes.
        QTest::newRow("comma in unquoted text")
            << QString::fromUtf8("A,B,1,2") << QString::fromUtf8("項目が4個");
        QTest::newRow("empty line") << QString() << QString::fromUtf8("項目が1個");
        // The open quote takes in the commas; the message must name the quote, not a wrong number
        // of fields.
        QTest::newRow("quote not closed")
            << QString::fromUtf8("\"A,1,2") << QString::fromUtf8("引用符が閉じて");
        QTest::newRow("text after closing quote")
            << QString::fromUtf8("\"A\"B,1,2") << QString::fromUtf8("引用符の後");
    }
    void badLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, reasonPart);
        TapeItem item;
        // Values that no row holds, so that a text or flag stored before the refusal shows.
        item.Text = QStringLiteral("untouched");
        item.LinkFlag = 7;
        QString error;
        QVERIFY(!tape::parseRecord(line, &item, &error));
        QVERIFY2(error.contains(reasonPart), qPrintable(error));
        // A refused line leaves the item as it was.
        QCOMPARE(item.Text, QStringLiteral("untouched"));
        QCOMPARE(int(item.LinkFlag), 7);
    }
};

QTEST_APPLESS_MAIN(TestTapeRecord)
#include "tst_taperecord.moc"
