/*
 * Converts the settings records to the bytes of the settings file and back. One template,
 * transfer(), names the fields in file order, and a small adapter for each direction decides
 * whether a field is written or filled. The sequence in transfer() is the file format itself:
 * moving, adding or removing a line changes how existing files are read. Side texts travel along
 * under their control names.
 */
#include "core/settings/SettingsFile.h"

#include "core/settings/RecordReader.h"
#include "core/settings/RecordWriter.h"
#include "core/text/IndexedName.h"

namespace {

// Two folders, three panel files, eleven sounds, the plug-in path and the fixed date. A text added
// to transfer() must be counted here too, or maximumSize() comes out too small.
constexpr int kTextCount = 18;
// Everything except the texts and their byte counts. With 17 custom colours, the fields up to and
// including the cell count take 204 bytes; the remaining 144 are room for 24 cells of 6 bytes.
constexpr int kFixedBytes = 348;

// Both directions walk this one list, so reading and writing cannot drift
// apart. `R` is const for writing.
template <class Io, class R> void transfer(Io &io, R &r)
{
    auto &f = r.folders;
    // The control name is not stored in the settings file but is the key of the exact text in the
    // side file, so renaming it loses the match with existing side files.
    io.text(QStringLiteral("Text2(0)"), f.fareFolder);
    io.text(QStringLiteral("Text2(1)"), f.tapeFolder);

    auto &p = r.panel;
    io.int16(p.showTicketNumbers);
    for (auto &c : p.ticketNumberColors)
        io.color(c);
    io.int16(p.numberingStyle);
    io.int16(p.leadingZero);
    io.int16(p.autoPanels);
    io.int16(p.individualPanels);
    for (auto &choice : p.pictures) {
        io.int16(choice.builtIn);
        io.int16(choice.user);
    }
    for (int i = 0; i < 3; ++i)
        io.text(indexedName("txtSelectPanel", i), p.panelFiles[i]);

    auto &d = r.degitParts;
    io.color(d.cellBackColor);
    io.color(d.cellUnlitColor);
    io.color(d.cellLitColor);
    io.int16(d.showStopPosition);
    io.int16(d.stopPositionCell);
    io.int16(d.stopPositionFromZero);
    io.int16(d.showTicketNumber);
    io.int16(d.ticketNumberCell);
    io.int16(d.showRouteNumber);
    io.int16(d.routeNumberCell);
    io.int16(d.showDataColumn);
    io.int16(d.dataColumn);
    io.int16(d.dataColumnCell);

    auto &c = r.chimei;
    io.color(c.backColor);
    io.color(c.foreColor);
    io.int16(c.fontOption);
    io.int16(c.bold);

    auto &s = r.sound;
    io.text(indexedName("txtSelectSound", 0), s.routeSettingSound);
    io.text(indexedName("txtSelectSound", 1), s.resetSound);
    // Stored although no option uses it; without this line all later fields would shift.
    io.text(indexedName("txtSelectSound", 2), s.unusedSound2);
    io.int16(s.stepAlways);
    io.int16(s.stepByData);
    io.int16(s.stepSync);
    io.int16(s.stepAsync);
    io.text(indexedName("txtSelectSound", 7), s.stepSound);
    io.int16(s.stepSoundColumn);
    for (int i = 0; i < 3; ++i)
        io.text(indexedName("txtSelectSound", 8 + i), s.stepSoundsByValue[i]);
    io.int16(s.preAlways);
    io.int16(s.preByFlag);
    io.int16(s.preSync);
    io.int16(s.preAsync);
    // The pre sounds have lower control numbers than the step sounds but come after them in the
    // file.
    io.text(indexedName("txtSelectSound", 3), s.preSound);
    for (int i = 0; i < 3; ++i)
        io.text(indexedName("txtSelectSound", 4 + i), s.preSoundsByFlag[i]);

    auto &v = r.preview;
    io.int16(v.useTicketPreview);
    io.text(QStringLiteral("txtSeiriPlgDir"), v.pluginPath);
    for (auto &mode : v.dateModes)
        io.int16(mode);
    io.text(QStringLiteral("Label10"), v.fixedDate);

    auto &k = r.ctrlData;
    io.int16(k.entryView);
    io.int32(k.scrollSpeed);
    io.int32(k.scrollInterval);
    io.int16(k.lateNightFare);
    io.int16(k.previewOpen);
    io.int32(k.left);
    io.int32(k.top);

    io.int32(r.form.left);
    io.int32(r.form.top);

    for (auto &color : r.customColors)
        io.color(color);

    // One 16-bit field before the cells. How many cells follow is set by the size of r.cells, not
    // by this number.
    io.cellCount();
    for (auto &cell : r.cells) {
        io.int16(cell.shift);
        io.int16(cell.zeroMode);
        io.int16(cell.fillZero);
    }
}

struct WriteIo {
    RecordWriter w;
    void int16(qint16 v) { w.int16(v); }
    void int32(qint32 v) { w.int32(v); }
    void color(quint32 v) { w.color(v); }
    void text(const QString &control, const QString &v) { w.text(control, v); }
    void cellCount() { w.int16(SettingsFile::kStoredCellCount); }
};

// Non-const references make the compiler reject a field whose type does not match its stored
// width. WriteIo takes values and would convert silently.
struct ReadIo {
    RecordReader r;
    void int16(qint16 &v) { v = r.int16(); }
    void int32(qint32 &v) { v = r.int32(); }
    void color(quint32 &v) { v = r.color(); }
    void text(const QString &control, QString &v) { v = r.text(control); }
    // Read only to step over its two bytes.
    void cellCount() { r.int16(); }
};

} // namespace

SettingsFile::Written SettingsFile::serialize(const SettingsRecords &records)
{
    WriteIo io;
    transfer(io, records);
    return { io.w.bytes(), io.w.exactTexts() };
}

SettingsFile::Parsed SettingsFile::parse(const QByteArray &bytes, const QMap<QString, QString> &exactTexts)
{
    Parsed parsed;
    ReadIo io { RecordReader(bytes, exactTexts) };
    // Runs to the end even when the bytes run out, since the reader then delivers zeros and empty
    // texts; one test afterwards is enough.
    transfer(io, parsed.records);
    parsed.ok = !io.r.failed();
    if (!parsed.ok) {
        // Drops the partly filled records, so a file that is too short yields defaults and no
        // mixture.
        parsed.records = {};
        parsed.error = SettingsError::pastEndOfFile();
    }
    return parsed;
}

qint64 SettingsFile::maximumSize()
{
    // Each text can take a 2-byte count and 65535 bytes, so the limit is 348 + 18 × 65537 =
    // 1180014 bytes.
    return kFixedBytes + qint64(kTextCount) * (2 + 0xFFFF);
}
