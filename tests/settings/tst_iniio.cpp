/*
 * Tests LoadIni and SaveIni from the file's bytes to the state of the windows, with
 * FakeSettingsTarget in place of the windows and a temporary folder for the files. Loads start
 * from sampleBytes(), intact or damaged at known offsets, and are checked through the target's
 * log, its stored values and the messages recorded in headless mode. Saves start from a target
 * filled by showSample() and are compared with the expected bytes or loaded back. Values that the
 * windows don't hold travel in a SettingsRecords passed alongside the target.
 */
#include "FakeSettingsTarget.h"
#include "RecordsDump.h"
#include "SampleSettings.h"
#include "core/settings/OptionInfo.h"
#include "core/settings/SettingsFile.h"
#include "reslib/Interaction.h"
#include "settings/IniIo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    // The file is flushed and closed when f goes out of scope, so the bytes are on disk before the
    // caller starts a load.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray contents(const QString &path)
{
    // A file that can't be opened gives an empty array, which then fails the comparison with the
    // expected bytes.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SettingsLocation at(const QString &path)
{
    // Uses one path in both places. With the flag false, a missing folder makes the save fail
    // instead of being created; saveMakesTheConfigFolder() passes true.
    return { path, path, false };
}

QStringList loadOrder(const QString &plugin)
{
    // Lists the log of a complete load. Tests of a stopped load cut this list after the last step
    // reached, so the order here decides what they expect.
    QStringList order;
    for (int k = 1; k <= 24; ++k)
        order << QString("Degit(%1)").arg(k);
    order << "TimeDegit colours"
          << "ChimeiCtl colours"
          << "Option4_Click"
          << "M_Degit1 colours"
          << "SetPlgin " + plugin << "SetCtrlDataInfo"
          << "SetFormInfo"
          << "SetProp";
    return order;
}

// A program whose windows hold exactly what sampleRecords() stores.
void showSample(FakeSettingsTarget &t, SettingsRecords &records)
{
    const SettingsRecords sample = sampleRecords();
    // Options go in through SetOptionInfo, the same records-to-model step for which the model is
    // the result; the remaining window state is copied field by field.
    QVERIFY(SetOptionInfo(sample, t.model).ok());
    t.cells = sample.cells;
    const CtrlDataInfo &k = sample.ctrlData;
    t.panel = { k.entryView, k.scrollSpeed, k.scrollInterval, k.lateNightFare, k.previewOpen, double(k.left),
        double(k.top) };
    t.form = sample.form;
    // No window holds these colours, so SaveIni has to take them from the records, as it does for
    // the unused sound below.
    records.customColors = sample.customColors;
    records.sound.unusedSound2 = sample.sound.unusedSound2; // as an earlier load left it
}

QJsonObject message(const QString &text)
{
    // Has the shape in which headless mode records a message, so it can be compared directly with
    // interaction::messages().
    return { { "title", QString("ミチカゼRav4") }, { "text", text } };
}

} // namespace

class TestIniIo : public QObject {
    Q_OBJECT
private slots:
    // Headless mode records error messages instead of waiting for someone to close a box.
    void initTestCase() { interaction::setHeadless(true); }
    // Runs before each test and data row, so the messages checked belong to that run alone.
    void init() { interaction::clearRecords(); }

