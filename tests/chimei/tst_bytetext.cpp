#include "core/text/ByteText.h"

#include <QtTest>

// Byte lengths and byte cuts in code page 932, where the stop-name display
// splits names into pairs of bytes.
class TestByteText : public QObject {
    Q_OBJECT
private slots:
    void lengthInBytes_data();
    void lengthInBytes();
    void cutBytes_data();
    void cutBytes();
    void cutRawBytes();
};

void TestByteText::lengthInBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << QStringLiteral("abc") << 3;
    QTest::newRow("full-width") << QStringLiteral("駅前") << 4;
    QTest::newRow("half-width kana") << QStringLiteral("ｱｲ") << 2;
    QTest::newRow("mixed") << QStringLiteral("A駅1") << 4;
    QTest::newRow("long vowel") << QStringLiteral("バス停ー") << 8;
}

void TestByteText::lengthInBytes()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(LenB_ASCII(text), bytes);
}

void TestByteText::cutBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    const QString broken(QChar(0xFFFD));
    QTest::newRow("first pair") << QStringLiteral("駅前") << 1 << 2 << QStringLiteral("駅");
    QTest::newRow("second pair") << QStringLiteral("駅前") << 3 << 2 << QStringLiteral("前");
    QTest::newRow("past the end") << QStringLiteral("駅前") << 5 << 2 << QString();
    QTest::newRow("runs off the end") << QStringLiteral("駅前") << 3 << 10 << QStringLiteral("前");
    QTest::newRow("two half-width") << QStringLiteral("12駅") << 1 << 2 << QStringLiteral("12");
    // 駅 is 0x89 0x77: a pair starting after "A" takes the lead byte alone,
    // and the next pair starts with the trail byte, which reads as "w".
    QTest::newRow("split lead") << QStringLiteral("A駅") << 1 << 2 << QString(QStringLiteral("A") + broken);
    QTest::newRow("split trail") << QStringLiteral("A駅") << 3 << 2 << QStringLiteral("w");
    // 前 is 0x91 0x4F: "w" + lead byte, then "O".
    QTest::newRow("shifted pair") << QStringLiteral("A駅前") << 3 << 2
                                  << QString(QStringLiteral("w") + broken);
    QTest::newRow("shifted last") << QStringLiteral("A駅前") << 5 << 2 << QStringLiteral("O");
    QTest::newRow("start zero") << QStringLiteral("駅前") << 0 << 2 << QString();
    QTest::newRow("no length") << QStringLiteral("駅前") << 1 << 0 << QString();
    QTest::newRow("empty text") << QString() << 1 << 2 << QString();
}

void TestByteText::cutBytes()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QCOMPARE(MidB_ASCII(text, start, length), expected);
}

void TestByteText::cutRawBytes()
{
    const QByteArray bytes("\x89\x77\x91\x4F", 4);
    QCOMPARE(MidB_ASCII(bytes, 2, 2), QByteArray("\x77\x91", 2));
    QCOMPARE(MidB_ASCII(bytes, 4, 2), QByteArray("\x4F", 1));
    QCOMPARE(MidB_ASCII(bytes, 5, 1), QByteArray());
}

QTEST_GUILESS_MAIN(TestByteText)
#include "tst_bytetext.moc"
