/*
 * Checks the CP932 converter in both directions against fixed byte strings. Each row of
 * roundTrip_data must encode to its bytes and decode back to the same text; the two tests after it
 * cover input with no exact counterpart, where a substitute takes its place.
 */
#include "core/text/Cp932.h"

#include <QTest>

class TestCp932 : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QString("AB 1") << QByteArray("AB 1");
        QTest::newRow("kana and kanji") << QString::fromUtf8("系統") << QByteArray("\x8C\x6E\x93\x9D");
        QTest::newRow("half-width kana") << QString::fromUtf8("ｽｸ") << QByteArray("\xBD\xB8");
        QTest::newRow("wave dash as Windows maps it") << QString::fromUtf8("～") << QByteArray("\x81\x60");
        QTest::newRow("NEC extension") << QString::fromUtf8("①") << QByteArray("\x87\x40");
        QTest::newRow("empty") << QString() << QByteArray();
        // Every byte below 0x80 is itself, backslash and tilde included (no
        // yen sign or overline): the reader takes them without the converter.
        QByteArray ascii;
        QString asciiText;
        for (int b = 0; b < 0x80; ++b) {
            ascii += char(b);
            asciiText += QChar(b);
        }
        QTest::newRow("all of ASCII") << asciiText << ascii;
        QTest::newRow("ASCII around kanji") << QString::fromUtf8("\\系~") << QByteArray("\\\x8C\x6E~");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Starts at 0, not -1, so the check below passes only if encode itself writes -1 when the
        // whole text could be encoded.
        int bad = 0;
        QCOMPARE(cp932::encode(text, &bad), bytes);
        QCOMPARE(bad, -1);
        QCOMPARE(cp932::decode(bytes), text);
    }
    void unencodableBecomesQuestionMark()
    {
        int bad = 0;
        QCOMPARE(cp932::encode(QString::fromUtf8("aé系"), &bad), QByteArray("a?\x8C\x6E"));
        // 1 is the index of é in the text. The kanji after it is still converted, so one bad
        // character does not end the encoding.
        QCOMPARE(bad, 1);
    }
    void invalidBytesDecodeToReplacement()
    {
        // 0x81 is the first byte of a pair whose second byte is absent; it must give one U+FFFD
        // rather than be dropped.
        QCOMPARE(cp932::decode(QByteArray("A\x81")), QString::fromUtf8("A\uFFFD"));
        QCOMPARE(cp932::decode(QByteArray("\xA0Z")), QString::fromUtf8("\uFFFDZ"));
    }
};

QTEST_APPLESS_MAIN(TestCp932)
#include "tst_cp932.moc"
