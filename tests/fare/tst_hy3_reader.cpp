/*
 * Checks the .hy3 reader and writer by calling them directly on bytes built in memory, and on
 * files for readFile. Most inputs come from testhy3::file, which takes the count to declare and
 * the number of records really present, so the two can disagree; fareOf then gives the fare
 * expected for a record number and column. The reader reports damage through the fields of its
 * result instead of failing, and the tests pin down how those fields fit together. Only readFile
 * can fail outright, with a reason from safefile.
 */
#include "core/fare/Hy3Reader.h"
#include "core/fare/Hy3Writer.h"
#include "support/Hy3Bytes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using testhy3::fareOf;
using testhy3::int16;

namespace {

// index counts from 0 in file.records, while recordNo counts from 1 and selects the fares that
// fareOf expects. They are separate because the record's place in the list need not follow from
// its number. A mismatch returns from this helper only, and the test goes on.
void verifyRecord(const Hy3ReadResult &file, int index, const QString &name, int seiriNum, int recordNo)
{
    const FareRecord &r = file.records.at(index);
    QCOMPARE(r.Chimei, name);
    QCOMPARE(r.SeiriNum, qint16(seiriNum));
    for (int i = 1; i <= kFareColumns; ++i)
        QCOMPARE(r.fare(i), qint16(fareOf(recordNo, i)));
}

} // namespace

class TestHy3Reader : public QObject {
    Q_OBJECT
private slots:
    void readsFieldByField()
    {
        // "市役所前" in CP932, an empty name, and bytes that are no valid text.
        const QByteArray name1("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F");
        // 81 is the first half of a double-byte character with nothing after it. It decodes to
        // U+FFFD, while nameBytes keeps the raw bytes, so the name can still be written back
        // exactly.
        const QByteArray name3("A\x81");
        const QByteArray bytes = int16(3) + testhy3::record(name1, 12, 1) + testhy3::record("", -1, 2)
            + testhy3::record(name3, 0x7FFF, 3) + QByteArray("trailing bytes are never read");

        const Hy3ReadResult file = hy3::read(bytes);
        QCOMPARE(file.declaredCount, 3);
        QVERIFY(file.headerComplete);
        QVERIFY(!file.truncated);
        QVERIFY(!file.exceedsTable());
        QCOMPARE(file.completeRecords, 3);
        QCOMPARE(file.records.size(), 3);
        QCOMPARE(file.nameBytes, (QVector<QByteArray> { name1, QByteArray(), name3 }));
        verifyRecord(file, 0, QStringLiteral("市役所前"), 12, 1);
        verifyRecord(file, 1, QString(), -1, 2);
        verifyRecord(file, 2, QStringLiteral("A\uFFFD"), 0x7FFF, 3);
        // A record takes 304 bytes besides its name: 2 for the length, 2 for the ticket number and
        // 300 for the fares. With names of 8, 0 and 2 bytes this gives 924, the place where the
        // trailing bytes begin.
        QCOMPARE(file.endOffset, qint64(2 + 3 * 304 + 8 + 2));
    }

    void fareBytesAreLittleEndian()
    {
        QByteArray bytes = int16(1) + int16(1) + "X" + QByteArray("\x34\x12", 2);
        // The explicit length is needed because the literal holds zero bytes; without it the
        // QByteArray would end after FF FF. With these three fares, 147 more fill the record up to
        // 150.
        bytes += QByteArray("\xFF\xFF\x00\x80\x01\x00", 6); // -1, -32768, 1
        bytes += QByteArray(2 * 147, '\0');
        const Hy3ReadResult file = hy3::read(bytes);
        QVERIFY(!file.truncated);
        const FareRecord &r = file.records.at(0);
        QCOMPARE(r.SeiriNum, qint16(0x1234));
        QCOMPARE(r.fare(1), qint16(-1));
        QCOMPARE(r.fare(2), qint16(-32768));
        QCOMPARE(r.fare(3), qint16(1));
        QCOMPARE(r.fare(4), qint16(0));
    }

