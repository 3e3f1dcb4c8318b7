/*
 * Checks a route document held in memory against the .hy3 bytes it was read from and can write
 * back. Most tests write bytes into a temporary directory, open them, edit through the document
 * and then compare its content, its bytes or its undo stack with values worked out separately.
 * Files that are only opened and saved must come back byte for byte, so edits are judged by what
 * they leave alone as much as by what they change. Undo is tested by comparing whole content
 * snapshots, and fare filling by small sums that can be done by hand.
 */
#include "core/editor/FareFill.h"
#include "core/editor/RouteDocument.h"
#include "core/fare/FareChart.h"
#include "support/FileBytes.h"
#include "support/Hy3Bytes.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using testhy3::int16;
using testhy3::stop;
using testhy3::threeStops;
using testsupport::readAll;

namespace {

// Keeps the temporary directory alive as long as the document that was opened from it. Members are
// destroyed in reverse order, so the document goes before the directory is deleted.
struct Opened {
    QTemporaryDir dir;
    QString path;
    RouteDocument document;
};

// Returns null when either the write or the open fails, so callers must verify the pointer before
// using it.
std::unique_ptr<Opened> opened(const QByteArray &bytes)
{
    auto o = std::make_unique<Opened>();
    o->path = o->dir.filePath("7.hy3");
    if (!testsupport::writeFile(o->path, bytes) || !o->document.open(o->path))
        return nullptr;
    return o;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Every test builds its own document, so none relies on the order in which they
// run.
class TestRouteDocument : public QObject {
    Q_OBJECT
private slots:
    // Test mode redirects the standard writable locations, which keeps the tests out of the user's
    // own data and settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void unchangedFilesSaveByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const QString &dir : { QStringLiteral(MICHIKAZE_SAMPLES_DIR), QStringLiteral(OPERATION_FARES) })
            for (const QFileInfo &file : QDir(dir).entryInfoList({ "*.hy3" }, QDir::Files)) {
                // The first two bytes form a little-endian signed count. FB FF reads as -5, for
                // example, and such a file gets no row here.
                const QByteArray bytes = readAll(file.filePath());
                // Files the simulator refuses are refused by the editor too.
                if (bytes.size() > 2 && qint16(quint8(bytes[0]) | quint8(bytes[1]) << 8) > 0)
                    QTest::newRow(qPrintable(file.fileName())) << bytes;
            }
        // The length is passed explicitly because the leading zero byte would otherwise end the
        // string: two bytes plus the seven letters make 9.
        QTest::newRow("bytes after the records") << threeStops(0) + QByteArray("\x00\xFFtrailer", 9);
        // Code page 932 has more than one code for some characters, so decoding a name and
        // encoding it again can give different bytes. This row passes only if the original bytes
        // survive.
        QTest::newRow("NEC duplicate in a name") << int16(1) + stop("\xED\x40\x8E\x9B", 1);
        // The saved file must be just as short, not padded out to a full record.
        QTest::newRow("cut short") << threeStops(0).chopped(7);
    }
    void unchangedFilesSaveByteForByte()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(bytes.size() > 2);
        const auto o = opened(bytes);
        QVERIFY(o);
        QVERIFY(!o->document.modified());
        const QString out = o->dir.filePath("out.hy3");
        QVERIFY(o->document.save(out));
        QCOMPARE(readAll(out).toHex(), bytes.toHex());
        // An edit taken back leaves the file as it was, too.
        o->document.setFares({ { 0, 1, 999 } }, "x");
        o->document.undoStack().undo();
        QVERIFY(o->document.save(out));
        QCOMPARE(readAll(out).toHex(), bytes.toHex());
    }

    void editsKeepWhatTheyDoNotTouch()
    {
        const QByteArray trailer("\x01\x02tail", 6);
        const auto o
            = opened(int16(2) + stop("\xED\x40", 1) + stop("B", 2, { { 1, 180 }, { 150, 3 } }) + trailer);
        QVERIFY(o);
        // Rows count from zero and ticket numbers from one: this changes the second stop's fare at
        // ticket 1 from 180 to 220. The odd name bytes, the entry at 150 and the trailer must stay
        // as they were.
        o->document.setFares({ { 1, 1, 220 } }, "fare");
        QVERIFY(o->document.modified());
        const QByteArray expected
            = int16(2) + stop("\xED\x40", 1) + stop("B", 2, { { 1, 220 }, { 150, 3 } }) + trailer;
        QCOMPARE(o->document.fileBytes().toHex(), expected.toHex());
    }

    void refusesFilesTheSimulatorRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The count is backed by 302 real records, so a refusal cannot be blamed on missing data.
        QByteArray many = int16(302);
        for (int i = 0; i < 302; ++i)
            many += stop("S", 0);
        QTest::newRow("302 stops") << many;
        QTest::newRow("no stop") << int16(0);
        QTest::newRow("negative count") << int16(-5);
        QTest::newRow("one byte") << QByteArray("\x01", 1);
    }
    void refusesFilesTheSimulatorRefuses()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("1.hy3"), bytes));
        RouteDocument document;
        const Result<void> r = document.open(dir.filePath("1.hy3"));
        QVERIFY(!r);
        QVERIFY(!r.error().isEmpty());
        // A directory in place of a file must fail as well.
        QVERIFY(!document.open(dir.path()));
    }

    void undoAndRedoEveryKindOfEdit()
    {
        const auto o = opened(threeStops(0));
        QVERIFY(o);
        RouteDocument &d = o->document;
        QSignalSpy changed(&d, &RouteDocument::contentChanged);
        const RouteContent start = d.content();
        d.setFares({ { 2, 1, 250 }, { 2, 2, 190 } }, "fares");
        QVERIFY(d.renameStop(0, QStringLiteral("駅前（北口）")));
        d.setTicket(2, 3);
        d.insertStop(1, QStringLiteral("中町"));
        d.moveStop(0, 3);
        d.removeStop(0);
        // One call is one undo step and one signal, even for setFares with two cells.
        QCOMPARE(d.undoStack().count(), 6);
        QCOMPARE(changed.count(), 6);
        const RouteContent end = d.content();
        while (d.undoStack().canUndo())
            d.undoStack().undo();
        QCOMPARE(d.content(), start);
        QVERIFY(!d.modified());
        while (d.undoStack().canRedo())
            d.undoStack().redo();
        QCOMPARE(d.content(), end);
    }

    // Each undo step goes back exactly one edit, whatever the edit moved.
    void undoStepsRetraceEveryEdit()
    {
        const auto o = opened(threeStops(0));
        QVERIFY(o);
        RouteDocument &d = o->document;
        // seen[i] is the content after i edits. Seven edits give eight snapshots, so undoing
        // starts by comparing with seen[6] and ends at seen[0].
        QVector<RouteContent> seen { d.content() };
        d.insertStop(3, QStringLiteral("終点"));
        seen << d.content();
        d.setFares({ { 3, 2, 400 } }, "fare");
        seen << d.content();
        d.moveStop(3, 0);
        seen << d.content();
        d.insertStop(0, QStringLiteral("始発"));
        seen << d.content();
        d.setTicket(1, 9);
        seen << d.content();
        d.removeStop(4);
        seen << d.content();
        d.removeStop(0);
        seen << d.content();
        QCOMPARE(d.undoStack().count(), seen.size() - 1);
        for (int i = seen.size() - 2; i >= 0; --i) {
            d.undoStack().undo();
            QVERIFY2(d.content() == seen[i], qPrintable(QStringLiteral("after undoing to %1").arg(i)));
        }
        for (int i = 1; i < seen.size(); ++i) {
            d.undoStack().redo();
            QVERIFY2(d.content() == seen[i], qPrintable(QStringLiteral("after redoing to %1").arg(i)));
        }
    }

    // The history of a long session on the longest route stays within its
    // steps and bytes: the oldest steps go, the newest can all be undone,
    // back to what the content was then, and redone; a saved state among
    // them is still known as saved.
    void historyStaysBounded_data()
    {
        QTest::addColumn<int>("edits");
        QTest::addColumn<bool>("everyStop");
        QTest::newRow("one fare at a time") << RouteDocument::kUndoSteps + 40 << false;
        QTest::newRow("a column of every stop") << 120 << true;
    }
    void historyStaysBounded()
    {
        QFETCH(int, edits);
        QFETCH(bool, everyStop);
        // Repeats the edit on a plain RouteContent, giving an expected result that does not depend
        // on the document. The value i + 1 differs at every step, so no edit is a repeat of the
        // one before.
        const auto edit = [everyStop](RouteContent &content, int i) {
            if (everyStop) {
                for (FareRecord &r : content.records)
                    r.Fare[size_t(i % kFareColumns)] = qint16(i + 1);
            } else {
                content.records[i % kFareRows].Fare[size_t((i * 7) % kFareColumns)] = qint16(i + 1);
            }
        };
        RouteDocument d;
        d.newRoute(kFareRows);
        const RouteContent start = d.content();
        // The clean mark is set once this many edits are done, after edit 115 of 120 for instance,
        // so exactly five undos from the end must reach it.
        const int savedAt = edits - 5;
        for (int i = 0; i < edits; ++i) {
            RouteContent next = d.content();
            edit(next, i);
            // The column case hands over the whole content as one step, while the other case names
            // a single cell, adding 1 to turn the array index into a ticket number.
            if (everyStop)
                d.replace(next, "column");
            else
                d.setFares({ { i % kFareRows, 1 + (i * 7) % kFareColumns, qint16(i + 1) } }, "fare");
            QVERIFY(d.content() == next);
            if (i + 1 == savedAt)
                d.undoStack().setClean();
        }
        const RouteContent end = d.content();
        const int kept = d.undoStack().count();
        QVERIFY(kept <= RouteDocument::kUndoSteps);
        QVERIFY(d.undoBytes() <= RouteDocument::kUndoBytes);
        QVERIFY(kept < edits);
        // The lower bound shows that trimming leaves a useful history, and it also guarantees the
        // five undos below.
        QVERIFY(kept >= 20);
        // Single fares are small enough that the step limit decides, not the byte limit.
        if (!everyStop)
            QCOMPARE(kept, RouteDocument::kUndoSteps);

        for (int i = 0; i < 5; ++i)
            d.undoStack().undo();
        QVERIFY(!d.modified());
        while (d.undoStack().canUndo())
            d.undoStack().undo();
        QVERIFY(d.modified());
        // Dropped steps can no longer be undone, so the oldest reachable content is the start plus
        // the first edits - kept edits. If 50 of 120 were kept, 70 would be replayed here.
        RouteContent oldest = start;
        for (int i = 0; i < edits - kept; ++i)
            edit(oldest, i);
        QVERIFY(d.content() == oldest);
        while (d.undoStack().canRedo())
            d.undoStack().redo();
        QVERIFY(d.content() == end);
    }

    void renameRefusesWhatCodePage932CannotHold()
    {
        const auto o = opened(threeStops(0));
        QVERIFY(o);
        const Result<void> r = o->document.renameStop(0, QStringLiteral("café"));
        QVERIFY(!r);
        // The message must name the offending character, and the refused rename must leave the
        // document unmodified.
        QVERIFY(r.error().contains(QStringLiteral("é")));
        QVERIFY(!o->document.modified());
    }

    void ticketChangeCarriesItsColumn()
    {
        const auto o = opened(threeStops(0));
        QVERIFY(o);
        o->document.setTicket(1, 5); // 本町 2 → 5: its fares move along
        const RouteContent &c = o->document.content();
        QCOMPARE(c.records.at(1).SeiriNum, qint16(5));
        // The third stop's 180 has moved from ticket 2 to ticket 5, leaving zero behind.
        QCOMPARE(c.records.at(2).fare(5), qint16(180));
        QCOMPARE(c.records.at(2).fare(2), qint16(0));
        QVERIFY(!farechart::obstacle(c.records));
    }

    void stopsComeAndGo()
    {
        const auto o = opened(threeStops(0));
        QVERIFY(o);
        RouteDocument &d = o->document;
        d.insertStop(3, QStringLiteral("岬口"));
        QCOMPARE(d.content().stops(), 4);
        QCOMPARE(d.content().records.at(3).SeiriNum, qint16(3)); // the next free number
        // The name's bytes in code page 932 are stored beside the decoded text, so a new stop
        // needs both filled in.
        QCOMPARE(d.content().nameBytes.at(3), QByteArray("\x96\xA6\x8C\xFB"));
        d.removeStop(1); // 本町: nobody else issues ticket 2, so its fares go
        QCOMPARE(d.content().stops(), 3);
        // Row 1 is now the former third stop: its fare at ticket 2 is cleared, while the 200 at
        // ticket 1 stays.
        QCOMPARE(d.content().records.at(1).fare(2), qint16(0));
        QCOMPARE(d.content().records.at(1).fare(1), qint16(200));
        d.moveStop(2, 0);
        QCOMPARE(d.content().records.at(0).Chimei, QStringLiteral("岬口"));
    }

    void fillsTheTriangle()
    {
        const auto o = opened(threeStops(0));
        QVERIFY(o);
        RouteDocument &d = o->document;
        // The fill only works out the cells; setFares applies them, which is why each fill counts
        // as one undo step.
        d.setFares(farefill::uniform(d.content(), 210), "uniform");
        QCOMPARE(d.content().records.at(1).fare(1), qint16(210));
        QCOMPARE(d.content().records.at(2).fare(1), qint16(210));
        QCOMPARE(d.content().records.at(2).fare(2), qint16(210));
        QCOMPARE(d.content().records.at(0).fare(1), qint16(0)); // above the diagonal
        // 180 up to 3 km, then 20 yen per kilometre started.
        d.setFares(farefill::byDistance(d.content(), { 0.0, 3.0, 5.5 }, { 180, 3.0, 20 }), "distance");
        // The list holds each stop's position along the route, and the fare follows from the
        // difference: 3.0 - 0.0 is still within the base distance.
        QCOMPARE(d.content().records.at(1).fare(1), qint16(180));
        QCOMPARE(d.content().records.at(2).fare(1), qint16(240)); // 5.5 km: 3 started beyond 3 km
        QCOMPARE(d.content().records.at(2).fare(2), qint16(180)); // 2.5 km
        QCOMPARE(d.undoStack().count(), 2);
    }

    void fareByDistanceAtTheSteps_data()
    {
        QTest::addColumn<double>("km");
        QTest::addColumn<int>("fare");
        QTest::newRow("0 km") << 0.0 << 180;
        QTest::newRow("at the base") << 3.0 << 180;
        QTest::newRow("just beyond") << 3.1 << 200;
        QTest::newRow("4 km") << 4.0 << 200;
        // The sum of these binary fractions can land a hair above 4, which must not count as
        // another kilometre started and give 220.
        QTest::newRow("float sum at 4 km") << (0.1 + 0.2 + 3.7) << 200;
        // 1.05 km beyond the base is two kilometres started, so 180 + 2 * 20. Any rounding
        // tolerance therefore has to stay below 0.05 km.
        QTest::newRow("4.05 km") << 4.05 << 220;
    }
    void fareByDistanceAtTheSteps()
    {
        QFETCH(double, km);
        QFETCH(int, fare);
        QCOMPARE(farefill::fareByDistance({ 180, 3.0, 20 }, km), fare);
    }

    void autosaveKeepsUnsavedWork()
    {
        const auto o = opened(threeStops(0));
        QVERIFY(o);
        RouteDocument &d = o->document;
        d.autosave();
        QVERIFY(!QFile::exists(d.autosavePath())); // nothing unsaved
        d.setFares({ { 1, 1, 300 } }, "fare");
        d.autosave();
        QVERIFY(QFile::exists(d.autosavePath()));
        QCOMPARE(readAll(d.autosavePath()), d.fileBytes());
        // Saving to the document's own path makes the autosave obsolete, so the file must be gone
        // afterwards.
        QVERIFY(d.save(o->path));
        QVERIFY(!QFile::exists(d.autosavePath()));
    }
};

// Runs without a GUI application, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRouteDocument)
#include "tst_route_document.moc"
