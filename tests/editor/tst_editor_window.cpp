/*
 * Drives the route editor's window the way a user does, by keys, menu actions and dialogs, and
 * checks the result in the document, in the files written and in the messages shown. Most tests
 * put a route file into a temporary folder with Rig, call open() and then act on the chart or the
 * stop panel. Questions and file choosers go through the interaction module, which in headless
 * mode answers them itself and records the messages; that mode, the records and the environment
 * are shared by the whole process. Other tests start the built programs as child processes and
 * look at their exit codes and output.
 */
#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/editor/RouteDocument.h"
#include "editor/ChartView.h"
#include "editor/EditorWindow.h"
#include "editor/FarePreview.h"
#include "editor/GtfsImportDialog.h"
#include "editor/ScratchFolder.h"
#include "editor/StopPanel.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"
#include "support/DialogDriver.h"
#include "support/FileBytes.h"
#include "support/Hy3Bytes.h"
#include "support/ProgramRun.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testhy3::int16;
using testhy3::stop;
using testhy3::threeStops;
using testsupport::readAll;

namespace {

// A window with a copy of threeStops() open, shown and active.
struct Rig {
    // Members are destroyed in reverse order, so the window goes first, while the folder holding
    // its file still exists.
    QTemporaryDir dir;
    QString path;
    EditorWindow window;

    // Writes the file but does not open it, which lets a test prepare something else on disk
    // before open(). The name matters: the simulator tests take the route number from it.
    explicit Rig(const QString &name = QStringLiteral("7.hy3"), const QByteArray &bytes = threeStops())
    {
        path = dir.filePath(name);
        testsupport::writeFile(path, bytes);
    }
    // Returns false when the file cannot be opened or the window does not become active in time.
    // Typing depends on the active window, because type() sends its keys to the focus widget.
    bool open()
    {
        if (!window.openFile(path))
            return false;
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
    ChartView &view() { return *window.chartView(); }
    // The stop counts from 0 but the column is a ticket number counting from 1: fare(2, 1) is the
    // cell at model index (2, 0) while the first stop issues ticket 1. The cast is needed as
    // document() is not const.
    qint16 fare(int stop, int column) const
    {
        return const_cast<EditorWindow &>(window).document().content().records.at(stop).fare(column);
    }
    // Types `text` into the chart at the current cell as a user does.
    void type(const QString &text)
    {
        // The first key goes to the chart and opens the cell's editor, which then has the focus
        // and takes the other keys. The text must not be empty and must fit Latin-1.
        QTest::keyClick(&view(), text.at(0).toLatin1());
        for (int i = 1; i < text.size(); ++i)
            QTest::keyClick(QApplication::focusWidget(), text.at(i).toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The item delegate commits an entry from the event loop.
        QCoreApplication::processEvents();
    }
};

// Japanese text as an input method commits it.
void commitText(QWidget *widget, const QString &text)
{
    // Key clicks carry single Latin-1 characters here, so Japanese text is sent as a commit event
    // instead. It replaces a selection or goes in at the cursor.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestEditorWindow : public QObject {
    Q_OBJECT
private slots:
    // Test mode moves the standard writable locations away from the user's own folders. Headless
    // mode keeps a question from blocking the run; a test that switches it off has to switch it on
    // again.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        interaction::setHeadless(true);
    }
    // Runs before every test function and every data row, so a test can compare the number of
    // messages with a fixed count.
    void init() { interaction::clearRecords(); }

    void commandLine()
    {
        // The exit codes form the contract with scripts: 0 for success, 2 for arguments that make
        // no sense, 1 for a file that cannot be used.
        const QString editor = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze-editor");
        const testsupport::ProgramRun help = testsupport::runProgram(editor, { "--help" });
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Usage: michikaze-editor [FILE.hy3]"));
        const testsupport::ProgramRun version = testsupport::runProgram(editor, { "--version" });
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith("michikaze-editor "));
        QCOMPARE(testsupport::runProgram(editor, { "--frobnicate" }).exitCode, 2);
        QCOMPARE(testsupport::runProgram(editor, { "a.hy3", "b.hy3" }).exitCode, 2);
        // Zero is refused as a stop number, while the screenshot below accepts 10.
        QCOMPARE(testsupport::runProgram(editor, { "--stop", "0" }).exitCode, 2);

        // A screenshot needs no display and leaves no autosave behind.
        QTemporaryDir dir;
        const testsupport::ProgramRun shot = testsupport::runProgram(editor,
            { QStringLiteral(MICHIKAZE_SAMPLES_DIR "/12.hy3"), "--stop", "10", "--screenshot",
                dir.filePath("e.png") });
        QCOMPARE(shot.exitCode, 0);
        // A PNG file starts with byte 0x89 and the letters PNG. The hex escape ends before the P,
        // which is not a hex digit.
        QVERIFY(readAll(dir.filePath("e.png")).startsWith("\x89PNG"));
        QCOMPARE(testsupport::runProgram(
                     editor, { dir.filePath("none.hy3"), "--screenshot", dir.filePath("f.png") })
                     .exitCode,
            1);
    }