    void nameLengthIsUnsigned()
    {
        // 0x8000 bytes of name: a signed reading would make it negative.
        const QByteArray name(0x8000, 'a');
        const Hy3ReadResult file = hy3::read(int16(1) + testhy3::record(name, 4, 1));
        QVERIFY(!file.truncated);
        QCOMPARE(file.nameBytes.at(0).size(), 0x8000);
        verifyRecord(file, 0, QString(name), 4, 1);
    }

    // declared is the count in the header, present the number of records that follow it. The
    // reader makes as many records as declared, but none for a negative count and no more than its
    // cap of 302. The cap is one above the 301 of the table, enough to show that a file has too
    // many.
    void recordCounts_data()
    {
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("exceeds");
        QTest::addColumn<bool>("truncated");

        QTest::newRow("none") << 0 << 0 << 0 << false << false;
        QTest::newRow("none, records after") << 0 << 2 << 0 << false << false;
        QTest::newRow("negative") << -3 << 2 << 0 << false << false;
        QTest::newRow("lowest") << -32768 << 1 << 0 << false << false;
        QTest::newRow("one") << 1 << 1 << 1 << false << false;
        QTest::newRow("the table") << 301 << 301 << 301 << false << false;
        QTest::newRow("one beyond the table") << 302 << 302 << 302 << true << false;
        // 305 records are present, but reading stops after 302. That is the cap at work and not a
        // short file, so truncated stays false.
        QTest::newRow("highest, read up to the cap") << 32767 << 305 << 302 << true << false;
        // With 3 records present and 32767 declared, the list still gets 302 entries, of which 299
        // stay blank.
        QTest::newRow("highest, file short") << 32767 << 3 << 302 << true << true;
    }
    void recordCounts()
    {
        QFETCH(int, declared);
        QFETCH(int, present);
        QFETCH(int, records);
        QFETCH(bool, exceeds);
        QFETCH(bool, truncated);

        const Hy3ReadResult file = hy3::read(testhy3::file(declared, present));
        QCOMPARE(file.declaredCount, declared);
        QVERIFY(file.headerComplete);
        QCOMPARE(file.records.size(), records);
        QCOMPARE(file.nameBytes.size(), records);
        QCOMPARE(file.exceedsTable(), exceeds);
        QCOMPARE(file.truncated, truncated);
        QCOMPARE(file.completeRecords, std::min(present, records));
        for (int k = 1; k <= std::min(present, records); ++k)
            verifyRecord(file, k - 1, QStringLiteral("S%1").arg(k), k, k);
        // Records the file did not reach are still in the list with default values, so callers
        // must look at completeRecords to know which ones were read.
        for (int k = present + 1; k <= records; ++k)
            QCOMPARE(file.records.at(k - 1), FareRecord());
    }

    void capCanBeRaised()
    {
        // The second argument replaces the default cap of 302; 400 records fit under 1000, so none
        // are dropped.
        const Hy3ReadResult file = hy3::read(testhy3::file(400, 400), 1000);
        QCOMPARE(file.records.size(), 400);
        QVERIFY(!file.truncated);
        verifyRecord(file, 399, QStringLiteral("S400"), 400, 400);
    }

