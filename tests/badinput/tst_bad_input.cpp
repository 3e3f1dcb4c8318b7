// Bad input through the real programs: for every reader of outside input
// and every kind of bad input, what the program says (or that it says
// nothing), and that nothing it must not touch has changed. Every run has
// a time limit: an input that hangs a program fails its row.

#include "core/settings/SettingsFile.h"
#include "support/Hy3Bytes.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using testsupport::ProgramRun;
using testsupport::runProgram;

namespace {

const QString kSimulator = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");
const QString kFareTool = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze-fare");
const QString kEditor = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze-editor");
const QString kSamples = QStringLiteral(MICHIKAZE_SAMPLES_DIR);
const QString kGoodCsv = QStringLiteral(MICHIKAZE_FIXTURES "/fare/two_stops.csv");
// User id for the rows with an unreadable file when the test itself is root. Root reads a file of
// mode 0 all the same, so those rows need a program run by somebody without that right.
constexpr int kNobody = 65534;
// Milliseconds for one run. A program that blocks on a FIFO or reads /dev/zero without end fails
// its own row after 30 seconds, and the rows after it still get their turn.
constexpr int kTimeoutMs = 30000;
// 100 << 20 is 104,857,600 bytes, written as a hundred chunks of 1 MiB in initTestCase().
constexpr qint64 kGarbageBytes = qint64(100) << 20;

// The POSIX calls here (lstat, mkfifo, symlink, chmod, link, mknod) take bytes, so a QString path
// has to be put into the file system's encoding first.
QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Makes the file, or empties one that is there, and counts a short write as failure. The callers
// wrap it in QVERIFY, so a row does not go on with half an input.
bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What stands at a path, without following a link: its type and, for a
// regular file, its size and (unless huge) its bytes.
struct Snapshot {
    // The S_IFMT bits alone, such as S_IFLNK or S_IFIFO; 0 means that nothing stands at the path.
    mode_t type = 0;
    mode_t mode = 0;
    // Stays -1 for everything but a regular file, which keeps an empty file (0) apart from a
    // folder or a FIFO.
    qint64 size = -1;
    QByteArray bytes;
    // Two snapshots of a path where nothing stands are equal, so a check passes when the path was
    // absent before the run and is still absent after it.
    bool operator==(const Snapshot &o) const
    {
        return type == o.type && mode == o.mode && size == o.size && bytes == o.bytes;
    }
};

// Uses lstat, so a link is described as a link: a loop gives no error here, and a program that
// replaced the link with a regular file would show up as a changed type. What a link points to
// needs a snapshot of its own.
Snapshot snapshot(const QString &path)
{
    Snapshot s;
    struct stat st { };
    // A missing path gives the default snapshot with type 0; it is not an error of the test.
    if (::lstat(nativePath(path).constData(), &st) != 0)
        return s;
    s.type = st.st_mode & S_IFMT;
    // The permission bits with set-user-id, set-group-id and sticky, so a program that changes a
    // read-only file's mode to get at it is noticed even if the bytes stay the same.
    s.mode = st.st_mode & 07777;
    // Only regular files are opened. Opening a FIFO for reading would block the test itself, as
    // nobody writes to it, and a device such as /dev/zero has no end.
    if (S_ISREG(st.st_mode)) {
        s.size = st.st_size;
        QFile file(path);
        // Below 1,048,576 bytes the contents are compared too. The 100 MB garbage is compared by
        // type, mode and size, which spares reading it twice in each row that uses it.
        if (s.size < (1 << 20) && file.open(QIODevice::ReadOnly))
            s.bytes = file.readAll();
    }
    return s;
}

// QDir::System is needed for FIFOs, device nodes and links that lead nowhere, which Qt otherwise
// leaves out, and Hidden for names with a leading dot. The list comes sorted by name, so two lists
// can be compared directly.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A fare file of two stops whose names carry terminal commands: a colour,
// a title change, a bell, a C1 control and a turn of the text's direction.
QByteArray hy3WithEscapes()
{
    // The layout is the plain one, a 16-bit record count and then the records, so the names are
    // the one thing out of the ordinary. The check and dump rows have to read this file to the end
    // and print both names.
    return testhy3::int16(2) + testhy3::record("\x1B[31mA\x1B]0;owned\x07", 1, 1)
        + testhy3::record("B\x7F\x0D\x0A\x9B", 2, 2);
}

// Bytes a program's text output must not hold: every control character but
// the line feed (and the carriage return of a CR LF).
bool hasControlBytes(const QByteArray &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const unsigned char c = uchar(text.at(i));
        // A CR passes only with an LF right after it. A lone CR falls through to the next test and
        // counts as a control byte, since it would let later text overwrite the line on a
        // terminal.
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n'))
            continue;
        // The tab (0x09) is below 0x20 as well and so counts as a control character; only DEL
        // (0x7F) lies outside that range.
        if (c < 0x20 || c == 0x7F)
            return true;
        // C1 controls in UTF-8 (U+0080..U+009F) and the direction marks U+202A..U+202E, U+2066..U+2069.
        if (c == 0xC2 && i + 1 < text.size() && uchar(text.at(i + 1)) >= 0x80
            && uchar(text.at(i + 1)) <= 0x9F)
            return true;
        // The direction marks take three bytes in UTF-8: U+202E is E2 80 AE and falls in the first
        // range, U+2066 is E2 81 A6 and falls in the second. The length test keeps the look-ahead
        // inside the text.
        if (c == 0xE2 && i + 2 < text.size()) {
            const unsigned char b = uchar(text.at(i + 1)), d = uchar(text.at(i + 2));
            if ((b == 0x80 && d >= 0xAA && d <= 0xAE) || (b == 0x81 && d >= 0xA6 && d <= 0xA9))
                return true;
        }
    }
    return false;
}

