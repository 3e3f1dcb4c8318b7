/*
 * Pins down the byte layout of the settings file: little-endian fields in a fixed order, with each
 * text stored as a 16-bit byte count and its code page 932 bytes. SettingsFile::serialize() turns
 * SettingsRecords into those bytes plus a map of the texts the code page cannot express, and
 * parse() reads them back, with that map as an optional help. With the texts empty the fields have
 * fixed offsets, which the offset tables and the damaged files rely on. Other tests compare whole
 * files with sampleBytes() or whole records through dump().
 */
#include "RecordsDump.h"
#include "SampleSettings.h"
#include "core/settings/SettingsFile.h"

#include <QTest>
#include <QtEndian>

namespace {

// 18 texts of two bytes each and 348 bytes of fixed fields.
constexpr int kEmptyTextsSize = 384;

// Each text field by the control it stores.
QString &textOf(SettingsRecords &r, const QString &control)
{
    // Returns a reference, so that a test can assign a text to the record field it picks by
    // control name.
    if (control == "Text2(0)")
        return r.folders.fareFolder;
    if (control == "Text2(1)")
        return r.folders.tapeFolder;
    // The index i runs through three arrays at once: 0 to 2 stand for txtSelectPanel(0) to (2),
    // txtSelectSound(8) to (10) and txtSelectSound(4) to (6).
    for (int i = 0; i < 3; ++i) {
        if (control == QString("txtSelectPanel(%1)").arg(i))
            return r.panel.panelFiles[i];
        if (control == QString("txtSelectSound(%1)").arg(8 + i))
            return r.sound.stepSoundsByValue[i];
        if (control == QString("txtSelectSound(%1)").arg(4 + i))
            return r.sound.preSoundsByFlag[i];
    }
    if (control == "txtSelectSound(0)")
        return r.sound.routeSettingSound;
    if (control == "txtSelectSound(1)")
        return r.sound.resetSound;
    if (control == "txtSelectSound(2)")
        return r.sound.unusedSound2;
    if (control == "txtSelectSound(7)")
        return r.sound.stepSound;
    if (control == "txtSelectSound(3)")
        return r.sound.preSound;
    if (control == "txtSeiriPlgDir")
        return r.preview.pluginPath;
    if (control == "Label10")
        return r.preview.fixedDate;
    // An unknown name ends the program, so a misspelt data row cannot write to some other field.
    // As qFatal() does not return, no value is needed after it.
    qFatal("no text field for %s", qPrintable(control));
}

// Works at any offset, aligned or not, and on hosts of either byte order. There is no bounds
// check, so both bytes must lie within b.
qint16 int16At(const QByteArray &b, int offset)
{
    return qFromLittleEndian<qint16>(b.constData() + offset);
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void everyTextEmpty()
    {
        const QByteArray bytes = SettingsFile::serialize(SettingsRecords {}).bytes;
        QCOMPARE(bytes.size(), kEmptyTextsSize);
        // Filled numeric fields give the same size as default ones: the length of a file depends
        // on its texts alone.
        QCOMPARE(SettingsFile::serialize(sampleRecords({ true })).bytes.size(), kEmptyTextsSize);
    }

    // A text placed at `offset` (all texts before it empty) adds its code
    // page 932 length, and its count says so.
    void textAddsItsByteLength_data()
    {
        QTest::addColumn<QString>("control");
        // The offset is that of the two-byte count; the text itself starts two bytes later.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("two full-width characters")
            << "Text2(0)" << 0 << QString("系統") << QByteArray("\x8c\x6e\x93\x9d");
        QTest::newRow("one kana") << "Text2(1)" << 2 << QString("あ") << QByteArray("\x82\xa0");
        // Half-width kana take one byte in the code page, so character count and byte count agree
        // here, unlike in the rows above.
        QTest::newRow("half-width kana one byte each")
            << "txtSelectPanel(0)" << 38 << QString("ｶﾅ") << QByteArray("\xb6\xc5");
        // The two empty panel texts before it take two bytes each, which moves the count from 38
        // to 42.
        QTest::newRow("panel file ON2")
            << "txtSelectPanel(2)" << 42 << QString("x.bmp") << QByteArray("x.bmp");
        QTest::newRow("first sound") << "txtSelectSound(0)" << 88 << QString("a.wav") << QByteArray("a.wav");
        QTest::newRow("second sound") << "txtSelectSound(1)" << 90 << QString("b") << QByteArray("b");
        QTest::newRow("unused sound slot 2")
            << "txtSelectSound(2)" << 92 << QString("サ.wav") << QByteArray("\x83\x54.wav");
        // Slot 7 follows slot 2 in the file, with the eight bytes of four option buttons in
        // between: 92 + 2 + 8 = 102.
        QTest::newRow("always stepping sound")
            << "txtSelectSound(7)" << 102 << QString("c") << QByteArray("c");
        QTest::newRow("stepping sound 3") << "txtSelectSound(10)" << 110 << QString("d") << QByteArray("d");
        QTest::newRow("pre-announcement sound")
            << "txtSelectSound(3)" << 120 << QString("e") << QByteArray("e");
        QTest::newRow("flag 3 sound") << "txtSelectSound(6)" << 126 << QString("f") << QByteArray("f");
        QTest::newRow("plug-in") << "txtSeiriPlgDir" << 130 << QString("整理券")
                                 << QByteArray("\x90\xae\x97\x9d\x8c\x94");
        QTest::newRow("fixed date") << "Label10" << 138 << QString("2009/02/08") << QByteArray("2009/02/08");
        // A character without a code page form is stored as one question mark, so the count is 1.
        QTest::newRow("no code page form") << "Text2(0)" << 0 << QString("é") << QByteArray("?");
    }
    void textAddsItsByteLength()
    {
        QFETCH(QString, control);
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        SettingsRecords r;
        textOf(r, control) = text;
        const QByteArray bytes = SettingsFile::serialize(r).bytes;
        // Growth is counted in stored bytes, not characters: the two characters of the first row
        // take four bytes, so the file has 384 + 4 = 388 bytes and the count reads 4.
        QCOMPARE(bytes.size(), kEmptyTextsSize + stored.size());
        QCOMPARE(int16At(bytes, offset), qint16(stored.size()));
        QCOMPARE(bytes.mid(offset + 2, stored.size()), stored);
    }

    // With every text empty each field sits at a fixed place in the file.
    void fieldOffsets_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        // The size is passed separately because the expected bytes contain zeros, which would end
        // a plain C string early.
        const auto row = [](const char *name, int offset, const char *bytes, int size) {
            QTest::newRow(name) << offset << QByteArray(bytes, size);
        };
        row("Text2(0) empty", 0, "\x00\x00", 2);
        row("Check1", 4, "\x01\x00", 2);
        // The colour 0x00112233 is stored with its lowest byte first.
        row("Command5(0)", 6, "\x33\x22\x11\x00", 4);
        row("Command5(2)", 14, "\x99\x88\x77\x00", 4);
        row("Combo2", 18, "\x07\x00", 2);
        row("Check2", 20, "\x01\x00", 2);
        row("Option3(0) clear", 22, "\x00\x00", 2);
        // A selected option button is -1, which is ff ff in 16 bits, whereas a ticked check box is
        // 1.
        row("Option3(1) selected", 24, "\xff\xff", 2);
        // The picture buttons follow the order 7, 6, 3, 2, 4, 5 after Option3(0) and (1), two
        // bytes each from 26, which puts number 6 at 28.
        row("Option3(6) OFF user", 28, "\xff\xff", 2);
        row("Option3(3) ON1 built-in", 30, "\xff\xff", 2);
        row("Option3(5) ON2 user", 36, "\xff\xff", 2);
        row("txtSelectPanel(0) empty", 38, "\x00\x00", 2);
        row("Command8(0)", 44, "\x0c\x0b\x0a\x00", 4);
        row("Command8(2)", 52, "\x30\x20\x10\x00", 4);
        row("Check3(0)", 56, "\x01\x00", 2);
        row("Combo4(0)", 58, "\x04\x00", 2);
        row("Check3(4)", 60, "\x01\x00", 2);
        row("Combo4(1)", 64, "\x05\x00", 2);
        row("Combo4(2)", 68, "\x06\x00", 2);
        // The column, 0x95 or 149, comes before its cell, 0x17 or 23. Swapping the two would still
        // give a file of the right size.
        row("Combo4(4) column before cell", 72, "\x95\x00", 2);
        row("Combo4(3)", 74, "\x17\x00", 2);
        row("Command9(0)", 76, "\x60\x50\x40\x00", 4);
        row("Command9(1)", 80, "\x90\x80\x70\x00", 4);
        row("Combo3 none", 84, "\xff\xff", 2);
        row("Check4 bold", 86, "\x01\x00", 2);
        row("txtSelectSound(1) and the unused slot 2 empty", 90, "\x00\x00\x00\x00", 4);
        // The file stores the Option2 pair before the Option6 pair, while the options dialog
        // restores Option6 first. The two orders are independent and must not be derived from each
        // other.
        row("Option2(0) and (1)", 94, "\x00\x00\xff\xff", 4);
        row("Option6(0) and (1)", 98, "\xff\xff\x00\x00", 4);
        row("Combo1", 104, "\x2a\x00", 2);
        row("Option2(2), (3), Option7(0), (1)", 112, "\xff\xff\x00\x00\x00\x00\xff\xff", 8);
        row("chkUseSeiriPrev", 128, "\x01\x00", 2);
        row("Option4(0..2)", 132, "\x00\x00\x00\x00\xff\xff", 6);
        row("EntryView", 140, "\x01\x00", 2);
        // Takes four bytes although 1500 would fit in two; storing it in two would shift each
        // later field.
        row("HScroll1(0) widened", 142, "\xdc\x05\x00\x00", 4);
        row("HScroll1(1) widened", 146, "\xc4\x09\x00\x00", 4);
        row("frmCtl.Check2", 150, "\x01\x00", 2);
        row("frmCtl.Check4", 152, "\x01\x00", 2);
        row("frmCtl.Left", 154, "\x39\x30\x00\x00", 4);
        // -300 as a 32-bit two's complement value is 0xFFFFFED4.
        row("frmCtl.Top negative", 158, "\xd4\xfe\xff\xff", 4);
        // 70000 is 0x00011170. Cut to 16 bits it would come back as 4464.
        row("Form1.Left past 16 bits", 162, "\x70\x11\x01\x00", 4);
        row("Form1.Top", 166, "\x94\x11\x00\x00", 4);
        row("first custom colour", 170, "\x00\xee\xff\x00", 4);
        // Seventeen colours of four bytes run from 170 and end at 238, where the cell count
        // begins.
        row("last custom colour", 234, "\x10\xee\xff\x00", 4);
        row("cell count", 238, "\x18\x00", 2);
        // A cell is three 16-bit values, so cell n starts at 240 + 6 * (n - 1). For cell 24 that
        // gives 378, and its six bytes end the file at 384.
        row("Degit(1) Shift, ZeroMode, FillZero", 240, "\x01\x00\x65\x00\xff\xff", 6);
        row("Degit(24)", 378, "\x18\x00\x7c\x00\xe8\xff", 6);
    }
    void fieldOffsets()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        const QByteArray bytes = SettingsFile::serialize(sampleRecords({ true })).bytes;
        // Spaced hexadecimal text makes a failed comparison readable byte by byte.
        QCOMPARE(bytes.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
    }