    void shortHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("\x05", 1);
    }
    void shortHeader()
    {
        QFETCH(QByteArray, bytes);
        const Hy3ReadResult file = hy3::read(bytes);
        // A missing count reads as 0, the same as a real count of 0. headerComplete is what tells
        // the two apart.
        QVERIFY(!file.headerComplete);
        QCOMPARE(file.declaredCount, 0);
        QVERIFY(file.records.isEmpty());
    }

    void truncated_data()
    {
        QTest::addColumn<int>("cut"); // bytes kept of a 3-record file with names "S1".."S3"
        QTest::addColumn<int>("complete");
        QTest::addColumn<bool>("between");
        QTest::addColumn<QString>("partialName");
        QTest::addColumn<int>("partialSeiriNum");
        QTest::addColumn<int>("partialFares"); // fares read of the record cut off

        // A cut is written as 2 bytes for the count, whole records of 306, and the bytes kept of
        // the next one. A field counts only when it is complete. For example, 2 + 6 + 2 * 40 + 1
        // keeps the name, the ticket number, 40 fares and half of fare 41, so 40 fares are
        // expected.
        const int rec = 304 + 2; // each record: 2-byte name "Sk"
        QTest::newRow("after the count") << 2 << 0 << true << QString() << 0 << 0;
        QTest::newRow("inside a name length") << 3 << 0 << false << QString() << 0 << 0;
        QTest::newRow("inside a name") << 2 + 3 << 0 << false << QString() << 0 << 0;
        QTest::newRow("after a name") << 2 + 4 << 0 << false << QStringLiteral("S1") << 0 << 0;
        QTest::newRow("inside the ticket number") << 2 + 5 << 0 << false << QStringLiteral("S1") << 0 << 0;
        QTest::newRow("inside the fares")
            << 2 + 6 + 2 * 40 + 1 << 0 << false << QStringLiteral("S1") << 1 << 40;
        // Only one byte is missing, but it belongs to fare 150, so 149 fares are left and the
        // record does not count as complete.
        QTest::newRow("one fare short") << 2 + rec - 1 << 0 << false << QStringLiteral("S1") << 1 << 149;
        QTest::newRow("between records") << 2 + rec << 1 << true << QString() << 0 << 0;
        // The 7 bytes are length, name, ticket number and the first half of fare 1, so ticket 3 is
        // known and no fare is.
        QTest::newRow("inside record 3") << 2 + 2 * rec + 7 << 2 << false << QStringLiteral("S3") << 3 << 0;
    }
    void truncated()
    {
        QFETCH(int, cut);
        QFETCH(int, complete);
        QFETCH(bool, between);
        QFETCH(QString, partialName);
        QFETCH(int, partialSeiriNum);
        QFETCH(int, partialFares);

        // The file reader takes its bytes as the records ask for them; it
        // must see the same as the reader of a whole buffer.
        const QByteArray bytes = testhy3::file(3, 3).left(cut);
        QTemporaryDir dir;
        const QString path = dir.filePath("cut.hy3");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        // Must come after close(), which flushes what QFile still holds in its buffer.
        const auto fromFile = hy3::readFile(path);
        QVERIFY(fromFile);
        for (const Hy3ReadResult &file : { hy3::read(bytes), *fromFile }) {
            QCOMPARE(file.declaredCount, 3);
            QVERIFY(file.truncated);
            QCOMPARE(file.completeRecords, complete);
            QCOMPARE(file.endsBetweenRecords, between);
            // The end is where the bytes ran out, even in the middle of a field whose value was
            // dropped.
            QCOMPARE(file.endOffset, qint64(cut));
            QCOMPARE(file.records.size(), 3);
            for (int k = 1; k <= complete; ++k)
                verifyRecord(file, k - 1, QStringLiteral("S%1").arg(k), k, k);
            // complete is at most 2 and the list has 3 entries, so this is the first record not
            // fully read. When the cut falls between records it is simply blank.
            const FareRecord &partial = file.records.at(complete);
            QCOMPARE(partial.Chimei, partialName);
            QCOMPARE(partial.SeiriNum, qint16(partialSeiriNum));
            for (int i = 1; i <= kFareColumns; ++i)
                QCOMPARE(partial.fare(i), qint16(i <= partialFares ? fareOf(complete + 1, i) : 0));
            for (int k = complete + 2; k <= 3; ++k)
                QCOMPARE(file.records.at(k - 1), FareRecord());
        }
    }

    void neverReadsOutsideTheBuffer()
    {
        // Cut and scrambled files: whatever the counts say, the reader keeps
        // to the bytes it has (run under AddressSanitizer to see a stray read).
        QRandomGenerator random(20240611);
        const QByteArray whole = testhy3::file(5, 5);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = whole.left(int(random.bounded(whole.size() + 1)));
            const int flips = int(random.bounded(6));
            // The empty check comes first because bounded needs a range above zero. Overwritten
            // bytes can hit the count or a name length, which then promises more than the file
            // holds.
            for (int f = 0; f < flips && !bytes.isEmpty(); ++f)
                bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
            // Copy into a buffer of exactly that size, so any byte beyond is
            // outside the allocation.
            const QByteArray exact(bytes.constData(), bytes.size());
            const Hy3ReadResult file = hy3::read(exact);
            // These rules hold for any input, even a header cut short: the end lies within the
            // data, the list stays under the cap, each record has its raw name, and a reader that
            // reports truncation has used up all bytes.
            QVERIFY(file.endOffset <= exact.size());
            QVERIFY(file.records.size() <= hy3::kDefaultRecordCap);
            QCOMPARE(file.records.size(), file.nameBytes.size());
            QVERIFY(file.completeRecords <= file.records.size());
            QVERIFY(!file.truncated || file.endOffset == exact.size());
        }
    }

    void readFileFailures()
    {
        QTemporaryDir dir;
        const auto missing = hy3::readFile(dir.filePath("missing.hy3"));
        QVERIFY(!missing);
        QCOMPARE(missing.error().failure, safefile::Failure::Missing);
        const auto folder = hy3::readFile(dir.path());
        QVERIFY(!folder);
        QCOMPARE(folder.error().failure, safefile::Failure::NotAFile);
        // No byte beyond what the largest table could take is worth reading.
        const QString huge = dir.filePath("huge.hy3");
        QFile out(huge);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // resize fills the file with zeros, so no content has to be written. One byte above the
        // limit must be refused on size alone.
        QVERIFY(out.resize(hy3::maxBytesFor(hy3::kDefaultRecordCap) + 1));
        out.close();
        const auto tooLarge = hy3::readFile(huge);
        QVERIFY(!tooLarge);
        QCOMPARE(tooLarge.error().failure, safefile::Failure::TooLarge);
        // Exactly at the limit the file is accepted. Its zeros read as a count of 0 followed by
        // bytes that are ignored.
        QVERIFY(QFile::resize(huge, hy3::maxBytesFor(hy3::kDefaultRecordCap)));
        QVERIFY(hy3::readFile(huge).ok());
    }

    void readFileReadsTheWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("12.hy3");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(testhy3::file(2, 2));
        out.close();
        const auto file = hy3::readFile(path);
        QVERIFY(file);
        QCOMPARE(file->records.size(), 2);
        // Checks the last record, since reading only the first part of the file would leave it
        // blank.
        verifyRecord(*file, 1, QStringLiteral("S2"), 2, 2);
    }

    // The second argument of write gives raw name bytes by record index. It has one entry here, so
    // the first record uses ED 40 and ignores Chimei, and the second has its Chimei encoded in
    // code page 932, where 駅 is 89 77.
    void writerLaysOutFields()
    {
        FareRecord a;
        a.Chimei = QStringLiteral("ignored: raw bytes given");
        a.SeiriNum = -2;
        a.Fare[0] = 0x0102;
        a.Fare[149] = -1;
        FareRecord b;
        b.Chimei = QStringLiteral("駅");
        b.SeiriNum = 300;

        const QByteArray bytes = hy3::write({ a, b }, { QByteArray("\xED\x40", 2) });
        QByteArray expected = QByteArray("\x02\x00", 2);
        // Numbers are stored low byte first: -2 becomes FE FF, 0x0102 becomes 02 01, and below
        // 300, or 0x012C, becomes 2C 01. Fare[0] and Fare[149] are the first and last of the 150
        // fares, with 148 zeros between them.
        expected += QByteArray("\x02\x00\xED\x40", 4) + QByteArray("\xFE\xFF", 2) + QByteArray("\x02\x01", 2);
        expected += QByteArray(2 * 148, '\0') + QByteArray("\xFF\xFF", 2);
        expected += QByteArray("\x02\x00\x89\x77", 4) + QByteArray("\x2C\x01", 2) + QByteArray(300, '\0');
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    // The length 2 is given because the expected bytes are zeros, which would otherwise end the
    // literal at once.
    void writerOfNothingIsTheCountOnly() { QCOMPARE(hy3::write({}), QByteArray("\x00\x00", 2)); }
};

// Reader and writer run inside this process and need no event loop, so no application object is
// created.
QTEST_APPLESS_MAIN(TestHy3Reader)
#include "tst_hy3_reader.moc"
