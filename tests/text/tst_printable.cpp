#include "core/text/Printable.h"

#include <QTest>

// Text from a file on its way to a terminal: control characters become
// escapes, everything else stays as it is.
class TestPrintable : public QObject {
    Q_OBJECT
private slots:
    void escapesControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("plain Japanese")
            << QStringLiteral("市役所前（北口）") << QStringLiteral("市役所前（北口）");
        // A backslash is not doubled, so the output cannot be turned back into the input without
        // doubt.
        QTest::newRow("backslash stays") << QStringLiteral("a\\b") << QStringLiteral("a\\b");
        QTest::newRow("colour escape") << QStringLiteral("\x1B[31mA") << QStringLiteral("\\x1B[31mA");
        QTest::newRow("title change and bell")
            << QStringLiteral("\x1B]0;owned\x07") << QStringLiteral("\\x1B]0;owned\\x07");
        QTest::newRow("line ends and tab")
            << QStringLiteral("a\r\n\tb") << QStringLiteral("a\\x0D\\x0A\\x09b");
        // The length 4 is given because fromUtf16 would otherwise stop at the NUL: a, NUL, b, DEL.
        QTest::newRow("NUL and DEL") << QString::fromUtf16(u"a\0b\x7F", 4) << QStringLiteral("a\\x00b\\x7F");
        QTest::newRow("C1 control") << QString(QChar(0x9B)) + "1m" << QStringLiteral("\\x9B1m");
        QTest::newRow("direction marks")
            << QString::fromUtf16(u"\u202Eabc\u2066\u200F") << QStringLiteral("\\u202Eabc\\u2066\\u200F");
    }
    void escapesControls()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QCOMPARE(textprint::printable(text), printed);
    }
};

QTEST_GUILESS_MAIN(TestPrintable)
#include "tst_printable.moc"
