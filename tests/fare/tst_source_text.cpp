#include "core/fare/FareCsvReader.h"
#include "core/text/SourceText.h"

#include <QTest>

using sourcetext::Encoding;

Q_DECLARE_METATYPE(sourcetext::Encoding)

class TestSourceText : public QObject {
    Q_OBJECT
private slots:
    void detectsTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Encoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("a,1\n") << Encoding::Utf8 << QStringLiteral("a,1\n");
        QTest::newRow("utf-8") << QByteArray("\xE9\xA7\x85,1") << Encoding::Utf8 << QStringLiteral("駅,1");
        QTest::newRow("utf-8 with BOM")
            << QByteArray("\xEF\xBB\xBF\xE9\xA7\x85") << Encoding::Utf8WithBom << QStringLiteral("駅");
        // 市役所前 and ソ表 as Japanese Excel saves them; the second bytes
        // 0x5C of ソ and 表 are no backslashes.
        QTest::newRow("cp932") << QByteArray("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F,\x83\x5C\x95\x5C")
                               << Encoding::Cp932 << QStringLiteral("市役所前,ソ表");
        QTest::newRow("cp932 half-width kana")
            << QByteArray("\xB1\xB2") << Encoding::Cp932 << QStringLiteral("ｱｲ");
        QTest::newRow("empty") << QByteArray() << Encoding::Utf8 << QString();
        // Only the first mark is one; a second belongs to the text.
        QTest::newRow("two BOMs") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF-") << Encoding::Utf8WithBom
                                  << QString(QChar(0xFEFF)) + QLatin1Char('-');
    }
    void detectsTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Encoding, encoding);
        QFETCH(QString, text);
        const auto decoded = sourcetext::decode(bytes);
        QVERIFY(decoded);
        QCOMPARE(decoded->encoding, encoding);
        QCOMPARE(decoded->text, text);
    }

    void refusesWhatIsNeither_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("line");
        // UTF-8 fails at the lone 0x81 lead byte of line 2 after valid
        // UTF-8; CP932 fails earlier (E9 A7 85 2C: 0x85 wants a trail byte).
        QTest::newRow("utf-8 then junk") << QByteArray("\xE9\xA7\x85,1\nab\x81") << 8 << 2;
        // Valid CP932 up to 0xFF, which no CP932 character starts; as UTF-8
        // it fails at once.
        QTest::newRow("cp932 then 0xFF") << QByteArray("\x8E\x73,1\nx\xFF") << 6 << 2;
        // A byte order mark promises UTF-8.
        QTest::newRow("BOM then cp932") << QByteArray("\xEF\xBB\xBF\x8E\x73") << 3 << 1;
        QTest::newRow("binary") << QByteArray("\x00\x01\xFE\xFF", 4) << 2 << 1;
        QTest::newRow("lead byte at the end") << QByteArray("a\n\x8E") << 2 << 2;
    }
    void refusesWhatIsNeither()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, offset);
        QFETCH(int, line);
        sourcetext::BadByte bad;
        QVERIFY(!sourcetext::decode(bytes, &bad));
        QCOMPARE(bad.offset, qint64(offset));
        QCOMPARE(bad.line, line);
        QCOMPARE(bad.byte, uchar(bytes.at(offset)));
    }

    void utf8RefusesOverlongAndSurrogates_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    }
    void utf8RefusesOverlongAndSurrogates()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(sourcetext::firstBadUtf8(bytes), qint64(0));
    }

    void stopFormReadsCp932FromASpreadsheet()
    {
        // What Japanese Excel writes: CP932, CR LF, a short row.
        const QByteArray csv = "\x8E\x73\x96\xF0\x8F\x8A\x91\x4F,1\r\n\x95\x5C\x92\xAC,2,180\r\n";
        const farecsv::ReadResult r = farecsv::read(csv);
        QVERIFY(r.errors.isEmpty());
        QCOMPARE(r.encoding, Encoding::Cp932);
        QCOMPARE(r.records.size(), 2);
        QCOMPARE(r.records.at(0).Chimei, QStringLiteral("市役所前"));
        QCOMPARE(r.nameBytes.at(1), QByteArray("\x95\x5C\x92\xAC"));
        QCOMPARE(r.records.at(1).fare(1), qint16(180));
        QCOMPARE(r.records.at(1).fare(2), qint16(0));
    }

    void badByteNamesLineAndField()
    {
        const farecsv::ReadResult r = farecsv::read("a,1\n\"x,y\",2,\xFF\n");
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.errors.at(0).line, 2);
        QCOMPARE(r.errors.at(0).column, 3);
        QVERIFY(r.errors.at(0).toString().contains("0xFF"));
        QVERIFY(r.errors.at(0).toJapanese().startsWith(QStringLiteral("2行目 3列: ")));
        QVERIFY(r.records.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestSourceText)
#include "tst_source_text.moc"
