/*
 * Checks character tables, spelling conversion, text normalising and the user's reading list by
 * comparing their results with fixed expectations. Table-driven slots take their rows from the
 * function of the same name ending in _data, and the remaining slots build their own input. The
 * reading list is tested in two ways: through files written to a temporary folder and loaded from
 * there, and through entries added directly in memory. Lookups run on normalized text, so the
 * positions and lengths expected there count characters after normalising, not in the raw string.
 * The slots share no state, and files go into a temporary folder made anew for each run of a slot.
 */
#include "announce/speech/KanjiTables.h"
#include "announce/speech/ReadingDictionary.h"
#include "announce/speech/ReadingText.h"
#include "announce/speech/Romaji.h"
#include "core/files/SafeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The parts of reading that need no engine: the generated kanji tables,
// romaji and the user's reading list.
class TestReadingRules : public QObject {
    Q_OBJECT
private slots:
    void commonForms_data()
    {
        QTest::addColumn<QString>("kanji");
        QTest::addColumn<QString>("common");
        QTest::newRow("髙 (semantic variant)") << QString::fromUtf8("髙") << QString::fromUtf8("高");
        // Lists 埼, 崎 and others; only 崎 is marked as the same character.
        QTest::newRow("﨑 (the :Z variant)") << QString::fromUtf8("﨑") << QString::fromUtf8("崎");
        QTest::newRow("黑 (one candidate)") << QString::fromUtf8("黑") << QString::fromUtf8("黒");
        // A compatibility ideograph is its unified character.
        QTest::newRow("神 (compatibility variant)") << QString::fromUtf8("\uFA19") << QString::fromUtf8("神");
        // Its only variant 塢 is read otherwise: kept.
        QTest::newRow("隝 (readings differ)") << QString::fromUtf8("隝") << QString::fromUtf8("隝");
        // Extension kanji without a common form stay.
        QTest::newRow("鄧 (none)") << QString::fromUtf8("鄧") << QString::fromUtf8("鄧");
        QTest::newRow("高 (already common)") << QString::fromUtf8("高") << QString::fromUtf8("高");
    }
    void commonForms()
    {
        QFETCH(QString, kanji);
        QFETCH(QString, common);
        // toUcs4 gives whole code points, so a kanji outside the basic plane would not be cut into
        // surrogates. A row's strings must not be empty, since the first code point is taken
        // unchecked.
        const char32_t c = kanji.toUcs4().at(0);
        const char32_t expected = common.toUcs4().at(0);
        QCOMPARE(uint(kanjitables::commonForm(c)), uint(expected));
    }

    // Every extension kanji in the rows 89-92 and 115-119 of code page 932
    // either has its common form or stays; none becomes another extension
    // kanji.
    void commonFormsAreOrdinaryKanji()
    {
        // The range runs from the first unified ideograph through the compatibility ideographs and
        // takes in what lies between, so commonForm must return any character it has no entry for
        // unchanged.
        int mapped = 0;
        for (char32_t c = 0x4E00; c <= 0xFAFF; ++c) {
            const char32_t to = kanjitables::commonForm(c);
            if (to == c)
                continue;
            ++mapped;
            // Mapping a second time must change nothing: if A became B and B became C, text
            // normalized once would still hold a form that the table replaces.
            QCOMPARE(uint(kanjitables::commonForm(to)), uint(to));
        }
        // Without a lower bound, an empty table would pass, as the loop would skip each character.
        QVERIFY2(mapped >= 50, qPrintable(QString::number(mapped)));
    }

    void unihanReadings_data()
    {
        QTest::addColumn<QString>("kanji");
        QTest::addColumn<QString>("romaji"); // empty: none
        QTest::newRow("埖: kun") << QString::fromUtf8("埖") << "GOMI";
        QTest::newRow("崎: first kun") << QString::fromUtf8("崎") << "SAKI";
        QTest::newRow("鄧: on only") << QString::fromUtf8("鄧") << "TOU";
        // Not in code page 932, so never in a file: no entry.
        QTest::newRow("龘: outside code page 932") << QString::fromUtf8("龘") << QString();
    }
    void unihanReadings()
    {
        QFETCH(QString, kanji);
        QFETCH(QString, romaji);
        // A missing entry may come back as a null pointer or as an empty string: fromLatin1 turns
        // both into a string that compares equal to the row's QString().
        const char *reading = kanjitables::romajiReading(kanji.toUcs4().at(0));
        QCOMPARE(QString::fromLatin1(reading), romaji);
    }