    void writesTheDocumentedLayout_data()
    {
        QTest::addColumn<bool>("emptyTexts");
        // Both forms are compared because filled texts move the fields behind them, while empty
        // ones keep the offsets of the table above.
        QTest::newRow("with texts") << false;
        QTest::newRow("texts empty") << true;
    }
    void writesTheDocumentedLayout()
    {
        QFETCH(bool, emptyTexts);
        QCOMPARE(SettingsFile::serialize(sampleRecords({ emptyTexts })).bytes.toHex(' '),
            sampleBytes({ emptyTexts }).toHex(' '));
    }

    void readsAFileLaidOutFieldByField()
    {
        const SettingsFile::Parsed parsed = SettingsFile::parse(sampleBytes());
        QVERIFY(parsed.ok);
        QCOMPARE(dump(parsed.records), dump(sampleRecords()));
        // These direct comparisons do not depend on dump(). They cover double-byte text, a
        // negative 16-bit value, a negative 32-bit value and one too large for 16 bits.
        QCOMPARE(parsed.records.folders.fareFolder, QString("D:\\運賃データ"));
        QCOMPARE(parsed.records.chimei.fontOption, qint16(-1));
        QCOMPARE(parsed.records.ctrlData.top, -300);
        QCOMPARE(parsed.records.form.left, 70000);
    }

