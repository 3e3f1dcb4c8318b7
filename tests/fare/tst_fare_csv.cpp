/*
 * Checks the stop form of a fare CSV, where a line holds a name, a ticket number and up to 150
 * fares in fixed columns, so column 2 + n is the fare for ticket n. The main concern is that names
 * survive byte for byte: the reader returns the raw name bytes in nameBytes beside the records,
 * the writer takes them back as its second argument, and bytes that Unicode text would change are
 * written as escapes. Further tests cover the looser forms the reader accepts, its error messages
 * and the limits of its ranges. Cells as spreadsheets format them must read the same here, in the
 * chart form and in a paste.
 */
#include "core/editor/PastedRange.h"
#include "core/fare/FareChart.h"
#include "core/fare/FareCsvReader.h"
#include "core/fare/FareCsvWriter.h"
#include "core/fare/Hy3Reader.h"
#include "core/fare/Hy3Writer.h"
#include "core/fare/NameEscape.h"
#include "support/Hy3Bytes.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// A stop line with the given name field, ticket number 7, Fare(1) = 180,
// Fare(2) = -1, Fare(150) = 3 and zeros between.
QByteArray line(const QByteArray &nameField)
{
    // The name goes in as it stands; a caller that needs quotes or escapes writes them itself.
    QByteArray out = nameField + ",7,180,-1";
    // Fares 3 to 149 are 147 zeros. With name, ticket number, the first two fares and the last one
    // they make the full 152 fields, so one more is already an error.
    for (int i = 3; i < 150; ++i)
        out += ",0";
    return out + ",3\n";
}

// `field` as a CSV line holds it: quoted when it has a comma or a quote.
QByteArray csvQuoted(const QByteArray &field)
{
    // For example 1,040 becomes "1,040" in quotes, while 170 stays bare.
    if (!field.contains(',') && !field.contains('"'))
        return field;
    return '"' + QByteArray(field).replace("\"", "\"\"") + '"';
}

// A well-formed line whose field `column` (1-based) is replaced.
QByteArray lineWith(int column, const QByteArray &field)
{
    // The line feed is cut off first, or it would stay on field 152 and be lost or doubled when
    // that field is replaced. Splitting at commas works because this name has none.
    QList<QByteArray> fields = line("名").chopped(1).split(',');
    fields[column - 1] = field;
    return fields.join(',') + '\n';
}

} // namespace

class TestFareCsv : public QObject {
    Q_OBJECT
private slots:
    void writesOneLinePerStop()
    {
        FareRecord r;
        r.Chimei = QStringLiteral("駅前（北口）");
        r.SeiriNum = 7;
        r.Fare[0] = 180;
        r.Fare[1] = -1;
        r.Fare[149] = 3;
        // A default record still gives a full line: empty name, ticket number 0 and 150 zeros. The
        // stop form writes zeros out, where the chart form leaves the cell empty.
        FareRecord empty;
        const QByteArray csv = farecsv::write({ r, empty });
        QByteArray expected = line("駅前（北口）");
        expected += ",0";
        for (int i = 0; i < 150; ++i)
            expected += ",0";
        expected += '\n';
        QCOMPARE(csv, expected);
    }

    // Raw name bytes and the CSV field they must become. The rows run in both directions, as
    // escapesNames() reads the field back and expects the same bytes.
    void escapesNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("field");