    void loadAppliesEverythingInOrder()
    {
        QTemporaryDir dir;
        put(dir.filePath("m.in4"), sampleBytes());
        FakeSettingsTarget t;
        SettingsRecords records;
        QCOMPARE(LoadIni(t, at(dir.filePath("m.in4")), records), IniOutcome::Done);

        // The whole log is compared, which also shows that a load doesn't read any cell back,
        // since that would add "read Degit" entries.
        QCOMPARE(t.log, loadOrder("C:\\plg\\整理券.4SP"));
        QCOMPARE(interaction::messages().size(), 0);
        const SettingsRecords sample = sampleRecords();
        for (int k = 0; k < 24; ++k) {
            QCOMPARE(t.cells[k], sample.cells[k]);
            QVERIFY(t.blanked[k]);
            QCOMPARE(t.cellColors[k].back, OleColor(0x000A0B0C));
            // The unlit colour of the file arrives as baseFore and the lit colour as degitFore.
            QCOMPARE(t.cellColors[k].baseFore, OleColor(0x000D0E0F));
            QCOMPARE(t.cellColors[k].degitFore, OleColor(0x00102030));
        }
        QCOMPARE(t.clockColors.degitFore, OleColor(0x00102030));
        QCOMPARE(t.chimeiBack, OleColor(0x00405060));
        QCOMPARE(t.chimeiFore, OleColor(0x00708090));
        QCOMPARE(t.model.numberingStyle, 7);
        QCOMPARE(t.optionControls.size(), 61); // every stored option control, once
        QCOMPARE(t.optionControls.first(), QString("Text2(0)"));
        QCOMPARE(t.optionControls.last(), QString("Label10"));
        QCOMPARE(t.panel.entryView, 1);
        QCOMPARE(t.panel.scrollSpeed, 1500);
        QCOMPARE(t.panel.scrollInterval, 2500);
        QCOMPARE(t.panel.left, 12345.0);
        QCOMPARE(t.panel.top, -300.0);
        QCOMPARE(t.form.left, 70000);
        QCOMPARE(t.form.top, 4500);
        // The custom colours and the unused sound come back through the records argument, ready to
        // be passed to a later save.
        QCOMPARE(records.customColors, sample.customColors);
        QCOMPARE(records.sound.unusedSound2, QString("サ.wav"));
    }

    void noFileChangesNothing()
    {
        QTemporaryDir dir;
        FakeSettingsTarget t;
        // The model is compared as JSON text, which covers its serialized options without naming
        // them one by one.
        const QByteArray before = QJsonDocument(t.model.toJson()).toJson();
        QCOMPARE(LoadIni(t, at(dir.filePath("none.in4"))), IniOutcome::NoFile);
        QCOMPARE(t.log, QStringList());
        QCOMPARE(QJsonDocument(t.model.toJson()).toJson(), before);
        QCOMPARE(interaction::messages().size(), 0);
    }