    void cellCountIsIgnored_data()
    {
        // The stored count does not steer reading: 0 must not skip cells, and 99 must not make the
        // reader run past the end.
        QTest::addColumn<int>("count");
        QTest::newRow("zero") << 0;
        QTest::newRow("more than 24") << 99;
        QTest::newRow("negative") << -1;
    }
    void cellCountIsIgnored()
    {
        QFETCH(int, count);
        const SettingsFile::Parsed parsed = SettingsFile::parse(sampleBytes({}, count));
        QVERIFY(parsed.ok);
        QCOMPARE(dump(parsed.records), dump(sampleRecords()));
    }

    void bytesAfterTheLayoutAreIgnored()
    {
        // Reading stops after the last cell, so extra bytes neither fail the load nor change a
        // field.
        const SettingsFile::Parsed parsed = SettingsFile::parse(sampleBytes() + QByteArray("trailing"));
        QVERIFY(parsed.ok);
        QCOMPARE(dump(parsed.records), dump(sampleRecords()));
    }

    void damagedFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray full = sampleBytes();
        const QByteArray empty = sampleBytes({ true });
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("one byte") << QByteArray("\x00", 1);
        // Seven bytes hold the count and five bytes of a text that is 13 bytes long.
        QTest::newRow("inside the first text") << full.left(7);
        QTest::newRow("inside PanelInfo") << empty.left(20);
        QTest::newRow("inside CustomColors") << empty.left(200);
        QTest::newRow("before the cell count") << empty.left(238);
        QTest::newRow("inside the last cell") << empty.left(empty.size() - 1);
        // A file that ends exactly between two cells is still refused; the missing cell is not
        // filled with defaults.
        QTest::newRow("a whole cell missing") << full.left(full.size() - 6);
        QByteArray countPastEnd = empty;
        // The count now claims 65535 bytes where 382 follow it.
        countPastEnd[0] = char(0xff);
        countPastEnd[1] = char(0xff);
        QTest::newRow("text count past the end") << countPastEnd;
        QByteArray lateCount = empty;
        // The claimed 128 bytes do exist, so the text itself can be read. Of the 244 bytes after
        // the count 116 are then left, too few for the remaining fields, and the failure shows up
        // later.
        lateCount[138] = char(0x80); // Label10 claims 128 bytes: every field after shifts
        QTest::newRow("late text count swallows the rest") << lateCount;
    }
    void damagedFileIsRefused()
    {
        QFETCH(QByteArray, bytes);
        const SettingsFile::Parsed parsed = SettingsFile::parse(bytes);
        QVERIFY(!parsed.ok);
        QCOMPARE(parsed.error.code, 62);
        // A failed parse hands back default records, not the fields read before the damage.
        QCOMPARE(dump(parsed.records), dump(SettingsRecords {}));
    }

    void saveThenLoadRestoresEveryField()
    {
        const SettingsRecords records = sampleRecords();
        const SettingsFile::Written written = SettingsFile::serialize(records);
        // The sample's texts all have a code page form, so the bytes alone are enough to restore
        // them.
        QVERIFY(written.exactTexts.isEmpty());
        const SettingsFile::Parsed parsed = SettingsFile::parse(written.bytes);
        QVERIFY(parsed.ok);
        QCOMPARE(dump(parsed.records), dump(records));
    }

    void exactTextsTravelBesideTheFile()
    {
        SettingsRecords records;
        records.folders.fareFolder = QString("C:/café/運賃");
        records.preview.pluginPath = QString("ü.4SP");
        records.folders.tapeFolder = QString("plain");
        records.sound.unusedSound2 = QString("é.wav");
        const SettingsFile::Written written = SettingsFile::serialize(records);
        // Just the texts that lose something are listed, under their control names, so "plain" has
        // no entry. QMap sorts its keys, which is why the plug-in comes before the sound.
        QCOMPARE(
            written.exactTexts.keys(), QStringList({ "Text2(0)", "txtSeiriPlgDir", "txtSelectSound(2)" }));
        // Eight single bytes, with the question mark in place of the accented letter, and two
        // characters of two bytes each make 12.
        QCOMPARE(int16At(written.bytes, 0), qint16(12));
        QCOMPARE(written.bytes.mid(2, 12), QByteArray("C:/caf?/\x89\x5e\x92\xc0"));

        // With the map the accented letter comes back; without it the question mark from the file
        // remains.
        QCOMPARE(SettingsFile::parse(written.bytes, written.exactTexts).records.folders.fareFolder,
            QString("C:/café/運賃"));
        QCOMPARE(SettingsFile::parse(written.bytes).records.folders.fareFolder, QString("C:/caf?/運賃"));
        // An exact text whose "?" form is not what the file holds is stale.
        QMap<QString, QString> stale = written.exactTexts;
        // Reduced to the code page this ends in X, which the file's text does not. The next entry
        // would become "pla?n" where the file holds "plain", so both are passed over.
        stale["Text2(0)"] = QString("C:/cafè/運賃X");
        stale["Text2(1)"] = QString("plaîn");
        const SettingsRecords loaded = SettingsFile::parse(written.bytes, stale).records;
        QCOMPARE(loaded.folders.fareFolder, QString("C:/caf?/運賃"));
        QCOMPARE(loaded.folders.tapeFolder, QString("plain"));
        // Staleness is judged text by text: two outdated entries do not spoil the others in the
        // same map.
        QCOMPARE(loaded.preview.pluginPath, QString("ü.4SP"));
        QCOMPARE(loaded.sound.unusedSound2, QString("é.wav"));
    }

    // The slot no control shows sits right after txtSelectSound(1), however
    // long that is, and what another program stored there is kept.
    void unusedSoundSlotFollowsTheResetSound_data()
    {
        QTest::addColumn<QByteArray>("reset");
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("slotText");
        QTest::newRow("reset sound empty") << QByteArray() << QByteArray("\x83\x54.wav") << QString("サ.wav");
        QTest::newRow("after a reset sound") << QByteArray("reset.wav") << QByteArray("x") << QString("x");
        QTest::newRow("both empty") << QByteArray() << QByteArray() << QString();
    }
    void unusedSoundSlotFollowsTheResetSound()
    {
        QFETCH(QByteArray, reset);
        QFETCH(QByteArray, slot);
        QFETCH(QString, slotText);
        // The new file is spliced from this one: the first 90 bytes, the two texts under test,
        // then the rest from 94, past the two empty counts being replaced.
        const QByteArray empty = sampleBytes({ true });
        // Texts empty up to txtSelectSound(1), whose count is at offset 90.
        const QByteArray bytes = empty.left(90) + In4Bytes().text(reset).text(slot).bytes + empty.mid(94);
        // The slot starts behind the reset sound's count and bytes. For the nine bytes of
        // "reset.wav" that is 92 + 9 = 101.
        QCOMPARE(bytes.mid(92 + reset.size(), 2 + slot.size()), In4Bytes().text(slot).bytes);

        SettingsRecords expected = sampleRecords({ true });
        // The reset sounds in the rows are plain ASCII, so Latin-1 decoding is enough. The slot
        // may hold double-byte text and brings its decoded form along.
        expected.sound.resetSound = QString::fromLatin1(reset);
        expected.sound.unusedSound2 = slotText;
        const SettingsFile::Parsed parsed = SettingsFile::parse(bytes);
        QVERIFY(parsed.ok);
        QCOMPARE(dump(parsed.records), dump(expected));
        // Writing the loaded records again must give the same bytes, so that a load and save keeps
        // the slot's content.
        QCOMPARE(SettingsFile::serialize(parsed.records).bytes.toHex(' '), bytes.toHex(' '));
    }

    void overlongTextIsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // The 16-bit count is unsigned, which limits a text to 65535 bytes.
        QTest::newRow("single bytes") << QString(70000, 'a') << QString(65535, 'a');
        // 80001 bytes; the last character that fits ends at byte 65535.
        QTest::newRow("not inside a double-byte character")
            << QString("a") + QString("あ").repeated(40000) << QString("a") + QString("あ").repeated(32767);
        // Here 32767 characters take 65534 bytes. The one byte left cannot hold half a character
        // and stays unused.
        QTest::newRow("one byte short of a character")
            << QString("あ").repeated(40000) << QString("あ").repeated(32767);
    }
    void overlongTextIsCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        SettingsRecords records;
        records.folders.fareFolder = text;
        // This text sits right behind the cut one. It reads back correctly only if the count
        // written for the first text matches the bytes that were kept.
        records.folders.tapeFolder = "after";
        const QByteArray bytes = SettingsFile::serialize(records).bytes;
        const SettingsFile::Parsed parsed = SettingsFile::parse(bytes);
        QVERIFY(parsed.ok);
        QCOMPARE(parsed.records.folders.fareFolder, kept);
        QCOMPARE(parsed.records.folders.tapeFolder, QString("after"));
    }
};

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