// A fare file of two stops whose names are no valid code page 932.
QByteArray hy3WithBadNames()
{
    // 0x82 and 0x81 are lead bytes that want a fitting second byte, and 0xFF starts no character
    // in that code page. The count and the record layout stay right, so the rows show that bad
    // text alone neither stops a program nor makes it complain.
    return testhy3::int16(2) + testhy3::record("\x82", 1, 1) + testhy3::record("\xFF\xFE\x81", 2, 2);
}

QByteArray settingsWithBadText()
{
    // Starts from a well-formed file made by the program's own serializer and damages one text in
    // place. "AB" takes two bytes and is overwritten by two bytes, so the stored length and all
    // that follows it still fit; with a different length the file would fail for another reason
    // than its text.
    SettingsRecords records;
    records.folders.tapeFolder = QStringLiteral("AB");
    QByteArray bytes = SettingsFile::serialize(records).bytes;
    // The second text follows the first (empty) one: length at 2, bytes at 4.
    bytes[4] = '\x82';
    bytes[5] = '\xFF';
    return bytes;
}

// Gives the texts of the message boxes that a headless run lists in its --state output. A missing
// "messages" entry yields an empty list, which looks the same as silence, so the caller first
// makes sure that it has a state at all.
QStringList messagesOf(const QJsonObject &state)
{
    QStringList texts;
    for (const QJsonValue &m : state.value(QStringLiteral("messages")).toArray())
        texts << m.toObject().value(QStringLiteral("text")).toString();
    return texts;
}

} // namespace

// One table-driven test. initTestCase() makes the two costly files once, badInput_data() lists the
// rows, and badInput() runs for each row: it puts the bad thing at the path the reader will use,
// takes snapshots, runs the real program, and checks the exit code, what was said, and that the
// folder is as it was. A new reader needs rows, a branch for its command line and, unless "input"
// will do as the file name, a branch for its path.
class TestBadInput : public QObject {
    Q_OBJECT