    void romajiToKatakana_data()
    {
        QTest::addColumn<QString>("romaji");
        QTest::addColumn<QString>("katakana");
        QTest::newRow("plain") << "GOMI" << QString::fromUtf8("ゴミ");
        // The long vowel keeps its written U, コウ, and does not become a length mark, コー.
        QTest::newRow("long vowel as spelled") << "KOU" << QString::fromUtf8("コウ");
        QTest::newRow("hepburn") << "SHICHIJOU" << QString::fromUtf8("シチジョウ");
        QTest::newRow("kunrei") << "HUKAI" << QString::fromUtf8("フカイ");
        QTest::newRow("contracted") << "KYUURYOU" << QString::fromUtf8("キュウリョウ");
        // Of two Ns the first closes its syllable and the second opens the next: SE-N-NI-N-JI-N
        // gives センニンジン.
        QTest::newRow("n before n") << "CHOUSENNINJIN" << QString::fromUtf8("チョウセンニンジン");
        QTest::newRow("n before consonant") << "HANNOKI" << QString::fromUtf8("ハンノキ");
        // The first K of the pair becomes the small ッ and the second begins カ.
        QTest::newRow("double consonant") << "HAKKA" << QString::fromUtf8("ハッカ");
        // Hepburn doubles CH as TCH, so the T has to become ッ although the letter after it is a
        // different one.
        QTest::newRow("tch") << "MATCHA" << QString::fromUtf8("マッチャ");
        QTest::newRow("wo") << "ATAMAWOAGERU" << QString::fromUtf8("アタマヲアゲル");
        // Spelling that cannot be converted yields an empty string, not a partial result.
        QTest::newRow("not romaji") << "KXQ" << QString();
    }
    void romajiToKatakana()
    {
        QFETCH(QString, romaji);
        QFETCH(QString, katakana);
        QCOMPARE(romaji::toKatakana(romaji), katakana);
    }