    void damagedFileAppliesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Cuts the last 6-byte cell entry in half, so everything before it can still be read.
        QTest::newRow("truncated inside the cells") << sampleBytes().left(sampleBytes().size() - 3);
        // The first text states 13 bytes, but after the 2-byte count just the three bytes of "D:\"
        // remain.
        QTest::newRow("truncated inside a text") << sampleBytes().left(5);
        // With empty texts, each text shrinks to its 2-byte count, so offsets are fixed and the
        // file is 384 bytes long. The count at 130 becomes 0x0140 = 320, while 252 bytes follow
        // it.
        QByteArray past = sampleBytes({ true });
        past[130] = char(0x40); // txtSeiriPlgDir claims more bytes than follow
        past[131] = char(0x01);
        QTest::newRow("text count past the end") << past;
    }
    void damagedFileAppliesNothing()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        put(dir.filePath("m.in4"), bytes);
        FakeSettingsTarget t;
        const QByteArray before = QJsonDocument(t.model.toJson()).toJson();
        SettingsRecords records;
        // A marker value: finding it again after the failure shows that the caller's records
        // aren't overwritten by a partly read file.
        records.customColors.fill(0x123456);
        QCOMPARE(LoadIni(t, at(dir.filePath("m.in4")), records), IniOutcome::Failed);
        QCOMPARE(t.log, QStringList());
        QCOMPARE(QJsonDocument(t.model.toJson()).toJson(), before);
        QCOMPARE(records.customColors[16], OleColor(0x123456));
        QCOMPARE(interaction::messages(),
            QJsonArray { message("エラー Code:62\n内容:ファイルにこれ以上データがありません。\n"
                                 "モジュール:mdlIniIo.LoadIni()") });
    }

    void refusedValueStopsTheLoad_data()
    {
        // Offsets hold for the file with empty texts, and two bytes are replaced at each. A change
        // to the file layout ahead of an offset moves it.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("lastStep");
        const QString invalid
            = "エラー Code:380\n内容:プロパティの値が不正です。\nモジュール:mdlIniIo.LoadIni()";
        // The column at 72 goes from 149 to 150, one past the last entry. The file itself is
        // readable, so the steps before the refusal have already been applied and stay applied.
        QTest::newRow("Combo4(4) past its list") << 72 << 150 << invalid << "Option4_Click";
        QTest::newRow("Combo2 past its list") << 18 << 12 << invalid << "ChimeiCtl colours";
        // Replaces the low half of the 32-bit speed at 142. The high half of 1500 is already 0, so
        // the speed becomes 0, below its minimum of 1.
        QTest::newRow("speed slider out of range") << 142 << 0 << invalid << "SetCtrlDataInfo";
        // The interval starts at 146, so this is its high half: 1 * 65536 + 2500 = 68036, too
        // large for 16 bits, hence code 6 instead of 380.
        QTest::newRow("interval slider past 16 bits")
            << 148 << 1 << "エラー Code:6\n内容:オーバーフローしました。\nモジュール:mdlIniIo.LoadIni()"
            << "SetCtrlDataInfo";
    }
    void refusedValueStopsTheLoad()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, message);
        QFETCH(QString, lastStep);
        QByteArray bytes = sampleBytes({ true });
        // The low byte comes first, as in the rest of the file.
        bytes[offset] = char(value & 0xFF);
        bytes[offset + 1] = char((value >> 8) & 0xFF);
        QTemporaryDir dir;
        put(dir.filePath("m.in4"), bytes);
        FakeSettingsTarget t;
        QCOMPARE(LoadIni(t, at(dir.filePath("m.in4"))), IniOutcome::Failed);
        const QStringList order = loadOrder(QString());
        // Keeps the steps up to and including lastStep, so one step too many fails as surely as
        // one too few.
        QCOMPARE(t.log, order.mid(0, order.indexOf(lastStep) + 1));
        // The local string hides the helper of the same name, so the helper needs the leading
        // colons.
        QCOMPARE(interaction::messages(), QJsonArray { ::message(message) });
    }

    void saveWritesTheWindowsState()
    {
        QTemporaryDir dir;
        FakeSettingsTarget t;
        SettingsRecords records;
        showSample(t, records);
        QVERIFY(SaveIni(t, at(dir.filePath("m.in4")), records));
        // Hex text with spaces makes a failed comparison show the differing bytes.
        QCOMPARE(contents(dir.filePath("m.in4")).toHex(' '), sampleBytes().toHex(' '));
        QStringList reads;
        for (int k = 1; k <= 24; ++k)
            reads << QString("read Degit(%1)").arg(k);
        // A save reads the cells in order from 1 to 24 and applies nothing to the windows.
        QCOMPARE(t.log, reads);
        QCOMPARE(interaction::messages().size(), 0);
    }

    void saveThenLoadRestoresEverything()
    {
        QTemporaryDir dir;
        FakeSettingsTarget saved;
        SettingsRecords savedRecords;
        showSample(saved, savedRecords);
        saved.model.fareFolder = "/srv/bus/é"; // no code page form
        QVERIFY(SaveIni(saved, at(dir.filePath("m.in4")), savedRecords));

        FakeSettingsTarget loaded;
        SettingsRecords loadedRecords;
        QCOMPARE(LoadIni(loaded, at(dir.filePath("m.in4")), loadedRecords), IniOutcome::Done);
        QCOMPARE(loaded.model.toJson(), saved.model.toJson());
        QCOMPARE(loaded.cells, saved.cells);
        QCOMPARE(loaded.panel.entryView, saved.panel.entryView);
        QCOMPARE(loaded.panel.scrollSpeed, saved.panel.scrollSpeed);
        QCOMPARE(loaded.panel.scrollInterval, saved.panel.scrollInterval);
        QCOMPARE(loaded.panel.lateNightFare, saved.panel.lateNightFare);
        QCOMPARE(loaded.panel.previewOpen, saved.panel.previewOpen);
        QCOMPARE(loaded.panel.left, saved.panel.left);
        QCOMPARE(loaded.panel.top, saved.panel.top);
        QCOMPARE(loaded.form.left, saved.form.left);
        QCOMPARE(loaded.form.top, saved.form.top);
        QCOMPARE(loadedRecords.customColors, savedRecords.customColors);
        QCOMPARE(loadedRecords.sound.unusedSound2, QString("サ.wav"));
    }

    // Every option button group of the file with nothing selected: loaded
    // as such and written back unchanged.
    void unselectedGroupsRoundTripByteForByte()
    {
        SettingsRecords stored = sampleRecords();
        PanelInfo &p = stored.panel;
        // Each button has a field of its own, -1 when selected and 0 when not, so a group with
        // nothing selected is a state the file can hold.
        p.autoPanels = p.individualPanels = 0;
        for (PanelPictureChoice &choice : p.pictures)
            choice = { 0, 0 };
        SoundInfo &s = stored.sound;
        s.stepAlways = s.stepByData = s.stepSync = s.stepAsync = 0;
        s.preAlways = s.preByFlag = s.preSync = s.preAsync = 0;
        stored.preview.dateModes = { 0, 0, 0 };
        const QByteArray bytes = SettingsFile::serialize(stored).bytes;
        QTemporaryDir dir;
        put(dir.filePath("in.in4"), bytes);

        FakeSettingsTarget t;
        SettingsRecords records;
        QCOMPARE(LoadIni(t, at(dir.filePath("in.in4")), records), IniOutcome::Done);
        const QJsonObject options = t.model.toJson();
        // Checked before the save, so that a default selected during loading is noticed here and
        // not just as a byte difference.
        for (const char *name : { "Option3(0)", "Option3(1)", "Option3(6)", "Option3(7)", "Option2(0)",
                 "Option2(1)", "Option6(0)", "Option6(1)", "Option7(0)", "Option7(1)", "Option4(0)",
                 "Option4(2)" })
            QVERIFY2(!options[name].toBool(), name);
        // Written to a second file, so a save that does nothing can't pass by leaving the input in
        // place.
        QVERIFY(SaveIni(t, at(dir.filePath("out.in4")), records));
        QCOMPARE(contents(dir.filePath("out.in4")), bytes);
    }

    void failedSaveReportsWithoutModule()
    {
        QTemporaryDir dir;
        FakeSettingsTarget t;
        // The folder "gone" doesn't exist and at() doesn't ask for it to be made. The message then
        // has code 76 and, unlike a failed load, no module line.
        QVERIFY(!SaveIni(t, at(dir.filePath("gone/m.in4"))));
        QCOMPARE(
            interaction::messages(), QJsonArray { message("エラー Code:76\n内容:パスが見つかりません。") });
    }

    void saveMakesTheConfigFolder()
    {
        QTemporaryDir dir;
        FakeSettingsTarget t;
        const QString path = dir.filePath("cfg/michikaze/michikaze.in4");
        QVERIFY(SaveIni(t, { path, path, true }));
        // With empty texts, 240 bytes run up to and including the cell count, and 24 cells of 6
        // bytes add 144, making 384. The fixed date adds its own length, one byte per character.
        QCOMPARE(contents(path).size(), 384 + t.model.fixedDate.size());
    }
};

// Creates a QCoreApplication without any GUI, which is enough because the target is a fake and
// messages are just recorded.
QTEST_GUILESS_MAIN(TestIniIo)
#include "tst_iniio.moc"