    QTemporaryDir shared_;
    QString garbage_; // 100 MB, linked into the rows that need it
    QString settings_; // settings the simulator rows start from

private slots:
    // Qt Test calls this before the first row and runs no row if it fails, so the rows can rely on
    // both shared files.
    void initTestCase()
    {
        QVERIFY(QFile::exists(kSimulator) && QFile::exists(kFareTool));
        QVERIFY(shared_.isValid());
        // The record count 0 first: the fare tool must see that it has to
        // read nothing more and stop there.
        garbage_ = shared_.filePath("garbage");
        QFile file(garbage_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The fixed seed gives the same garbage in each run of the test, so a failure can be
        // repeated.
        QRandomGenerator random(14);
        // Left uninitialized because the loop fills the whole chunk before each write.
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (qint64 done = 0; done < kGarbageBytes; done += chunk.size()) {
            // fillRange counts 32-bit words, not bytes: 1,048,576 / 4 = 262,144 words fill the
            // chunk exactly.
            random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
            if (done == 0)
                chunk[0] = chunk[1] = 0;
            QCOMPARE(file.write(chunk), chunk.size());
        }
        // Closing writes out what is still buffered; the rows link to this file by name and need
        // its full size on disk.
        file.close();
        settings_ = shared_.filePath("start.in4");
        // The simulator writes the starting settings itself. The file none.in4 does not exist, so
        // what is saved is the state of a start without settings, in the format this build reads.
        const ProgramRun saved = runProgram(
            kSimulator, { "--settings", shared_.filePath("none.in4"), "--save-settings", settings_ });
        QVERIFY2(saved.finished && saved.exitCode == 0, saved.err.constData());
    }

    // Each row pairs a reader with a kind of bad input. The columns are fetched by name in
    // badInput(), so a renamed or retyped column has to be changed in both places.
    void badInput_data()
    {
        QTest::addColumn<QString>("reader");
        // badInput() turns the kind into what stands at the input path. A kind without a branch
        // there would leave the path empty and quietly test a missing file instead.
        QTest::addColumn<QString>(
            "kind"); // file, folder, fifo, zero, loop, unreadable, garbage, device, linkfifo
        QTest::addColumn<QByteArray>("bytes"); // for file and unreadable
        // The simulator's reading rows expect 0, because a bad file costs it that file and not the
        // run. The fare tool expects 1 where it cannot do its work, and all rows for outputs
        // expect 1.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // a part of it; empty: nothing is said
        // -1 switches the check off. 0 is a real expectation: no announcement was loaded.
        QTest::addColumn<int>("tapeCount"); // announcement rows: the items loaded

        // A good file. In the unreadable rows the permission is therefore the one thing wrong, and
        // its size serves the "right size, all 0xFF" rows, where a check of the size alone would
        // find no fault.
        const QByteArray twoStops = testhy3::file(2, 2);
        const QByteArray ff(64, '\xFF');
        // Adds one row for each entry and names it "reader: name". A reader may be given in
        // several calls, as the dump is, as long as the names differ.
        const auto rows
            = [](const char *reader,
                  const QList<std::tuple<const char *, const char *, QByteArray, int, QString, int>> &list) {
                  // The values go in by position, so their order has to follow the addColumn calls
                  // above.
                  for (const auto &[name, kind, bytes, exitCode, message, tapeCount] : list)
                      QTest::addRow("%s: %s", reader, name)
                          << QString::fromUtf8(reader) << QString::fromUtf8(kind) << bytes << exitCode
                          << message << tapeCount;
              };
        // These texts are shared by the simulator, the fare tool and the editor rows: the same
        // obstacle has to be described in the same words whichever program meets it. Only a part
        // of the output has to match.
        const QString folder = QStringLiteral("ファイルではありません（フォルダです）");
        const QString fifo = QStringLiteral("ファイルではありません（名前付きパイプです）");
        const QString device = QStringLiteral("ファイルではありません（デバイスです）");
        const QString loop = QStringLiteral("シンボリックリンクが循環しているか、多すぎます");
        const QString denied = QStringLiteral("アクセスが拒否されました");
        const QString large = QStringLiteral("ファイルが大きすぎます");

        // The simulator's リセット with the route's fare file.
        rows("fare file",
            {
                { "empty file", "file", QByteArray(), 0, QStringLiteral("データの数が0(未登録)"), -1 },
                { "folder", "folder", {}, 0, folder, -1 },
                { "FIFO", "fifo", {}, 0, fifo, -1 },
                { "/dev/zero via a link", "zero", {}, 0, device, -1 },
                { "link loop", "loop", {}, 0, loop, -1 },
                { "unreadable", "unreadable", twoStops, 0, denied, -1 },
                { "100 MB of garbage", "garbage", {}, 0, large, -1 },
                { "invalid code page 932", "file", hy3WithBadNames(), 0, QString(), -1 },
                { "right size, all 0xFF", "file", QByteArray(twoStops.size(), '\xFF'), 0,
                    QStringLiteral("指定した区間はデータの数よりも多いです"), -1 },
            });
        // The announcement file of the same route: a failure is silent, the
        // tape stays without items.
        rows("announcement file",
            {
                { "empty file", "file", QByteArray(), 0, QString(), 0 },
                { "folder", "folder", {}, 0, QString(), 0 },
                { "FIFO", "fifo", {}, 0, QString(), 0 },
                { "/dev/zero via a link", "zero", {}, 0, QString(), 0 },
                { "link loop", "loop", {}, 0, QString(), 0 },
                { "unreadable", "unreadable", "A,0,0\r\n", 0, QString(), 0 },
                { "100 MB of garbage", "garbage", {}, 0, QString(), 0 },
                { "invalid code page 932", "file", "\"\x82\xFF\x81\",0,0\r\n", 0, QString(), 1 },
                { "all 0xFF", "file", ff, 0, QString(), 1 },
            });
        // Loading goes on with exit code 0 and reports a code: 62 for contents that do not make a
        // settings file, 75 for what is no regular file or is far too large, 70 for a missing
        // permission. The unreadable row and the code page row hold the same bytes, so the 70
        // comes from the mode alone.
        rows("settings file",
            {
                { "empty file", "file", QByteArray(), 0, QStringLiteral("エラー Code:62"), -1 },
                { "folder", "folder", {}, 0, QStringLiteral("エラー Code:75"), -1 },
                { "FIFO", "fifo", {}, 0, QStringLiteral("エラー Code:75"), -1 },
                { "/dev/zero via a link", "zero", {}, 0, QStringLiteral("エラー Code:75"), -1 },
                { "link loop", "loop", {}, 0, QStringLiteral("エラー Code:75"), -1 },
                { "unreadable", "unreadable", settingsWithBadText(), 0, QStringLiteral("エラー Code:70"),
                    -1 },
                { "100 MB of garbage", "garbage", {}, 0, QStringLiteral("エラー Code:75"), -1 },
                { "invalid code page 932", "file", settingsWithBadText(), 0, QString(), -1 },
                { "right size, all 0xFF", "file", QByteArray(384, '\xFF'), 0,
                    QStringLiteral("エラー Code:62"), -1 },
            });
        // The side file only ever adds exact texts: anything wrong with it
        // costs them and nothing else.
        rows("settings side file",
            {
                { "empty file", "file", QByteArray(), 0, QString(), -1 },
                { "folder", "folder", {}, 0, QString(), -1 },
                { "FIFO", "fifo", {}, 0, QString(), -1 },
                { "/dev/zero via a link", "zero", {}, 0, QString(), -1 },
                { "link loop", "loop", {}, 0, QString(), -1 },
                { "unreadable", "unreadable", "{}", 0, QString(), -1 },
                { "100 MB of garbage", "garbage", {}, 0, QString(), -1 },
                { "invalid UTF-8", "file", "{\"Text2(0)\":\"\xFF\xFE\"}", 0, QString(), -1 },
                { "all 0xFF", "file", ff, 0, QString(), -1 },
            });
        // Faults in the contents are a remark with exit code 0; a path that cannot be read as a
        // file is a failure with 1. The count is a signed 16-bit number: FF FF reads as -1, and
        // the garbage starts with 00 00, so its count is 0 and the size does not matter here.
        rows("michikaze-fare dump",
            {
                { "empty file", "file", QByteArray(), 0, QStringLiteral("file ends inside its record count"),
                    -1 },
                { "folder", "folder", {}, 1, folder, -1 },
                { "FIFO", "fifo", {}, 1, fifo, -1 },
                { "/dev/zero via a link", "zero", {}, 1, device, -1 },
                { "link loop", "loop", {}, 1, loop, -1 },
                { "unreadable", "unreadable", twoStops, 1, denied, -1 },
                { "100 MB of garbage", "garbage", {}, 0, QStringLiteral("record count is 0"), -1 },
                { "invalid code page 932", "file", hy3WithBadNames(), 0, QString(), -1 },
                { "right size, all 0xFF", "file", QByteArray(twoStops.size(), '\xFF'), 0,
                    QStringLiteral("record count is -1"), -1 },
            });
        // Here the input is a table, and each fault has to end with code 1 and without an out.hy3,
        // which the comparison of the folder's entries would show. The unreadable line and the
        // wrongly encoded one both have 152 fields (2 + 150 and 1 + 151), so the number of fields
        // is not what sets them apart.
        rows("michikaze-fare build",
            {
                { "empty file", "file", QByteArray(), 1, QStringLiteral("no stops"), -1 },
                { "folder", "folder", {}, 1, folder, -1 },
                { "FIFO", "fifo", {}, 1, fifo, -1 },
                { "/dev/zero via a link", "zero", {}, 1, device, -1 },
                { "link loop", "loop", {}, 1, loop, -1 },
                { "unreadable", "unreadable", "A,1" + QByteArray(",0").repeated(150) + "\n", 1, denied, -1 },
                { "100 MB of garbage", "garbage", {}, 1, QStringLiteral("nothing written"), -1 },
                { "neither UTF-8 nor code page 932", "file",
                    "\xFF\xFE" + QByteArray(",0").repeated(151) + "\n", 1,
                    QStringLiteral("neither UTF-8 nor code page 932"), -1 },
                { "all 0xFF", "file", ff, 1, QStringLiteral("neither UTF-8 nor code page 932"), -1 },
            });
        // A feed as a .zip; a folder is a feed too, here one without files.
        rows("michikaze-fare gtfs",
            {
                { "empty file", "file", QByteArray(), 1, QStringLiteral("empty zip archive"), -1 },
                { "folder", "folder", {}, 1, QStringLiteral("has no routes.txt"), -1 },
                { "FIFO", "fifo", {}, 1, fifo, -1 },
                { "/dev/zero via a link", "zero", {}, 1, device, -1 },
                { "link loop", "loop", {}, 1, loop, -1 },
                { "unreadable", "unreadable", "PK\x05\x06" + QByteArray(18, '\0'), 1, denied, -1 },
                { "100 MB of garbage", "garbage", {}, 1, QStringLiteral("not a readable zip archive"), -1 },
                { "all 0xFF", "file", ff, 1, QStringLiteral("not a readable zip archive"), -1 },
            });
        // Outputs: a special file in the way is refused and left as it is.
        // The IC fares of the route, shown alternately: what is there but
        // cannot be used is said once; the cash fares stay.
        const QString ic = QStringLiteral("IC運賃のデータ（12ic.hy3）：");
        // The expected text starts with the name of the IC file, because the fare file 12.hy3
        // beside it is a good one and must not be blamed. The cut-off row keeps the record count
        // but loses the end of the records, and checks the prefix alone.
        rows("IC fare file",
            {
                { "folder", "folder", {}, 0, ic + folder, -1 },
                { "FIFO", "fifo", {}, 0, ic + fifo, -1 },
                { "/dev/zero via a link", "zero", {}, 0, ic + device, -1 },
                { "link loop", "loop", {}, 0, ic + loop, -1 },
                { "unreadable", "unreadable", twoStops, 0, ic + denied, -1 },
                { "100 MB of garbage", "garbage", {}, 0, ic + large, -1 },
                { "cut off inside its records", "file", twoStops.left(200), 0, ic, -1 },
            });
        // The reading list beside the announcement files: its faults go to
        // the tooltip and the state, no message box.
        QByteArray manyBad = "\xE8\x8B\xA5,\xE3\x82\x8F\n";
        // Each line "x" has no comma and so no reading. The line before the loop is a good one,
        // which is why the expected total is 50,000 and not 50,001.
        for (int i = 0; i < 50000; ++i)
            manyBad += "x\n";
        rows("reading list",
            {
                { "folder", "folder", {}, 0, folder, -1 },
                { "FIFO", "fifo", {}, 0, fifo, -1 },
                { "/dev/zero via a link", "zero", {}, 0, device, -1 },
                { "link loop", "loop", {}, 0, loop, -1 },
                { "unreadable", "unreadable", "a,あ\n", 0, denied, -1 },
                { "100 MB of garbage", "garbage", {}, 0, large, -1 },
                { "not UTF-8", "file", ff, 0, QStringLiteral("UTF-8 ではない"), -1 },
                { "spelling only a byte order mark", "file", "\xEF\xBB\xBF\n\xEF\xBB\xBF,\xE3\x81\x82\n", 0,
                    QStringLiteral("2 行目: 表記がありません"), -1 },
                { "50,000 bad lines", "file", manyBad, 0, QStringLiteral("全部で 50000 行"), -1 },
            });
        // A picture of the ticket plug-in: whatever it is, the ticket is
        // drawn without it, at once and without a word.
        rows("plug-in picture",
            {
                { "folder", "folder", {}, 0, QString(), -1 },
                { "FIFO", "fifo", {}, 0, QString(), -1 },
                { "/dev/zero via a link", "zero", {}, 0, QString(), -1 },
                { "link loop", "loop", {}, 0, QString(), -1 },
                { "100 MB of garbage", "garbage", {}, 0, QString(), -1 },
                { "SVG reaching out", "file",
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                    "width=\"8\" height=\"8\"><image width=\"8\" height=\"8\" "
                    "xlink:href=\"/dev/zero\"/></svg>",
                    0, QString(), -1 },
                { "link to a picture outside", "outside", {}, 0, QString(), -1 },
            });
        // A file's text reaches the terminal only as printable text.
        rows("michikaze-fare check",
            {
                { "terminal escapes in stop names", "file", hy3WithEscapes(), 0, QStringLiteral("\\x1B[31mA"),
                    -1 },
            });
        // The names go to standard output, and standard error has to stay empty. What this row is
        // about is tested by hasControlBytes(), which badInput() applies to both streams of the
        // tools.
        rows("michikaze-fare dump",
            {
                { "terminal escapes in stop names", "file", hy3WithEscapes(), 0, QString(), -1 },
            });
        // Outputs: a special file in the way is refused and left as it is,
        // and so is a file the user made read-only ("readonly": mode 0444).
        const QList<std::tuple<const char *, const char *, QByteArray, int, QString, int>> outputs {
            { "folder", "folder", {}, 1, folder, -1 },
            { "FIFO", "fifo", {}, 1, fifo, -1 },
            { "device node", "device", {}, 1, device, -1 },
            { "link to a FIFO", "linkfifo", {}, 1, fifo, -1 },
            { "link loop", "loop", {}, 1, loop, -1 },
            { "read-only file", "readonly", "old", 1, denied, -1 },
            { "link to a read-only file", "linkreadonly", "old", 1, denied, -1 },
        };
        // The same list serves five commands, so all of them have to refuse alike. The word "old"
        // is what the snapshot must still find in the read-only files after the run.
        rows("michikaze-fare build -o", outputs);
        rows("michikaze-fare chart -o", outputs);
        rows("michikaze --render", outputs);
        rows("michikaze --record", outputs);
        rows("michikaze-editor --screenshot", outputs);
        // A PNG sequence whose sound track cannot be written leaves no frame.
        rows("michikaze --record frames",
            {
                { "sound track on a FIFO", "fifo", {}, 1, fifo, -1 },
                { "sound track read-only", "readonly", "old", 1, denied, -1 },
            });
        // A list of its own, since saving settings reports by code and not by the shared texts.
        // Unlike loading, a failed save ends with exit code 1.
        rows("michikaze --save-settings",
            {
                { "folder", "folder", {}, 1, QStringLiteral("エラー Code:75"), -1 },
                { "FIFO", "fifo", {}, 1, QStringLiteral("エラー Code:75"), -1 },
                { "device node", "device", {}, 1, QStringLiteral("エラー Code:75"), -1 },
                { "link to a FIFO", "linkfifo", {}, 1, QStringLiteral("エラー Code:75"), -1 },
                { "link loop", "loop", {}, 1, QStringLiteral("エラー Code:75"), -1 },
                { "read-only file", "readonly", "old", 1, QStringLiteral("エラー Code:70"), -1 },
                { "link to a read-only file", "linkreadonly", "old", 1, QStringLiteral("エラー Code:70"),
                    -1 },
            });
    }

    void badInput()
    {
        QFETCH(QString, reader);
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(int, tapeCount);

        // A fresh folder for each row, removed when the function is left, also by a failed check
        // or a skip. The comparison of entries relies on it holding nothing from other rows.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Another user running the program must reach the files.
        QVERIFY(QFile::setPermissions(
            dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
        const QString d = dir.path() + QLatin1Char('/');

        // Where the input goes, and the settings a simulator run starts from.
        QString input;
        // Each row gets its own copy, so a program that wrongly rewrites its settings fails this
        // row and does not spoil the next.
        QString settings = d + "start.in4";
        QVERIFY(QFile::copy(settings_, settings));
        if (reader == "fare file")
            input = d + "12.hy3";
        else if (reader == "IC fare file") {
            // The cash fares have to be good, or the simulator would have a second thing to report
            // and the check for exactly one message would fail.
            QVERIFY(QFile::copy(kSamples + "/12.hy3", d + "12.hy3"));
            input = d + "12ic.hy3";
        } else if (reader == "reading list")
            input = d + "readings.csv";
        else if (reader == "plug-in picture") {
            // A ticket with a single element, a picture whose file is named "input". The bad thing
            // is put beside the ticket under that name.
            QVERIFY(put(d + "t.4SP",
                "{\"format\": \"michikaze-ticket\", \"version\": 1, \"info\": {\"PrevWidth\": 120, "
                "\"PrevHeight\": 60}, \"elements\": [{\"type\": \"picture\", \"x\": 0, \"y\": 0, \"w\": 60, "
                "\"h\": 60, \"file\": \"input\"}]}"));
            input = d + "input";
        } else if (reader == "announcement file")
            input = d + "12tp.csv";
        else if (reader == "settings file")
            input = settings = d + "m.in4";
        else if (reader == "settings side file") {
            // The folder name "é" has no place in code page 932, so this save has to write the
            // side file with the exact text. That gives an m.in4 that really has a use for its
            // side file.
            const ProgramRun saved = runProgram(kSimulator,
                { "--settings", d + "none.in4", "--fare-dir", d + "é", "--save-settings", d + "m.in4" });
            QVERIFY(saved.finished && saved.exitCode == 0);
            // Fails if the save made no side file, which proves the set-up. The path must also be
            // free for the bad one: symlink, mkfifo and mkdir refuse a name that is taken.
            QVERIFY(QFile::remove(d + "m.in4.utf8"));
            settings = d + "m.in4";
            input = d + "m.in4.utf8";
        } else if (reader == "michikaze --record") {
            input = d + "input.mp4";
        } else if (reader == "michikaze --record frames") {
            // The command line names only the pattern of the frames; the path blocked here is one
            // the program derives from it.
            input = d + "frame.wav"; // the sound track of frame%05d.png
        } else if (reader == "michikaze-fare chart -o") {
            input = d + "input.png";
        } else if (reader == "michikaze-editor --screenshot") {
            input = d + "input.png";
        } else {
            input = d + "input";
        }

        const QByteArray native = nativePath(input);
        int asUser = 0;
        if (kind == "file") {
            QVERIFY(put(input, bytes));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(input));
        } else if (kind == "fifo") {
            // Nobody opens the other end, so a program that simply opens the FIFO would hang until
            // the time limit. It has to find out the type without waiting.
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        } else if (kind == "zero") {
            // A read from /dev/zero does not end, so reading "the whole file" would fill the
            // memory or run into the time limit.
            QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
        } else if (kind == "loop") {
            // The link names itself as its target, so following it ends in the system's error for
            // too many links.
            QCOMPARE(::symlink(native.constData(), native.constData()), 0);
        } else if (kind == "linkfifo") {
            QCOMPARE(::mkfifo(nativePath(d + "fifo").constData(), 0644), 0);
            // The target is relative and is looked up in the folder of the link, where the FIFO
            // was just made.
            QCOMPARE(::symlink("fifo", native.constData()), 0);
        } else if (kind == "device") {
            // A node of our own for /dev/full, which the test may lose safely.
            if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
                QSKIP("making a device node needs root");
        } else if (kind == "outside") {
            QCOMPARE(
                ::symlink(nativePath(kSamples + "/ticket-plain.4SP").constData(), native.constData()), 0);
        } else if (kind == "readonly") {
            QVERIFY(put(input, bytes));
            // Set after the bytes are written. If the test runs as root, opening for writing
            // succeeds in spite of 0444, and the output rows are run without another user; the
            // refusal expected there cannot rest on a failed open alone.
            QCOMPARE(::chmod(native.constData(), 0444), 0);
        } else if (kind == "linkreadonly") {
            // The target has the fixed name "readonly" because its snapshot is taken under that
            // name: a write through the link would leave the link itself unchanged.
            QVERIFY(put(d + "readonly", bytes));
            QCOMPARE(::chmod(nativePath(d + "readonly").constData(), 0444), 0);
            QCOMPARE(::symlink("readonly", native.constData()), 0);
        } else if (kind == "garbage") {
            // A hard link costs no copy of 100 MB and is a plain regular file to the program. The
            // bytes are shared by all garbage rows, so nothing here may write to this path. Both
            // folders have to be on one file system.
            QCOMPARE(::link(nativePath(garbage_).constData(), native.constData()), 0);
        } else if (kind == "unreadable") {
            // Written first, as a user other than root could not open the file for writing once
            // its mode is 0.
            QVERIFY(put(input, bytes));
            QCOMPARE(::chmod(native.constData(), 0), 0);
            // Mode 0 does not stop root, so the program has to run as somebody else or the row
            // would find a readable file. Without setpriv the row is skipped, not passed.
            if (::geteuid() == 0) {
                if (QStandardPaths::findExecutable("setpriv").isEmpty())
                    QSKIP("reading as another user needs setpriv");
                asUser = kNobody;
            }
        }
        // Taken after the input is in place and before the program starts, so the comparison at
        // the end shows what the program did and nothing of the set-up.
        const Snapshot inputBefore = snapshot(input);
        const Snapshot targetBefore = snapshot(d + "readonly");
        const Snapshot settingsBefore = snapshot(settings);
        const QStringList entriesBefore = entries(d);

        ProgramRun run;
        // --state makes the simulator print its state as JSON, which the checks below read. The
        // key presses set route 12, hence the names 12.hy3, 12ic.hy3 and 12tp.csv above. Where a
        // reader needs a second folder, it is the samples folder if possible, so that one file is
        // bad at a time.
        const QStringList simulator { "--settings", settings, "--state" };
        if (reader == "fare file")
            run = runProgram(kSimulator,
                simulator
                    + QStringList { "--fare-dir", d, "--tape-dir", d, "--press", "系統,1,2,区間,1,リセット" },
                kTimeoutMs, asUser);
        else if (reader == "announcement file")
            run = runProgram(kSimulator,
                simulator
                    + QStringList { "--fare-dir", kSamples, "--tape-dir", d, "--press",
                        "系統,1,2,区間,1,リセット" },
                kTimeoutMs, asUser);
        else if (reader == "IC fare file")
            run = runProgram(kSimulator,
                simulator
                    + QStringList { "--fare-dir", d, "--tape-dir", kSamples, "--ext", "icFare=true",
                        "--press", "系統,1,2,区間,1,リセット" },
                kTimeoutMs, asUser);
        else if (reader == "reading list")
            run = runProgram(kSimulator,
                simulator
                    + QStringList { "--fare-dir", kSamples, "--tape-dir", d, "--press",
                        "系統,1,2,区間,1,リセット" },
                kTimeoutMs, asUser);
        else if (reader == "plug-in picture")
            run = runProgram(kSimulator,
                simulator
                    + QStringList { "--fare-dir", kSamples, "--choose", d + "t.4SP", "--press",
                        "frmOption.chkUseSeiriPrev,frmOption.Command1,frmOption.Command4,系統,1,2,区間,1,"
                        "リセット" },
                kTimeoutMs, asUser);
        else if (reader == "settings file" || reader == "settings side file")
            run = runProgram(kSimulator, simulator, kTimeoutMs, asUser);
        else if (reader == "michikaze-fare dump")
            run = runProgram(kFareTool, { "dump", input }, kTimeoutMs, asUser);
        else if (reader == "michikaze-fare build")
            run = runProgram(kFareTool, { "build", input, "-o", d + "out.hy3" }, kTimeoutMs, asUser);
        else if (reader == "michikaze-fare gtfs")
            run = runProgram(kFareTool, { "gtfs", input, "--list" }, kTimeoutMs, asUser);
        else if (reader == "michikaze-fare build -o")
            run = runProgram(kFareTool, { "build", kGoodCsv, "-o", input }, kTimeoutMs);
        else if (reader == "michikaze --save-settings")
            run = runProgram(kSimulator, { "--settings", settings, "--save-settings", input }, kTimeoutMs);
        else if (reader == "michikaze --render")
            run = runProgram(kSimulator, { "--settings", settings, "--render", input }, kTimeoutMs);
        else if (reader == "michikaze-fare check")
            run = runProgram(kFareTool, { "check", input }, kTimeoutMs);
        else if (reader == "michikaze-fare chart -o")
            run = runProgram(kFareTool, { "chart", kSamples + "/12.hy3", "-o", input }, kTimeoutMs);
        else if (reader == "michikaze --record")
            run = runProgram(
                kSimulator, { "--settings", settings, "--record", input, "--length", "0.2" }, kTimeoutMs);
        else if (reader == "michikaze --record frames")
            run = runProgram(kSimulator,
                { "--settings", settings, "--record", d + "frame%05d.png", "--length", "0.2" }, kTimeoutMs);
        else if (reader == "michikaze-editor --screenshot")
            run = runProgram(kEditor, { kSamples + "/12.hy3", "--screenshot", input }, kTimeoutMs);

        // Asked first, because the exit code of a program that was stopped or crashed says nothing
        // about how it took its input.
        QVERIFY2(run.finished, "the program did not end within its time limit");
        QVERIFY2(!run.crashed, run.err.constData());
        QCOMPARE(run.exitCode, exitCode);

        // What is said: the simulator's message boxes, the tools' standard error.
        if (reader.startsWith("michikaze-")) {
            // The hyphen matters: "michikaze-" covers the fare tool and the editor, while the
            // readers "michikaze --render" and the like have a space there. Standard output is
            // tested too, as dump and check print names from the file.
            QVERIFY2(!hasControlBytes(run.out), run.out.constData());
            QVERIFY2(!hasControlBytes(run.err), run.err.constData());
        }
        // What check finds is its result and goes to standard output, so the message is looked for
        // there.
        if (reader == "michikaze-fare check") {
            const QString out = QString::fromUtf8(run.out);
            QVERIFY2(out.contains(message), qPrintable(out));
        } else if (reader.startsWith("michikaze-") || reader.startsWith("michikaze --")) {
            // The progress line of a recording is no message.
            const QString err
                = QString::fromUtf8(run.err).remove(QRegularExpression("recording: [^\\n]*\\n"));
            // An empty message needs its own branch: every text contains the empty string, so
            // contains() would pass whatever the program said.
            if (message.isEmpty())
                QVERIFY2(err.isEmpty(), qPrintable(err));
            else
                QVERIFY2(err.contains(message), qPrintable(err));
        } else {
            const QJsonObject state = QJsonDocument::fromJson(run.out).object();
            // Output that is no JSON object parses to an empty one. Without this check a program
            // that printed nothing would pass all rows that expect silence.
            QVERIFY2(!state.isEmpty(), run.err.constData());
            const QStringList said = messagesOf(state);
            if (reader == "reading list") {
                // Said in the tooltip and the state, not in a box.
                QVERIFY2(said.isEmpty(), qPrintable(said.join(" | ")));
                // The problems are joined with line feeds before the search, so the message may
                // stand in any of the entries.
                QStringList problems;
                for (const QJsonValue &v : state["tape"].toObject()["readingProblems"].toArray())
                    problems << v.toString();
                // At most 7 entries, whatever the number of bad lines: 50,000 of them have to be
                // summed up and not listed one by one.
                QVERIFY2(problems.size() <= 7 && problems.join('\n').contains(message),
                    qPrintable(problems.join(" | ")));
            } else if (message.isEmpty())
                QVERIFY2(said.isEmpty(), qPrintable(said.join(" | ")));
            else
                QVERIFY2(said.size() == 1 && said[0].contains(message), qPrintable(said.join(" | ")));
            // Two announcement rows expect 1: their files hold a single line each, and its
            // unreadable name does not cost the item.
            if (tapeCount >= 0)
                QCOMPARE(state["tape"].toObject()["count"].toInt(), tapeCount);
        }

        // Nothing is changed, made or removed, but what a good run makes.
        QVERIFY(snapshot(input) == inputBefore);
        // Most rows have no file of this name; both snapshots are then the default one and equal.
        QVERIFY(snapshot(d + "readonly") == targetBefore);
        // In the settings file rows this is the bad input itself, so a program that put a good
        // file in its place would be caught here too.
        QVERIFY(snapshot(settings) == settingsBefore);
        // Finds what the snapshots cannot: a temporary file left behind, a half-made output, or
        // frames of a recording that failed.
        QCOMPARE(entries(d), entriesBefore);
    }
};

// No GUI application is needed in the test itself: the programs run as processes of their own, and
// the test reads their output and their files.
QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_bad_input.moc"