    void normalizedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("extension kanji")
            << QString::fromUtf8("髙島屋と﨑") << QString::fromUtf8("高島屋と崎");
        QTest::newRow("latin and digits widened") << "JR 12" << QString::fromUtf8("ＪＲ １２");
        // The comma between 1 and 0 belongs to the number and is widened with it; the one followed
        // by a blank separates two numbers and stays as it was.
        QTest::newRow("grouping comma") << "1,000, 2" << QString::fromUtf8("１，０００, ２");
        // Half-width ﾊ and its voicing mark are two characters that join into one バ, so the text
        // shrinks from four characters to three.
        QTest::newRow("half-width katakana") << QString::fromUtf8("ﾊﾞｽ停") << QString::fromUtf8("バス停");
    }
    void normalizedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(readingtext::normalized(text), normalized);
    }

    void readingList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("problems"); // what each message must hold, in order
        QTest::newRow("no file") << QString() << QByteArray() << 0 << QStringList();
        QTest::newRow("plain, both scripts")
            << "readings.csv" << QString::fromUtf8("若葉橋,わかばばし\n大橋西詰,オオハシニシヅメ\n").toUtf8()
            << 2 << QStringList();
        // What editors write: a byte order mark, CR LF, blanks, comments,
        // blank lines, no last line end.
        QTest::newRow("byte order mark, CR LF, comments")
            << "Readings.CSV"
            << QByteArray("\xEF\xBB\xBF# 表記,よみ\r\n\r\n 若葉橋 , わかばばし \r\n大橋西詰,おおはしにしづめ")
            << 2 << QStringList();
        QTest::newRow("bad lines left out")
            << "readings.csv"
            << QString::fromUtf8("若葉橋,わかばばし\n北浜口\n桜台,sakuradai\n,さくら\n上ノ原,かみ,のはら\n")
                   .toUtf8()
            << 1
            << QStringList { QString::fromUtf8("2 行目"), QString::fromUtf8("3 行目: よみ「sakuradai」"),
                   QString::fromUtf8("4 行目: 表記"), QString::fromUtf8("5 行目") };
        // One invalid sequence rejects the file as a whole, with a single message instead of one
        // for each line.
        QTest::newRow("not UTF-8") << "readings.csv" << QByteArray("\x8E\xE1\x97\x74\x8B\xB4,wakaba\n") << 0
                                   << QStringList { QString::fromUtf8("UTF-8 ではない") };
        // One byte over the limit. Filled with '#', the content is just a comment, so the size
        // alone can cause the message.
        QByteArray large(int(ReadingDictionary::kMaxBytes) + 1, '#');
        QTest::newRow("too large") << "readings.csv" << large << 0
                                   << QStringList { QString::fromUtf8("大きすぎます") };
        // A spelling the reader sees as nothing at all is no spelling.
        QTest::newRow("spelling only a byte order mark")
            << "readings.csv"
            << QByteArray("\xE8\x8B\xA5\xE8\x91\x89\xE6\xA9\x8B,\xE3\x82\x8F\xE3\x81\x8B\xE3\x81\xB0\n"
                          "\xEF\xBB\xBF,\xE3\x81\x95\n\xEF\xBB\xBF\n")
            << 1 << QStringList { QString::fromUtf8("2 行目: 表記"), QString::fromUtf8("3 行目") };
        // Many bad lines: the first few named, then how many there were.
        QByteArray many = QString::fromUtf8("若葉橋,わかばばし\n").toUtf8();
        for (int i = 0; i < 50000; ++i)
            many += "x\n";
        QStringList firstFew;
        for (int line = 2; line < 2 + ReadingDictionary::kMaxLinesNamed; ++line)
            firstFew << QStringLiteral("%1 行目").arg(line);
        QTest::newRow("50,000 bad lines")
            << "readings.csv" << many << 1 << firstFew + QStringList { QString::fromUtf8("全部で 50000 行") };
        // What is no file in the list's place is said, as a device is.
        QTest::newRow("folder") << "dir:readings.csv" << QByteArray() << 0
                                << QStringList { QString::fromUtf8("フォルダです") };
        // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain
        // open would hang the loader.
        QTest::newRow("FIFO") << "fifo:Readings.csv" << QByteArray() << 0
                              << QStringList { QString::fromUtf8("名前付きパイプです") };
        QTest::newRow("link loop") << "loop:readings.csv" << QByteArray() << 0
                                   << QStringList { QString::fromUtf8("循環") };
        // The device never reaches an end of file, so reading until the end would not return.
        QTest::newRow("/dev/zero via a link")
            << "zero:readings.csv" << QByteArray() << 0 << QStringList { QString::fromUtf8("デバイスです") };
    }
    void readingList()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, entries);
        QFETCH(QStringList, problems);
        QTemporaryDir dir;
        // A prefix before the colon picks what is put in the list's place: "dir:readings.csv"
        // gives the kind "dir" and the name "readings.csv". Without a colon the kind is empty and
        // an ordinary file is written; an empty name creates nothing.
        const QString kind = name.section(':', 0, -2);
        const QByteArray path = QFile::encodeName(dir.filePath(name.section(':', -1)));
        if (kind == "dir")
            QVERIFY(QDir().mkdir(QFile::decodeName(path)));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        else if (kind == "loop")
            QCOMPARE(::symlink(path.constData(), path.constData()), 0);
        else if (kind == "zero")
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        else if (!name.isEmpty())
            QVERIFY(safefile::writeFile(dir.filePath(name), content).ok());
        QStringList found;
        QElapsedTimer clock;
        clock.start();
        const ReadingDictionary readings = ReadingDictionary::load(dir.path() + '/', &found);
        QVERIFY2(clock.elapsed() < 10000, "the list held the loader");
        QCOMPARE(readings.size(), entries);
        QCOMPARE(found.size(), problems.size());
        for (int i = 0; i < problems.size(); ++i) {
            // The comparison is case-sensitive, so the message must hold the lower-case name even
            // when the file is called Readings.csv, as in the FIFO row.
            QVERIFY2(found[i].contains(QString::fromUtf8("readings.csv")), qPrintable(found[i]));
            QVERIFY2(found[i].contains(problems[i]), qPrintable(found[i]));
        }
    }

    void readingListMatchesLongestFirst()
    {
        ReadingDictionary readings;
        QVERIFY(readings.add(QString::fromUtf8("大橋"), QString::fromUtf8("おおはし")));
        QVERIFY(readings.add(QString::fromUtf8("大橋西詰"), QString::fromUtf8("おおはしにしづめ")));
        QVERIFY(readings.add(QString::fromUtf8("髙島屋"), QString::fromUtf8("たかしまや")));
        // The kanji 桜 in the reading makes add refuse the entry, and the count below stays at 3.
        QVERIFY(!readings.add(QString::fromUtf8("桜台"), QString::fromUtf8("桜だい")));
        QCOMPARE(readings.size(), 3);
        QString reading;
        // Positions in this text: 大橋西詰 starts at 2, the second 大橋 at 7 and 高島屋 at 10.
        const QString text = readingtext::normalized(QString::fromUtf8("次は大橋西詰、大橋、高島屋"));
        // Both 大橋 and 大橋西詰 fit here; the result is the length of the longer, 4. Readings were
        // added in hiragana and come back in katakana.
        QCOMPARE(readings.longestMatch(text, 2, &reading), 4);
        QCOMPARE(reading, QString::fromUtf8("オオハシニシヅメ"));
        QCOMPARE(readings.longestMatch(text, 7, &reading), 2);
        QCOMPARE(reading, QString::fromUtf8("オオハシ"));
        // Spelled with the extension kanji, found in its common form.
        QCOMPARE(readings.longestMatch(text, 10, &reading), 3);
        QCOMPARE(reading, QString::fromUtf8("タカシマヤ"));
        // No entry starts with 次, and 0 says so.
        QCOMPARE(readings.longestMatch(text, 0, &reading), 0);
        // A later entry of the same spelling replaces the earlier.
        QVERIFY(readings.add(QString::fromUtf8("大橋"), QString::fromUtf8("おおばし")));
        QCOMPARE(readings.size(), 3);
        QCOMPARE(readings.longestMatch(text, 7, &reading), 2);
        QCOMPARE(reading, QString::fromUtf8("オオバシ"));
    }

    // A list up to its size limit, every spelling on one first character,
    // loads whole and every entry is found, the longest first.
    void longListLoadsWhole()
    {
        QTemporaryDir dir;
        QByteArray list;
        int count = 0;
        // The margin of 64 bytes is more than one line takes, so the last line added cannot push
        // the file over the limit.
        while (list.size() < ReadingDictionary::kMaxBytes - 64) {
            list += QStringLiteral("駅%1,えき\n").arg(count).toUtf8();
            ++count;
        }
        // Guards the size of the test itself: a smaller kMaxBytes would leave the list too short
        // to show slow loading.
        QVERIFY(count > 50000);
        QVERIFY(safefile::writeFile(dir.filePath("readings.csv"), list).ok());
        QStringList found;
        QElapsedTimer clock;
        clock.start();
        const ReadingDictionary readings = ReadingDictionary::load(dir.path() + '/', &found);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(found, QStringList());
        // The number in each spelling makes it unique, so no entry replaces another and the sizes
        // must agree.
        QCOMPARE(readings.size(), count);
        QString reading;
        const QString text = readingtext::normalized(QStringLiteral("駅%1号").arg(count - 1));
        // The match covers 駅 and all the digits, leaving just 号, hence the text's length less one.
        // The list has ASCII digits and the text widened ones, so spellings must be normalized
        // too.
        QCOMPARE(readings.longestMatch(text, 0, &reading), int(text.size()) - 1);
        QCOMPARE(reading, QString::fromUtf8("エキ"));
        // 駅1 and 駅12 and 駅123 are all entries: the longest wins.
        const QString shorter = readingtext::normalized(QStringLiteral("駅123。"));
        // 駅 and three digits make 4; the full stop after them is not part of the match.
        QCOMPARE(readings.longestMatch(shorter, 0, &reading), 4);
    }
};

// Runs the slots without creating an application object, so nothing tested here may depend on one
// or on its event loop.
QTEST_APPLESS_MAIN(TestReadingRules)
#include "tst_readingrules.moc"