        QTest::newRow("plain") << QByteArray("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F")
                               << QStringLiteral("市役所前");
        QTest::newRow("half-width") << QByteArray("JR\xB4\xB7") << QStringLiteral("JRｴｷ");
        // A backslash starts an escape, so one that belongs to the name is doubled.
        QTest::newRow("backslash") << QByteArray("a\\b") << QStringLiteral("a\\\\b");
        QTest::newRow("comma is quoted") << QByteArray("a,b") << QStringLiteral("\"a,b\"");
        QTest::newRow("quote is doubled") << QByteArray("\"q\"") << QStringLiteral("\"\"\"q\"\"\"");
        // Written as an escape rather than as a raw line feed inside quotes, so a stop stays on
        // one line.
        QTest::newRow("line feed") << QByteArray("a\nb") << QStringLiteral("a\\x0Ab");
        // Bytes that decode to a character but would not be encoded back to the same bytes are
        // escaped one by one. The pair in the next row is written as its character, since it does
        // come back unchanged.
        QTest::newRow("IBM duplicate by NEC") << QByteArray("\xED\x40") << QStringLiteral("\\xED\\x40");
        QTest::newRow("IBM original stays") << QByteArray("\xFA\x5C") << QStringLiteral("纊");
        QTest::newRow("NEC duplicate of a JIS sign")
            << QByteArray("\x87\x90") << QStringLiteral("\\x87\\x90");
        QTest::newRow("lone lead byte at the end") << QByteArray("A\x81") << QStringLiteral("A\\x81");
        // The blank after the lead byte is escaped along with it, and plain text goes on at the Z.
        QTest::newRow("lead byte with a bad trail")
            << QByteArray("\x81\x20Z") << QStringLiteral("\\x81\\x20Z");
        QTest::newRow("undefined single byte") << QByteArray("\xA0\xFF") << QStringLiteral("\\xA0\\xFF");
        QTest::newRow("user-defined area") << QByteArray("\xF0\x40") << QString(QChar(0xE000));
    }
    void escapesNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, field);

        FareRecord r;
        // The record's own name is empty; the bytes given as second argument are what appears in
        // the field.
        const QByteArray csv = farecsv::write({ r }, { bytes });
        // The name field ends where ticket number 0 and the first fare 0 begin. Cutting at the
        // first comma would split the name that contains one.
        QCOMPARE(QString::fromUtf8(csv.left(csv.indexOf(",0,0,"))), field);

        const farecsv::ReadResult back = farecsv::read(csv);
        QCOMPARE(back.errors.size(), 0);
        QCOMPARE(back.nameBytes, QVector<QByteArray> { bytes });
    }

    void hy3RoundTripsByteForByte()
    {
        // Names that a trip through Unicode alone would change, and fields at
        // the ends of their range.
        QByteArray bytes = testhy3::int16(4);
        // Ticket number at the lower end of 16 bits, and a name that ends in a backslash, which
        // must not swallow the comma after it.
        bytes += testhy3::record("\xED\x40\x8E\x73\\", -32768, 1);
        bytes += testhy3::record("", 0, 2);
        // Upper end of the ticket number, with quotes, a comma, a line break and bytes that form
        // no character all in one name.
        bytes += testhy3::record("\"A\",\x81\x20\x0D\x0A\xFF", 32767, 3);
        bytes += testhy3::record("\x89\x77\x91\x4F\x81\x69\x96\x6B\x8C\xFB\x81\x6A", 5, 4);
        // The raw bytes have to go along with the records; from the Unicode names alone the first
        // and third name could not be restored.
        const QByteArray csv = farecsv::write(hy3::read(bytes).records, hy3::read(bytes).nameBytes);
        const farecsv::ReadResult back = farecsv::read(csv);
        QCOMPARE(back.errors.size(), 0);
        // Compared as hex, so that a failure prints readable bytes.
        QCOMPARE(hy3::write(back.records, back.nameBytes).toHex(), bytes.toHex());
        // Besides the raw bytes the reader fills in the decoded name.
        QCOMPARE(back.records.at(3).Chimei, QStringLiteral("駅前（北口）"));
    }

    void anyNameBytesSurvive()
    {
        // A fixed seed gives the same names on every run, so a failure can be repeated.
        QRandomGenerator random(932);
        for (int batch = 0; batch < 5; ++batch) {
            QVector<FareRecord> records(kFareRows);
            QVector<QByteArray> names;
            for (int i = 0; i < records.size(); ++i) {
                QByteArray name;
                // Lengths run from 0 to 11, so empty names are among them.
                const int length = int(random.bounded(12));
                for (int b = 0; b < length; ++b)
                    name += char(random.bounded(256));
                names << name;
            }
            // Names are matched to records by index, one for each of the kFareRows records.
            const farecsv::ReadResult back = farecsv::read(farecsv::write(records, names));
            QCOMPARE(back.errors.size(), 0);
            QCOMPARE(back.nameBytes, names);
        }
    }

    void scrambledTextIsRefusedOrReadWhole()
    {
        // Whatever the reader makes of a damaged source, it either reports a
        // fault or gives stops that write back to the same text.
        QRandomGenerator random(152);
        // Comma appears three times to be drawn more often, as a changed comma shifts the fields.
        // The other characters are ones with a meaning to the reader, and single bytes that can
        // break up a character.
        const QByteArray alphabet("0123456789-+,,,\\x\"\n\r a\x81\x40\xE9");
        // The second name is quoted, escaped and holds a comma, so damage can strike any of the
        // three.
        const QByteArray good = line("駅") + line("\"\\xED\\x40,\"");
        for (int round = 0; round < 500; ++round) {
            QByteArray csv = good;
            // Up to three bytes change: a place may be drawn twice, or a byte replaced by itself.
            // The length stays the same.
            for (int f = 0; f < 3; ++f)
                csv[int(random.bounded(csv.size()))] = alphabet.at(int(random.bounded(alphabet.size())));
            const farecsv::ReadResult r = farecsv::read(csv);
            // Holds for a failed read too: the two lists stay in step, one name for each record.
            QCOMPARE(r.records.size(), r.nameBytes.size());
            if (!r.errors.isEmpty())
                continue;
            // The values are compared and not the text, since a number with a plus sign or a
            // needless pair of quotes reads well but need not be written that way again.
            const farecsv::ReadResult again = farecsv::read(farecsv::write(r.records, r.nameBytes));
            QCOMPARE(again.errors.size(), 0);
            QCOMPARE(again.nameBytes, r.nameBytes);
            QCOMPARE(again.records, r.records);
        }
    }

    // Variants of the line made by line() or lineWith(). The names differ, but ticket number and
    // fares must come out the same in each row.
    void readsTolerantForms_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QByteArray>("name");

        // The mark is dropped; kept, it would become part of the first name.
        QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + line("駅") << QByteArray("\x89\x77");
        QTest::newRow("CR LF") << line("駅").replace("\n", "\r\n") << QByteArray("\x89\x77");
        // Blank lines are skipped before and after the stop and do not count as stops.
        QTest::newRow("blank lines") << "\n\r\n" + line("駅") + "\n" << QByteArray("\x89\x77");
        QTest::newRow("no final line feed") << line("駅").chopped(1) << QByteArray("\x89\x77");
        QTest::newRow("lower-case hex") << line("\\xed\\x40") << QByteArray("\xED\x40");
        // The quotes are taken off first and the escape is resolved after that, so the doubled
        // backslash does not protect the closing quote.
        QTest::newRow("quoted name with escape") << line("\"a,\\\\\"") << QByteArray("a,\\");
        // Blanks are dropped around a number, as two rows below, but belong to a name.
        QTest::newRow("blanks kept in names") << line(" a ") << QByteArray(" a ");
        QTest::newRow("quoted ticket number") << lineWith(2, "\"7\"") << QByteArray("\x96\xBC");
        QTest::newRow("blanks and plus sign") << lineWith(2, " +7 ") << QByteArray("\x96\xBC");
        // All commas become tabs and then the one in the name is put back. With tabs as separators
        // it needs no quotes; in a comma file it would split the name.
        QTest::newRow("tab-separated, comma in a name")
            << line("a,b").replace(',', '\t').replace("a\tb", "a,b") << QByteArray("a,b");
        QTest::newRow("tab-separated, quoted name")
            << line("\"q\"\"r\"").replace(',', '\t') << QByteArray("q\"r");
    }
    void readsTolerantForms()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QByteArray, name);
        const farecsv::ReadResult r = farecsv::read(csv);
        QCOMPARE(r.errors.size(), 0);
        QCOMPARE(r.nameBytes, QVector<QByteArray> { name });
        QCOMPARE(r.records.size(), 1);
        QCOMPARE(r.records.at(0).SeiriNum, qint16(7));
        QCOMPARE(r.records.at(0).fare(1), qint16(180));
        QCOMPARE(r.records.at(0).fare(2), qint16(-1));
        // Fare 150 is the last field, so it is right only if no separator before it was lost or
        // added.
        QCOMPARE(r.records.at(0).fare(150), qint16(3));
    }

    // A cell as spreadsheet programs write formatted figures reads the same
    // in the stop form, the chart form and a paste into the editor.
    void formattedCellsReadAlike_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("fare"); // 99999: no fare
        // Outside the 16-bit range, so it cannot be mistaken for a real fare.
        constexpr int none = 99999;
        QTest::newRow("plain") << "170" << 170;
        QTest::newRow("#,##0") << "1,040" << 1040;
        QTest::newRow("two groups") << "12,345" << 12345;
        // Read as a currency sign in a fare cell; in a name the same character starts an escape.
        QTest::newRow("backslash as yen (code page 932)") << "\\170" << 170;
        QTest::newRow("yen sign") << "¥170" << 170;
        QTest::newRow("full-width yen sign") << "￥170" << 170;
        QTest::newRow("yen and grouping") << "¥1,040" << 1040;
        QTest::newRow("円 after") << "170円" << 170;
        QTest::newRow("full-width digits") << "２００" << 200;
        QTest::newRow("full-width digits and 円") << "２００円" << 200;
        QTest::newRow("minus one") << "-1" << -1;
        QTest::newRow("negative currency") << "-¥170" << -170;
        QTest::newRow("blanks around") << " 170 " << 170;
        // A comma must be followed by groups of three digits, and in the next row the group before
        // the first comma is too long with four.
        QTest::newRow("misplaced comma") << "1,04" << none;
        QTest::newRow("comma after four digits") << "1040,000" << none;
        QTest::newRow("fraction") << "1.5" << none;
        QTest::newRow("yen alone") << "¥" << none;
        QTest::newRow("text") << "abc" << none;
        // The grouping is right, but 40000 is above 32767, so the value is refused and not
        // wrapped.
        QTest::newRow("beyond 16 bits") << "40,000" << none;
    }
    void formattedCellsReadAlike()
    {
        QFETCH(QString, cell);
        QFETCH(int, fare);
        const bool reads = fare != 99999;
        // Only the CSV forms need quotes, to keep the comma of 1,040 inside its cell. The paste
        // gets the cell as it is.
        const QByteArray quoted = csvQuoted(cell.toUtf8());

        const farecsv::ReadResult stops = farecsv::read("A,1\nB,2," + quoted + "\n");
        QCOMPARE(stops.errors.isEmpty(), reads);
        // The same text suits both forms: stop 1 issues ticket 1, so the fare under stop 1 is also
        // the fare in column 1.
        const farechart::ReadResult chart = farechart::read("A,1\nB,2," + quoted + "\n");
        QCOMPARE(chart.errors.isEmpty(), reads);
        const auto pasted = pastedrange::fares({ { cell } });
        QCOMPARE(bool(pasted), reads);
        // A refused cell leaves nothing to compare, and pasted holds no value to dereference.
        if (!reads)
            return;
        QCOMPARE(stops.records.at(1).fare(1), qint16(fare));
        QCOMPARE(chart.records.at(1).fare(1), qint16(fare));
        QCOMPARE(pasted->at(0).at(0), std::optional<qint16>(qint16(fare)));
    }

    // An empty fare cell is no fare in the stop form as in the chart form.
    void emptyFareCellsAreNoFare()
    {
        const farecsv::ReadResult r = farecsv::read("A,1\nB,2,,180\nC,3, ,,\n");
        QCOMPARE(r.errors.size(), 0);
        QCOMPARE(r.records.size(), 3);
        // The empty cell keeps its place: the 180 after it is the fare for ticket 2 and does not
        // move up. In the chart form this line would fail, as stop 2 has one earlier stop there.
        QCOMPARE(r.records.at(1).fare(1), qint16(0));
        QCOMPARE(r.records.at(1).fare(2), qint16(180));
        // A cell with nothing but a blank counts as empty too.
        QCOMPARE(r.records.at(2).fare(1), qint16(0));
    }

    // Good lines in front of some faults show that the line number is counted and not fixed at 1.
    // Character positions inside a name count from 1 as well.
    void errorsNameLineAndColumn_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");

        const QByteArray ok = line("駅");
        QTest::newRow("no CP932 form")
            << ok + line("caf\xC3\xA9")
            << "line 2, column 1: character 4: \"é\" (U+00E9) has no code page 932 form";
        QTest::newRow("bad escape") << line("a\\q")
                                    << "line 1, column 1: character 2: bad escape \"\\q\" (write "
                                       "\\\\ or \\xNN)";
        // The field ends after one hex digit; the comma that follows is not taken as the second.
        QTest::newRow("short hex escape") << line("a\\x4")
                                          << "line 1, column 1: character 2: bad escape \"\\x4\" "
                                             "(write \\\\ or \\xNN)";
        // Column 5 is the third fare. 32768 is one above the largest value that fits.
        QTest::newRow("fare beyond 16 bits")
            << ok + ok + lineWith(5, "32768") << "line 3, column 5: 32768 is outside -32768..32767";
        QTest::newRow("ticket number below 16 bits")
            << lineWith(2, "-32769") << "line 1, column 2: -32769 is outside -32768..32767";
        // Too large even for 64 bits, yet reported as out of range and not as something other than
        // a number.
        QTest::newRow("huge number") << lineWith(152, "99999999999999999999")
                                     << "line 1, column 152: 99999999999999999999 is outside -32768..32767";
        QTest::newRow("not a number")
            << lineWith(40, "1.5") << "line 1, column 40: \"1.5\" is not a whole number";
        QTest::newRow("sign alone") << lineWith(3, "-") << "line 1, column 3: \"-\" is not a whole number";
        // An empty ticket number is an error here, while the chart form takes the stop's position
        // for it.
        QTest::newRow("empty ticket number")
            << lineWith(2, "") << "line 1, column 2: empty; a whole number is needed";
        QTest::newRow("too many fields")
            << ok.chopped(1) + ",0\n"
            << "line 1, column 153: 153 fields; a stop has 152: name, ticket number "
               "and 150 fares";
        // The line has one field, so the fault is put at column 2, the first one missing.
        QTest::newRow("name only") << QByteArray(
            "市役所前\n") << "line 1, column 2: 1 fields; a stop needs at least its name and ticket number";
        // The literal is split so that the b is not read as a further hex digit of the \x01.
        QTest::newRow("control character in a name")
            << line("a\x01"
                    "b")
            << "line 1, column 1: character 2 is a control character (U+0001); write \\x01 if it "
               "belongs in the name";
        // A tab inside quotes does not turn the line into a tab-separated one; it is reported as
        // part of the name.
        QTest::newRow("tab in a name") << line("\"a\tb\"")
                                       << "line 1, column 1: character 2 is a control character "
                                          "(U+0009); write \\x09 if it belongs in the name";
        QTest::newRow("header row") << "停留所名,整理券番号,運賃1,運賃2\n" + line("駅")
                                    << "line 1: looks like a header (titles, not a stop); a fare CSV has "
                                       "none: delete the line";
        QTest::newRow("quote not closed")
            << line("\"abc") << "line 1, column 1: the quoted field is not closed";
        QTest::newRow("text after quote")
            << line("\"a\"b") << "line 1, column 1: text after the closing quote";
        QTest::newRow("neither UTF-8 nor CP932") << ok + lineWith(1, "\xE9\x81")
                                                 << "line 2, column 1: byte 1 of the line (0xE9) is neither "
                                                    "UTF-8 nor code page 932; save the file "
                                                    "as UTF-8 or Shift-JIS text";
        QByteArray many;
        for (int i = 0; i < 302; ++i)
            many += ok;
        QTest::newRow("more than 301 stops") << many << "line 302: more than 301 stops";
        // 0x10000 is 65536, one byte more than fits.
        QTest::newRow("name too long") << line(QByteArray(0x10000, 'a'))
                                       << "line 1, column 1: the name takes 65536 bytes; at most 65535 fit";
    }
    void errorsNameLineAndColumn()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const farecsv::ReadResult r = farecsv::read(csv);
        // One error per row: a fault in one field must not bring on complaints about the fields
        // after it.
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.errors.at(0).toString(), error);
    }

    void reportsEveryFault()
    {
        const QByteArray csv = lineWith(3, "x") + line("駅") + lineWith(1, "\\z") + lineWith(150, "1e3");
        const farecsv::ReadResult r = farecsv::read(csv);
        QCOMPARE(r.errors.size(), 3);
        QCOMPARE(r.errors.at(0).line, 1);
        QCOMPARE(r.errors.at(0).column, 3);
        QCOMPARE(r.errors.at(1).line, 3);
        QCOMPARE(r.errors.at(1).column, 1);
        QCOMPARE(r.errors.at(2).line, 4);
        QCOMPARE(r.errors.at(2).column, 150);
    }

    // The upper limit itself; the row with 302 stops in the error data is the first size refused.
    void exactly301StopsAreAccepted()
    {
        QByteArray csv;
        for (int i = 0; i < 301; ++i)
            csv += line("駅");
        const farecsv::ReadResult r = farecsv::read(csv);
        QCOMPARE(r.errors.size(), 0);
        QCOMPARE(r.records.size(), 301);
    }

    void unescapeTellsWhere()
    {
        nameescape::Failure failure;
        QVERIFY(!nameescape::unescape(QStringLiteral("ab\\"), &failure));
        // Positions count from 1, so the backslash with nothing after it is character 3.
        QCOMPARE(failure.position, 3);
        // Hex escape and doubled backslash in a row give the two bytes A and \. The failure
        // argument may be left out.
        QCOMPARE(nameescape::unescape(QStringLiteral("\\x41\\\\")), std::optional<QByteArray>("A\\"));
    }
};

QTEST_APPLESS_MAIN(TestFareCsv)
#include "tst_fare_csv.moc"