    // Started where it cannot work, the editor says why in one line and
    // exits 1, as the simulator does.
    void startFailuresSayWhy_data()
    {
        // Arguments starting with neither a slash nor a dash are file names that the test places
        // in its temporary folder. The last column lists fragments the error line must contain.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QStringList>("said");
        const QString demo = QStringLiteral(MICHIKAZE_SAMPLES_DIR "/12.hy3");
        QTest::newRow("no display") << QStringList { demo } << false << QStringList { "no display" };
        QTest::newRow("screenshot of a file that is not there") << QStringList { "none.hy3", "--screenshot",
            "f.png" } << true << QStringList { "cannot open", "none.hy3", QStringLiteral("見つかりません") };
        // The dot becomes the temporary folder itself, which exists and so cannot be written as a
        // file.
        QTest::newRow("screenshot onto a folder") << QStringList { demo, "--screenshot",
            "." } << true << QStringList { "cannot write", QStringLiteral("フォルダ") };
    }
    void startFailuresSayWhy()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, display);
        QFETCH(QStringList, said);
        QTemporaryDir dir;
        for (QString &arg : args)
            if (!arg.startsWith('/') && !arg.startsWith('-'))
                arg = dir.filePath(arg);
        // The row without a display passes the names of the variables through which Qt would find
        // one; the other rows pass an empty list.
        const testsupport::ProgramRun run
            = testsupport::runProgram(QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze-editor"), args, 20000, 0,
                display ? QStringList() : QStringList { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" });
        // Checked before the exit code, which tells nothing about a program that crashed or was
        // still running.
        QVERIFY(run.finished && !run.crashed);
        QCOMPARE(run.exitCode, 1);
        // One line of its own, whatever Qt itself warns about.
        const QStringList own
            = QString::fromUtf8(run.err).split('\n').filter(QRegularExpression("^michikaze-editor: "));
        // Exactly one line may carry the program's own prefix: none would leave the user without a
        // reason, two would break the promise of a single line.
        QCOMPARE(own.size(), 1);
        for (const QString &part : said)
            QVERIFY2(own.first().contains(part), qPrintable(own.first()));
    }

    // Both programs read Qt's Japanese translations for their stock dialogs
    // (file choosers, the quit prompt's はい / いいえ / キャンセル).
    void stockDialogsSpeakJapanese_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("editor") << "michikaze-editor"
                                << QStringList { MICHIKAZE_SAMPLES_DIR "/12.hy3", "--screenshot", "e.png" };
        // The settings file gets a path in the temporary folder too, so the user's own settings
        // play no part.
        QTest::newRow("simulator") << "michikaze" << QStringList { "--settings", "none.in4", "--state" };
    }
    // The dialogs themselves are not opened. The test records which files the program opens, with
    // strace, and looks for the translation file among them.
    void stockDialogsSpeakJapanese()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("needs strace");
        QTemporaryDir dir;
        for (QString &arg : args)
            if (!arg.startsWith('/') && !arg.startsWith('-'))
                arg = dir.filePath(arg);
        const QString trace = dir.filePath("trace");
        // The leak checker of a sanitizer build cannot run under a tracer.
        const QByteArray asanOptions = qgetenv("ASAN_OPTIONS");
        // Set in this process, because the traced program inherits the environment. The guard that
        // follows puts the old value back even when a check fails and leaves the function early.
        qputenv("ASAN_OPTIONS", asanOptions + ":detect_leaks=0");
        const auto restore = qScopeGuard([&asanOptions] { qputenv("ASAN_OPTIONS", asanOptions); });
        const testsupport::ProgramRun run = testsupport::runProgram(QStringLiteral("strace"),
            QStringList {
                "-f", "-e", "trace=openat", "-o", trace, QStringLiteral(MICHIKAZE_BIN_DIR "/") + program }
                + args,
            60000);
        // strace passes on the exit code of the program it ran, so this is the program's own
        // result.
        QCOMPARE(run.exitCode, 0);
        // strace prints paths in quotes, so the slash and the closing quote make the whole file
        // name match and not a part of one.
        QVERIFY(readAll(trace).contains("/qtbase_ja.qm\""));
    }

    // Follows two entries through the chart, undo and redo, the saved bytes and a second document
    // that reads them back. The route starts with fares 200 and 180 at its third stop.
    void typeUndoSaveReload()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.view().setCurrentIndex(rig.view().model()->index(2, 0));
        rig.type("250");
        QCOMPARE(rig.fare(2, 1), qint16(250));
        // Enter went down; the next stop's cell takes the next entry.
        QCOMPARE(rig.view().currentIndex().row(), 2); // the last row stays
        // Model column 1 belongs to ticket 2, so this entry replaces the 180.
        rig.view().setCurrentIndex(rig.view().model()->index(2, 1));
        rig.type("-1");
        QCOMPARE(rig.fare(2, 2), qint16(-1));
        QVERIFY(rig.window.isWindowModified());

        rig.window.action("actionUndo")->trigger();
        // Each entry is an undo step of its own: the -1 goes back to 180 while the 250 typed
        // before it stays.
        QCOMPARE(rig.fare(2, 2), qint16(180));
        QCOMPARE(rig.fare(2, 1), qint16(250));
        rig.window.action("actionRedo")->trigger();
        QCOMPARE(rig.fare(2, 2), qint16(-1));

        QVERIFY(rig.window.saveTo(rig.path));
        QVERIFY(!rig.window.isWindowModified());
        // A fresh document reads the file, so what is compared comes from disk and not from the
        // window's memory.
        RouteDocument reloaded;
        QVERIFY(reloaded.open(rig.path));
        QCOMPARE(reloaded.content(), rig.window.document().content());
        // The file is built by hand, independently of the editor's writer: the number of stops,
        // then for each stop its name, ticket number and pairs of column and fare, such as { 1,
        // 250 }.
        const QByteArray expected = int16(3) + stop("\x89\x77\x91\x4F", 1)
            + stop("\x96\x7B\x92\xAC", 2, { { 1, 180 } })
            + stop("\x8D\x60\x92\xAC", 3, { { 1, 250 }, { 2, -1 } });
        // Compared as hex so that a difference in these binary bytes can be read in the failure
        // message.
        QCOMPARE(readAll(rig.path).toHex(), expected.toHex());
    }

    void enterMovesDownAndANonNumberIsRefused()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.view().setCurrentIndex(rig.view().model()->index(1, 0));
        rig.type("190");
        QCOMPARE(rig.view().currentIndex().row(), 2);
        QCOMPARE(rig.fare(1, 1), qint16(190));
        // Row 2 became current through Enter, without another setCurrentIndex, so the refused text
        // is aimed at the fare of 200.
        rig.type("4x");
        QCOMPARE(rig.fare(2, 1), qint16(200));
        // The valid 190 made one step; the refused entry must not add an empty one to the undo
        // stack.
        QCOMPARE(rig.window.document().undoStack().count(), 1);
    }

    void copyPasteAndClearRanges()
    {
        Rig rig;
        QVERIFY(rig.open());
        QAbstractItemModel &m = *rig.view().model();
        rig.view().setCurrentIndex(m.index(1, 0));
        rig.view().selectionModel()->select(
            QItemSelection(m.index(1, 0), m.index(2, 1)), QItemSelectionModel::ClearAndSelect);
        // Cells are joined by tabs and each row ends with a newline. The second stop has no fare
        // in the second column, which gives an empty field rather than a 0.
        QCOMPARE(rig.view().selectedText(), QStringLiteral("180\t\n200\t180\n"));

        // A range from a spreadsheet, cut at the chart's edge.
        rig.view().setCurrentIndex(m.index(1, 0));
        // The paste starts at the current cell: 210 lands in row 1, and 230, 220 and 999 fill
        // columns 1 to 3 of the row below. Line ends of \r\n are accepted.
        QVERIFY(rig.view().pasteText(QStringLiteral("210\t\t999\r\n230\t220\t999\r\n")));
        QCOMPARE(rig.fare(1, 1), qint16(210));
        QCOMPARE(rig.fare(2, 1), qint16(230));
        QCOMPARE(rig.fare(2, 2), qint16(220));
        QCOMPARE(rig.fare(2, 3), qint16(999));
        // The whole range is one undo step, however many cells it changes.
        QCOMPARE(rig.window.document().undoStack().count(), 1);

        // A range holding text is refused whole.
        QVERIFY(!rig.view().pasteText(QStringLiteral("1\tabc\n")));
        // The 1 in the refused range is valid by itself but must not be written either; the user
        // gets one message instead.
        QCOMPARE(rig.fare(1, 1), qint16(210));
        QCOMPARE(interaction::messages().size(), 1);

        // Delete sets the three selected fares to 0, and a single undo brings them back together.
        rig.view().selectionModel()->select(
            QItemSelection(m.index(2, 0), m.index(2, 2)), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(&rig.view(), Qt::Key_Delete);
        QCOMPARE(rig.fare(2, 1), qint16(0));
        QCOMPARE(rig.fare(2, 3), qint16(0));
        rig.window.action("actionUndo")->trigger();
        QCOMPARE(rig.fare(2, 1), qint16(230));
    }

    void stopPanelShowsBytesAndRenames()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.view().setCurrentIndex(rig.view().model()->index(0, 0));
        StopPanel &panel = *rig.window.stopPanel();
        QCOMPARE(panel.nameEdit()->text(), QStringLiteral("駅前"));
        QCOMPARE(panel.bytesLabel()->text(), QStringLiteral("4 バイト"));
        panel.nameEdit()->selectAll();
        commitText(panel.nameEdit(), QStringLiteral("市民病院東口"));
        // Each of these characters counts two bytes, so six make 12. The label holds nothing else
        // at that length.
        QCOMPARE(panel.bytesLabel()->text(), QStringLiteral("12 バイト"));
        commitText(panel.nameEdit(), QStringLiteral("前"));
        // The seventh character makes 14 bytes, and the label now adds a remark on scrolling.
        QVERIFY(panel.bytesLabel()->text().contains(QStringLiteral("14 バイト")));
        QVERIFY(panel.bytesLabel()->text().contains(QStringLiteral("スクロール")));
        // Return hands the name to the document, and the chart's row header must follow it at
        // once.
        QTest::keyClick(panel.nameEdit(), Qt::Key_Return);
        QCOMPARE(rig.window.document().content().records.at(0).Chimei, QStringLiteral("市民病院東口前"));
        QCOMPARE(
            rig.view().model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1 市民病院東口前"));

        panel.ticketBox()->setValue(9);
        QCOMPARE(rig.window.document().content().records.at(0).SeiriNum, qint16(9));
        // The chart changes its shape; the cursor stays on the stop.
        rig.view().setCurrentIndex(rig.view().model()->index(2, 1));
        panel.ticketBox()->setValue(7);
        QCOMPARE(rig.window.document().content().records.at(2).SeiriNum, qint16(7));
        QCOMPARE(rig.view().currentIndex().row(), 2);
        QCOMPARE(panel.stop(), 2);
        // Ticket 1 of the first stop became 9, so the fare of 200 is now stored under column 9.
        QCOMPARE(rig.fare(2, 9), qint16(200)); // the column moved with the ticket
        // The first chart column still belongs to the first stop, although its number is now
        // higher than the next one's: the tickets read 9, 2 and 7.
        QCOMPARE(rig.view().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("9"));
    }

    void allColumnsReachWhatTheChartCannotShow()
    {
        // Stop B has a fare in column 150, while the two stops issue tickets 1 and 2 only. The
        // normal chart has no column for it.
        Rig rig(QStringLiteral("7.hy3"), int16(2) + stop("A", 1) + stop("B", 2, { { 1, 180 }, { 150, 3 } }));
        QVERIFY(rig.open());
        QAbstractItemModel &m = *rig.view().model();
        QCOMPARE(m.columnCount(), 2);
        rig.window.action("actionAllColumns")->trigger();
        QCOMPARE(m.columnCount(), 150);
        QCOMPARE(m.data(m.index(1, 149)).toString(), QStringLiteral("3"));
        // With all columns shown, model column 149 is ticket 150. Typing there must change the
        // hidden value and not one of the usual fares.
        rig.view().setCurrentIndex(m.index(1, 149));
        rig.type("2");
        QCOMPARE(rig.fare(1, 150), qint16(2));
        // The action is a switch: triggering it again takes the extra columns away.
        rig.window.action("actionAllColumns")->trigger();
        QCOMPARE(m.columnCount(), 2);
    }

    void previewShowsTheSelectedStop()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.view().setCurrentIndex(rig.view().model()->index(2, 1));
        Form1 &panel = rig.window.preview()->panel();
        // Display n shows the fare for ticket n at the selected stop. The text is trimmed because
        // it may be padded to the width of the display.
        QCOMPARE(panel.Degit(1)->shownText().trimmed(), QStringLiteral("200"));
        QCOMPARE(panel.Degit(2)->shownText().trimmed(), QStringLiteral("180"));
        QCOMPARE(panel.ChimeiCtl()->lastText(), QStringLiteral("港町"));
        // The current cell is the one for ticket 2, so the second display must follow the edit
        // without a new selection.
        rig.type("170");
        QCOMPARE(panel.Degit(2)->shownText().trimmed(), QStringLiteral("170"));
    }

    // Each action works on the current stop, so the test depends on where the one before it left
    // the cursor.
    void stopsFromTheMenu()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.view().setCurrentIndex(rig.view().model()->index(1, 0));
        rig.window.action("actionInsertStop")->trigger();
        QCOMPARE(rig.window.document().content().stops(), 4);
        QCOMPARE(rig.window.document().content().records.at(1).Chimei, QStringLiteral("新しい停留所"));
        // Three stops gave three columns; the new one brings its own, so the fares can be entered
        // right away.
        QCOMPARE(rig.view().model()->columnCount(), 4);
        rig.window.action("actionMoveDown")->trigger();
        QCOMPARE(rig.window.document().content().records.at(2).Chimei, QStringLiteral("新しい停留所"));
        QCOMPARE(rig.view().currentIndex().row(), 2);
        // The cursor moved down with the new stop, so this removes that stop and leaves the three
        // from the file.
        rig.window.action("actionRemoveStop")->trigger();
        QCOMPARE(rig.window.document().content().stops(), 3);
        rig.window.action("actionFillUniform")->trigger(); // headless: the dialog's 200
        QCOMPARE(rig.fare(2, 1), qint16(200));
        QCOMPARE(rig.fare(2, 2), qint16(200));
        rig.window.action("actionFillDistance")->trigger(); // all posts 0: the base fare
        QCOMPARE(rig.fare(2, 2), qint16(180));
    }

    void closingAsksAndSaves()
    {
        Rig rig;
        QVERIFY(rig.open());
        // A change is given as stop, column and fare, here 260 for ticket 1 at the third stop. It
        // makes the document modified, which is what brings up the question on closing.
        rig.window.document().setFares({ { 2, 1, 260 } }, "fare");
        // Headless, the question is answered with its first button, 保存 (Yes).
        QVERIFY(rig.window.close());
        QCOMPARE(interaction::messages().size(), 1);
        QCOMPARE(interaction::messages().at(0).toObject().value("text").toString(),
            QStringLiteral("変更内容を保存しますか？"));
        // Read back from disk, since the closed window could hold the new fare without having
        // saved it.
        RouteDocument reloaded;
        QVERIFY(reloaded.open(rig.path));
        QCOMPARE(reloaded.content().records.at(2).fare(1), qint16(260));
    }

    // What is typed into a save chooser, and the file written: a name
    // without an extension gets the one of the file type saved.
    void savedNamesGetTheirExtension_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("route number") << "actionSaveAs"
                                      << "99"
                                      << "99.hy3";
        QTest::newRow("with extension") << "actionSaveAs"
                                        << "99.hy3"
                                        << "99.hy3";
        QTest::newRow("other extension kept") << "actionSaveAs"
                                              << "99.bak"
                                              << "99.bak";
        QTest::newRow("chart export") << "actionExportChart"
                                      << "chart"
                                      << "chart.csv";
        QTest::newRow("stop form export") << "actionExportStops"
                                          << "stops"
                                          << "stops.csv";
    }
    // One body serves saving and both exports; they differ in the action triggered and in the
    // extension expected.
    void savedNamesGetTheirExtension()
    {
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        Rig rig;
        QVERIFY(rig.open());
        // Must be set before the action runs, as the chooser takes its answer from here instead of
        // being shown.
        interaction::setChooserAnswers({ rig.dir.filePath(typed) });
        rig.window.action(action)->trigger();
        QVERIFY2(QFileInfo(rig.dir.filePath(written)).isFile(), qPrintable(written));
        // The file under the bare name must not be written as well; the extension replaces that
        // name and is no second copy.
        if (typed != written)
            QVERIFY(!QFileInfo::exists(rig.dir.filePath(typed)));
        // Saving under a new name also moves the document there, which later saves depend on.
        // Nothing was edited, so the bytes equal the test route.
        if (action == QLatin1String("actionSaveAs")) {
            QCOMPARE(readAll(rig.dir.filePath(written)), threeStops());
            QCOMPARE(QFileInfo(rig.window.document().path()).fileName(), written);
        }
    }

    void closingUnchangedAsksNothing()
    {
        Rig rig;
        QVERIFY(rig.open());
        QVERIFY(rig.window.close());
        QCOMPARE(interaction::messages().size(), 0);
        // Opening and closing must not rewrite the file either.
        QCOMPARE(readAll(rig.path), threeStops());
    }

    // One window leaves an autosave behind and is destroyed at the end of the inner block; only
    // then does the rig's window open the same file and find the copy.
    void autosaveIsOfferedAfterACrash()
    {
        Rig rig;
        {
            EditorWindow crashed;
            QVERIFY(crashed.openFile(rig.path));
            crashed.document().setFares({ { 2, 2, 330 } }, "fare");
            crashed.document().autosave();
            // The program dies here: nothing saved, the copy stays.
            crashed.document().undoStack().setClean();
        }
        // Opening asks whether to restore, and headless mode answers with the first button, so the
        // autosaved fare is expected.
        QVERIFY(rig.open());
        QCOMPARE(interaction::messages().size(), 1);
        QCOMPARE(rig.fare(2, 2), qint16(330));
        // Restored content counts as unsaved: the window is modified and the file keeps its old
        // bytes until the user saves.
        QVERIFY(rig.window.document().modified());
        QCOMPARE(readAll(rig.path), threeStops());
        // Restoring is an undo step, so the user can go back to the fares of the file.
        rig.window.action("actionUndo")->trigger();
        QCOMPARE(rig.fare(2, 2), qint16(180));
    }

    // The restore question may stay up for a while: the copy it offers must
    // still be there when it is answered, however long that takes.
    void autosaveOutlivesASlowAnswer_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("opened file") << true;
        QTest::newRow("untitled route") << false;
    }
    void autosaveOutlivesASlowAnswer()
    {
        QFETCH(bool, named);
        Rig rig;
        {
            EditorWindow crashed;
            // The untitled row skips opening, so its autosave belongs to a route without a path.
            if (named)
                QVERIFY(crashed.openFile(rig.path));
            crashed.document().setFares({ { 1, 1, 440 } }, "fare");
            crashed.document().autosave();
            // A clean stack lets this window go without a question, which leaves the autosave in
            // place as a crash would.
            crashed.document().undoStack().setClean();
        }
        // Headless mode would answer at once. The real message box is needed here, since its event
        // loop is where the autosave timer could fire while the question waits.
        interaction::setHeadless(false);
        bool asked = false;
        // Has to be arranged before the window asks, because the call that opens the box does not
        // return until it is answered.
        whenDialogOpens<QMessageBox>([&asked](QMessageBox *box) {
            asked = true;
            // Longer than the autosave delay, as a person reading the question.
            QTest::qWait(3500);
            box->button(QMessageBox::Yes)->click();
        });
        if (named)
            QVERIFY(rig.window.openFile(rig.path));
        else
            rig.window.offerAutosave();
        // Switched back before the checks, which leave the function when they fail and would pass
        // the changed mode on to the next test.
        interaction::setHeadless(true);
        QVERIFY(asked);
        QCOMPARE(rig.fare(1, 1), qint16(440));
        QVERIFY(rig.window.document().modified());
        // Without these two steps closing would ask about the changes, and a later test could be
        // offered this copy.
        rig.window.document().undoStack().setClean();
        rig.window.document().discardAutosave();
    }

    // Takes both CSV forms through export and import: the chart form with name, ticket and fares
    // per line, and the stop form, which has to bring back the content unchanged.
    void importsAndExportsBothForms()
    {
        Rig rig;
        QVERIFY(rig.open());
        const QString chart = rig.dir.filePath("chart.csv");
        QVERIFY(rig.window.exportCsv(chart, true));
        QCOMPARE(readAll(chart), QByteArray("駅前,1\n本町,2,180\n港町,3,200,180\n"));
        // C states ticket 0 while D leaves the field empty. D also leaves its first fare empty and
        // gives 170 for the second.
        QVERIFY(testsupport::writeFile(chart, "A,1\nB,2,150\nC,0,170,160\nD,,,170\n"));
        QVERIFY(rig.window.importCsv(chart, true));
        QCOMPARE(rig.window.document().content().stops(), 4);
        QCOMPARE(rig.fare(3, 1), qint16(0));
        QCOMPARE(rig.fare(3, 2), qint16(170));
        // An empty ticket field is filled with the stop's place in the list, here 4.
        QCOMPARE(rig.window.document().content().records.at(3).SeiriNum, qint16(4));
        rig.window.action("actionUndo")->trigger();
        QCOMPARE(rig.window.document().content().stops(), 3);

        // 40000 is above 32767, the largest fare a qint16 can hold. The message has to name the
        // line and the field, and the route must stay as it was.
        QVERIFY(testsupport::writeFile(chart, "A,1\nB,2,40000\n"));
        QVERIFY(!rig.window.importCsv(chart, true));
        QVERIFY(interaction::messages().last().toObject().value("text").toString().contains(
            QStringLiteral("2行目 3列")));
        QCOMPARE(rig.window.document().content().stops(), 3);

        // The stop form keeps what the chart cannot hold.
        rig.window.document().setFares({ { 0, 150, 3 } }, "sound");
        // The fare in column 150 has no place in the chart form, so the export is refused rather
        // than dropping it silently.
        QVERIFY(!rig.window.exportCsv(chart, true));
        const QString stops = rig.dir.filePath("stops.csv");
        QVERIFY(rig.window.exportCsv(stops, false));
        // A copy and not a reference, so the edit that follows does not change what the import is
        // compared with.
        const RouteContent before = rig.window.document().content();
        rig.window.document().setFares({ { 2, 1, 1 } }, "fare");
        QVERIFY(rig.window.importCsv(stops, false));
        QCOMPARE(rig.window.document().content(), before);
    }

    // The sample feed's route 12 along the pattern chosen in the dialog,
    // as michikaze-fare gtfs writes it: 8 stops, the terminus and the stop
    // without boarding issuing no ticket; one undo step.
    void importsARouteFromAGtfsFeed_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<int>("pattern"); // of route R12
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("lastFare"); // from the first stop to the last
        QTest::newRow("folder, longest pattern")
            << QStringLiteral(MICHIKAZE_SAMPLE_FEEDS "/classic") << 0 << 8 << 290;
        QTest::newRow("short pattern") << QStringLiteral(MICHIKAZE_SAMPLE_FEEDS "/classic") << 1 << 5 << 260;
        QTest::newRow("zip, Fares v2")
            << QStringLiteral(MICHIKAZE_SAMPLES_DIR "/gtfs/v2.zip") << 0 << 8 << 290;
    }
    // importGtfs() returns while its dialog is still open, so the test can pick a pattern in the
    // tree and accept the dialog itself.
    void importsARouteFromAGtfsFeed()
    {
        QFETCH(QString, feed);
        QFETCH(int, pattern);
        QFETCH(int, stops);
        QFETCH(int, lastFare);
        Rig rig;
        QVERIFY(rig.open());
        QVERIFY(rig.window.action("actionImportGtfs"));
        QVERIFY(rig.window.importGtfs(feed));
        auto *dialog = rig.window.findChild<GtfsImportDialog *>("gtfsImportDialog");
        QVERIFY(dialog && dialog->isVisible());
        QTreeWidget *tree = dialog->tree();
        QCOMPARE(tree->topLevelItemCount(), 3);
        QVERIFY(tree->topLevelItem(0)->text(0).startsWith("R12"));
        // Routes are the top level of the tree and their patterns the children; the second column
        // of a pattern shows its number of stops.
        QTreeWidgetItem *chosen = tree->topLevelItem(0)->child(pattern);
        QCOMPARE(chosen->text(1), QString::number(stops));
        // The current item decides what accept() imports, so it is set first.
        tree->setCurrentItem(chosen);
        dialog->accept();
        const RouteContent &content = rig.window.document().content();
        QCOMPARE(content.stops(), stops);
        QCOMPARE(content.records.first().Chimei, QStringLiteral("駅前"));
        QCOMPARE(content.records.first().SeiriNum, qint16(1));
        QCOMPARE(content.records.last().SeiriNum, qint16(0));
        // The last stop has index stops - 1: for the pattern of 8 stops this is fare(7, 1), 290,
        // and for that of 5 stops fare(4, 1), 260.
        QCOMPARE(rig.fare(stops - 1, 1), qint16(lastFare));
        QCOMPARE(rig.fare(1, 1), qint16(180));
        QCOMPARE(interaction::messages().size(), 1); // the summary
        QVERIFY(interaction::messages().last().toObject().value("text").toString().contains("stops: "));
        rig.window.action("actionUndo")->trigger();
        QCOMPARE(rig.window.document().content().stops(), 3);
    }

    void gtfsFeedThatCannotBeRead()
    {
        Rig rig;
        QVERIFY(rig.open());
        const QString folder = rig.dir.filePath("feed");
        QVERIFY(QDir().mkpath(folder));
        // The folder holds routes.txt alone. The message has to name stops.txt, so that the user
        // knows which file the feed lacks.
        QVERIFY(testsupport::writeFile(folder + "/routes.txt", "route_id\nR1\n"));
        QVERIFY(!rig.window.importGtfs(folder));
        QVERIFY(interaction::messages().last().toObject().value("text").toString().contains("stops.txt"));
        // The error comes before the choice of a route: no dialog may be left behind and the open
        // route keeps its stops.
        QVERIFY(!rig.window.findChild<GtfsImportDialog *>("gtfsImportDialog"));
        QCOMPARE(rig.window.document().content().stops(), 3);
    }

    void opensInTheSimulator_data()
    {
        // The last column tells whether a copy is needed. That is so when the file on disk lacks
        // the latest edits or when its name gives no route number; then 1 is used.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("scratch");
        QTest::newRow("saved route file") << "7.hy3" << false << "7" << false;
        QTest::newRow("unsaved changes") << "7.hy3" << true << "7" << true;
        QTest::newRow("no route number") << "route.hy3" << false << "1" << true;
    }
    // prepareSimulator() settles the file and the arguments without starting anything, so the test
    // can check both and then run the simulator itself.
    void opensInTheSimulator()
    {
        QFETCH(QString, name);
        QFETCH(bool, edited);
        QFETCH(QString, route);
        QFETCH(bool, scratch);
        Rig rig(name);
        QVERIFY(rig.open());
        if (edited)
            rig.window.document().setFares({ { 2, 1, 440 } }, "fare");
        const auto launch = rig.window.prepareSimulator();
        QVERIFY(launch);
        QCOMPARE(QFileInfo(launch->fareFile).fileName(), route + ".hy3");
        QCOMPARE(launch->fareFile == rig.path, !scratch);
        // Whichever file is used, it must hold what the window shows now, unsaved edits included.
        QCOMPARE(readAll(launch->fareFile), rig.window.document().fileBytes());
        QCOMPARE(launch->arguments, QStringList { launch->fareFile });

        // The simulator, asked for its state after the same presses, has
        // the route set.
        const testsupport::ProgramRun run
            = testsupport::runProgram(QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"),
                launch->arguments + QStringList { "--settings", rig.dir.filePath("m.in4"), "--state" });
        // The settings path lies in the temporary folder, so the reported state comes from the
        // fare file and not from settings of the user.
        QCOMPARE(run.exitCode, 0);
        const QJsonObject state = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(state.value("routeNo").toString(), route);
        QCOMPARE(state.value("rowCount").toInt(), 3);
        QCOMPARE(state.value("stopName").toString(), QStringLiteral("駅前"));
    }

    // The copy for the simulator goes to a folder no one else can have made
    // or planted anything in, and the folder goes when the editor does.
    void scratchFolderIsPrivate_data()
    {
        QTest::addColumn<QString>("runtime"); // how XDG_RUNTIME_DIR is set up
        QTest::addColumn<bool>("inRuntime");
        QTest::newRow("private runtime folder") << "private" << true;
        QTest::newRow("runtime folder open to others") << "open" << false;
        QTest::newRow("runtime folder is a link") << "link" << false;
        QTest::newRow("no runtime folder") << "unset" << false;
    }
    // Goes through the life of the scratch folder: where it is made, which old folders are cleared
    // away, who may enter it, how a copy is replaced and when it disappears.
    void scratchFolderIsPrivate()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, inRuntime);
        QTemporaryDir place;
        const QString folder = place.filePath("run");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&saved] { qputenv("XDG_RUNTIME_DIR", saved); });
        if (runtime == "private") {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        } else if (runtime == "open") {
            // Adds all rights for others to a folder that was private to its owner, which must
            // rule it out.
            QVERIFY(QFile::setPermissions(folder,
                QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::WriteOther
                    | QFileDevice::ExeOther));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        } else if (runtime == "link") {
            // The link leads to a private folder and is still not accepted as the runtime folder.
            QVERIFY(QFile::link(folder, place.filePath("alias")));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(place.filePath("alias")));
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        const QString base = inRuntime
            ? folder
            : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/michikaze";
        QCOMPARE(ScratchFolder::baseFolder(), QDir::cleanPath(base));

        // A folder left by an editor that was killed is taken away; one of
        // an editor still running stays.
        QVERIFY(QDir().mkpath(base));
        // Produces a process number that is no longer in use. The child leaves through _exit so
        // that it does not run the exit handlers or flush the buffers it shares with the test.
        pid_t gone = ::fork();
        if (gone == 0)
            ::_exit(0);
        QVERIFY(gone > 0);
        // Until it is waited for, an ended child still occupies its process number and could pass
        // for a running editor.
        QCOMPARE(::waitpid(gone, nullptr, 0), gone);
        const QString leftover = base + QStringLiteral("/michikaze-editor-%1-Ab12Cd").arg(gone);
        // The test's parent process stands in for an editor that is still running, as its number
        // stays in use.
        const QString running = base + QStringLiteral("/michikaze-editor-%1-Ab12Cd").arg(::getppid());
        for (const QString &f : { leftover, running }) {
            QVERIFY(QDir().mkpath(f));
            QVERIFY(QFile::setPermissions(
                f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
        // The editor has to leave this folder alone, so the test removes it, also when a check
        // fails.
        const auto cleanRunning = qScopeGuard([running] { QDir(running).removeRecursively(); });

        // The old, predictable name planted by someone else is never used.
        const QString planted = QStandardPaths::writableLocation(QStandardPaths::TempLocation)
            + QStringLiteral("/michikaze-editor-%1").arg(QCoreApplication::applicationPid());
        // Declared outside the block because its path is looked at again after the window is gone.
        QString scratch;
        QString victim = place.filePath("victim");
        testsupport::writeFile(victim, "keep");
        {
            Rig rig("route.hy3");
            QVERIFY(rig.open());
            // Together with a name that gives no route number, this edit makes a copy in the
            // scratch folder necessary.
            rig.window.document().setFares({ { 2, 1, 440 } }, "fare");
            const auto first = rig.window.prepareSimulator();
            QVERIFY(first);
            scratch = rig.window.scratchFolder();
            QCOMPARE(QFileInfo(scratch).absolutePath(), QDir::cleanPath(base));
            QVERIFY(!scratch.startsWith(planted));
            QVERIFY(QFileInfo(scratch).fileName().startsWith(QStringLiteral("michikaze-editor-")));
            // lstat looks at the entry itself, so a link to a folder would fail the S_ISDIR check
            // instead of being followed.
            struct stat st { };
            QCOMPARE(::lstat(QFile::encodeName(scratch).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            // The mask keeps the special bits too, so the mode must be exactly 0700, and the owner
            // must be the user the editor runs as.
            QCOMPARE(int(st.st_mode & 07777), 0700);
            QCOMPARE(st.st_uid, ::geteuid());
            QCOMPARE(QFileInfo(first->fareFile).absolutePath(), scratch);
            // Making the new folder also cleared the one whose process had ended and kept the one
            // whose process is alive.
            QVERIFY(!QFileInfo::exists(leftover));
            QVERIFY(QFileInfo::exists(running));

            // A link put where the copy goes is replaced, not followed.
            QVERIFY(QFile::remove(first->fareFile));
            // Points the copy's own path at another file. Writing through the link would overwrite
            // victim, whose content is checked below.
            QVERIFY(QFile::link(victim, first->fareFile));
            const auto second = rig.window.prepareSimulator();
            QVERIFY(second);
            QCOMPARE(second->fareFile, first->fareFile);
            QVERIFY(!QFileInfo(second->fareFile).isSymLink());
            QCOMPARE(readAll(second->fareFile), rig.window.document().fileBytes());
            QCOMPARE(readAll(victim), QByteArray("keep"));
        }
        // The rig ended with the block, and the editor window must have taken its folder along.
        QVERIFY(!QFileInfo::exists(scratch));
    }
};

QTEST_MAIN(TestEditorWindow)
#include "tst_editor_window.moc"
