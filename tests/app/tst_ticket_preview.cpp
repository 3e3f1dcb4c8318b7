/*
 * Presses the buttons of a running simulator by name and checks the ticket preview: which plug-in
 * file is loaded, what the option dialog and control panel then show, and when a ticket is drawn.
 * The tests build their simulators on one shared settings path, and the file there is removed
 * before each test, so stored settings exist only where a test saves them itself. Results come
 * from the simulator's JSON state, where each drawing leaves an entry in "draws", and from the
 * widgets and the preview image. Order matters throughout: the preview has to be switched on
 * before the plug-in button works, and the panel widened before its preview area reacts.
 */
#include "support/DialogDriver.h"
#include "support/SimulatorRig.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The two samples differ in what the tests need: this one has three companies, ten info lines and
// a size of 220 by 93; the plain one has no companies, six lines and 200 by 90.
const QString kBarcode = QStringLiteral(MICHIKAZE_SAMPLES_DIR "/ticket-barcode.4SP");
const QString kPlain = QStringLiteral(MICHIKAZE_SAMPLES_DIR "/ticket-plain.4SP");
// Pressing this toggles the check box, so a second press switches the preview off again.
const QString kUse = QStringLiteral("frmOption.chkUseSeiriPrev");
const QString kChoose = QStringLiteral("frmOption.Command1");
const QString kError = QStringLiteral("指定したファイルはプラグインでないか、内容が不正です");

using testpress::keyRoute;

// The comparison includes alpha, so a transparent pixel does not count as white. An image without
// pixels does, because the loops never run.
bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// A failed QVERIFY here returns from this helper only; the test is marked as failed but its next
// lines still run.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The program with a short lamp test and a clock the test sets.
struct PreviewRig : Simulator {
    // One minute before the year ends, so a small step forward changes day, month and year
    // together.
    QDateTime now = QDateTime(QDate(2008, 12, 31), QTime(23, 59, 0));

    explicit PreviewRig(const QString &settings)
        : Simulator(settings)
    {
        ctl().setLampTestMs(20);
        // The clock reads the member at each call, so a test moves time by assigning to now. The
        // lambda holds this, so the rig must stay where it was built.
        ctl().setClock([this]() { return now; });
        // The clipboard belongs to the whole application; an image left by an earlier test would
        // otherwise show up in this one.
        QGuiApplication::clipboard()->clear();
    }
    // Built anew from the state at each call, so a result kept in a variable is a snapshot that
    // can be compared with a later one.
    QJsonObject preview() const { return state()["preview"].toObject(); }
    QJsonArray draws() const { return preview()["draws"].toArray(); }
    frmOption &dialog() { return program->optionDialog(); }
    QString pathText() { return dialog().findChild<QLineEdit *>("txtSeiriPlgDir")->text(); }
    QStringList list1()
    {
        QStringList lines;
        auto *list = dialog().findChild<QListWidget *>("List1");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    QString notes() { return dialog().findChild<QPlainTextEdit *>("txtPlginComment")->toPlainText(); }
    QJsonArray messages() const { return state()["messages"].toArray(); }
    // The answer is queued before the press because the chooser opens during it. An empty path
    // stands for a cancelled chooser. The result tells only that the press went through: it is
    // true for a refused file too, so callers check messages() or the preview.
    bool load(const QString &path)
    {
        interaction::setChooserAnswers({ path });
        return press({ kChoose });
    }
};

} // namespace

class TestTicketPreview : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString settings() const { return dir_.filePath("m.in4"); }

private slots:
    // Qt Test calls this before each test function and each data row. Removing a file that does
    // not exist merely returns false.
    void init() { QFile::remove(settings()); }

    void choosingAPlugin()
    {
        PreviewRig rig(settings());
        // The plug-in frame is hidden and disabled until the preview is used.
        QVERIFY(rig.press({ kChoose }));
        // The press on the hidden button still reports success; that it had no effect shows in the
        // empty list of opened dialogs.
        QCOMPARE(rig.state()["dialogs"].toArray(), QJsonArray());
        QCOMPARE(rig.preview()["frame10"].toObject(),
            (QJsonObject { { "visible", false }, { "enabled", false } }));
        QVERIFY(rig.press({ kUse }));
        QCOMPARE(
            rig.preview()["frame10"].toObject(), (QJsonObject { { "visible", true }, { "enabled", true } }));
        QVERIFY(rig.load(kBarcode));
        const QJsonObject p = rig.preview();
        QCOMPARE(p["lines"].toArray().size(), 10);
        QCOMPARE(rig.list1().size(), 10);
        QCOMPARE(rig.list1().at(7), QStringLiteral("設定可能な系統範囲 ---> 1 ～ 999"));
        QVERIFY(rig.notes().startsWith(QStringLiteral("系統番号（3桁）")));
        QCOMPARE(p["comment"].toString(), rig.notes());
        QCOMPARE(p["size"].toArray(), (QJsonArray { 220, 93 }));
        QCOMPARE(p["companies"].toArray(), (QJsonArray { "みちかぜ交通", "山の手バス", "港町市営バス" }));
        // The names are filled in but none is chosen, which is index -1.
        QCOMPARE(p["companyIndex"].toInt(), -1);
        QCOMPARE(rig.pathText(), kBarcode);
        QVERIFY(rig.messages().isEmpty());
        QCOMPARE(rig.state()["dialogs"].toArray().last().toString(), QStringLiteral("プラグインの選択"));

        // Choosing again empties the list first: the names are not doubled.
        QVERIFY(rig.load(kBarcode));
        QCOMPARE(rig.preview()["companies"].toArray().size(), 3);
    }

    // Two empty values steer the test: a name without bytes makes a directory of that name, and no
    // name at all means the chooser is cancelled.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << "a.4SP" << QByteArray("\x89PNG\r\n");
        QTest::newRow("wrong format name") << "b.4SP"
                                           << QByteArray("{\"format\": \"ticket\", \"version\": 1, \"info\": "
                                                         "{\"PrevWidth\": 10, \"PrevHeight\": 10}}");
        // Format name and version are as required here, so the zero width alone is the reason for
        // refusal.
        QTest::newRow("size 0") << "c.4SP"
                                << QByteArray("{\"format\": \"michikaze-ticket\", \"version\": 1, \"info\": "
                                              "{\"PrevWidth\": 0, \"PrevHeight\": 10}}");
        QTest::newRow("a directory") << "d.4SP" << QByteArray();
        QTest::newRow("10 MB of garbage") << "e.4SP" << QByteArray(10 << 20, '{');
        QTest::newRow("cancelled") << QString() << QByteArray();
    }
    void refusedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QString path;
        if (!name.isEmpty()) {
            path = dir_.filePath(name);
            if (bytes.isEmpty())
                QVERIFY(QDir().mkpath(path));
            else
                writeFile(path, bytes);
        }
        PreviewRig rig(settings());
        QVERIFY(rig.press({ kUse }));
        // A good plug-in goes in first, so that there are lines, notes, a size and companies that
        // a refused file could disturb.
        QVERIFY(rig.load(kBarcode));
        const QJsonObject before = rig.preview();
        QVERIFY(rig.load(path));
        // One message in each row, the cancelled chooser included.
        QCOMPARE(rig.messages().size(), 1);
        QCOMPARE(rig.messages()[0].toObject(),
            (QJsonObject { { "title", "プラグインロードエラー" }, { "text", kError } }));
        // Nothing changes but the emptied company list.
        const QJsonObject after = rig.preview();
        QCOMPARE(rig.pathText(), kBarcode);
        QCOMPARE(after["lines"], before["lines"]);
        QCOMPARE(after["comment"], before["comment"]);
        QCOMPARE(after["size"], before["size"]);
        QCOMPARE(after["companies"].toArray(), QJsonArray());
        QCOMPARE(rig.list1().size(), 10);
    }

    // Loading adds the names at the end of the list without choosing one;
    // only "..." empties the list first.
    void loadingAddsToTheCompanyList()
    {
        PreviewRig rig(settings());
        // Calls the loader directly, past the "..." button that empties the list, so two loads of
        // three names give 3 + 3 = 6.
        QVERIFY(rig.dialog().SetPlgin(kBarcode) != 0);
        QVERIFY(rig.dialog().SetPlgin(kBarcode) != 0);
        QCOMPARE(rig.preview()["companies"].toArray().size(), 6);
        QCOMPARE(rig.preview()["companyIndex"].toInt(), -1);
        // An empty path gives 0, leaves the six names in place and raises no message of its own.
        QCOMPARE(rig.dialog().SetPlgin(QString()), 0);
        QCOMPARE(rig.preview()["companies"].toArray().size(), 6);
        QVERIFY(rig.messages().isEmpty());
    }

    void clearingThePlugin()
    {
        PreviewRig rig(settings());
        QVERIFY(rig.press({ kUse }));
        QVERIFY(rig.load(kBarcode));
        // Clearing takes away the path, the info lines and the notes, but the company names and
        // the preview size stay as the plug-in left them.
        QVERIFY(rig.press({ "frmOption.Command11" }));
        QCOMPARE(rig.pathText(), QString());
        QVERIFY(rig.list1().isEmpty());
        QCOMPARE(rig.notes(), QString());
        QCOMPARE(rig.preview()["companies"].toArray().size(), 3);
        QCOMPARE(rig.preview()["size"].toArray(), (QJsonArray { 220, 93 }));
    }

    void everyStopShownIsDrawn()
    {
        QDir().mkpath(dir_.filePath("x"));
        PreviewRig rig(settings());
        // The route is set while no plug-in is loaded, so the first drawing is recorded with an
        // empty plug-in path; loading one afterwards adds no drawing by itself.
        QVERIFY(rig.press(QStringList { kUse } << keyRoute("12", "3")));
        QVERIFY(rig.load(kPlain));
        // Without companies the list stays empty and the drawing gets -1.
        QCOMPARE(rig.preview()["companies"].toArray(), QJsonArray());
        // Row 3 goes to 4, back to 3, is blanked and then shown again at 3. Blanking draws
        // nothing, so these four presses add three drawings.
        QVERIFY(rig.press({ "データ送り", "データ戻し", "表示消去", "表示消去" }));
        const QJsonArray draws = rig.draws();
        QCOMPARE(draws.size(), 4); // route setting, two steps, shown again after blanking
        // The stop name is taken from the drawing itself, so any name passes, while the other
        // fields and the set of keys are still compared exactly.
        QCOMPARE(draws[0].toObject(),
            (QJsonObject { { "plugin", "" }, { "stopName", draws[0].toObject()["stopName"] },
                { "date", "12-31-2008" }, { "time", "23:59:00" }, { "route", 12 }, { "seiri", 3 },
                { "row", 3 }, { "company", -1 } }));
        QCOMPARE(draws[1].toObject()["plugin"].toString(), kPlain);
        QCOMPARE(draws[1].toObject()["row"].toInt(), 4);
        QCOMPARE(draws[3].toObject()["row"].toInt(), 3);
        for (const auto &d : draws)
            QCOMPARE(d.toObject()["company"].toInt(), -1);
        QVERIFY(!allWhite(rig.ctl().previewImage()));
    }

    void theChosenCompanyIsDrawnAtTheNextStop()
    {
        PreviewRig rig(settings());
        QVERIFY(rig.press({ kUse }));
        QVERIFY(rig.load(kBarcode));
        // Check4 widens the panel first, since the company list does not react on the narrow one.
        // Index 2 is the third company.
        QVERIFY(rig.press(QStringList { "Check4", "Combo1=2" } << keyRoute("12", "1")));
        QCOMPARE(rig.preview()["companyIndex"].toInt(), 2);
        QCOMPARE(rig.draws().last().toObject()["company"].toInt(), 2);
        const QImage withCompany = rig.ctl().previewImage();
        QVERIFY(rig.press({ "Combo1=-1" }));
        QCOMPARE(rig.draws().size(), 1); // choosing does not redraw
        // Forward and back ends on the same stop with the clock unchanged, so the company is what
        // makes the new image differ from the kept one.
        QVERIFY(rig.press({ "データ送り", "データ戻し" }));
        QCOMPARE(rig.draws().last().toObject()["company"].toInt(), -1);
        QVERIFY(rig.ctl().previewImage() != withCompany);
    }

    // The expected date is the one on a ticket drawn just after midnight. Option 0 follows the
    // clock, option 1 keeps the day the route was set, and option 2 gives the fixed text as it was
    // entered, in its own format.
    void ticketDates_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("afterMidnight");
        QTest::newRow("system date") << 0 << "01-01-2009";
        QTest::newRow("date of the route setting") << 1 << "12-31-2008";
        QTest::newRow("fixed date") << 2 << "2007/07/07";
    }
    void ticketDates()
    {
        QFETCH(int, option);
        QFETCH(QString, afterMidnight);
        PreviewRig rig(settings());
        rig.program->options().fixedDate = QStringLiteral("2007/07/07");
        // The fixed date was written straight into the options, so the dialog is brought in line
        // with them before its buttons are pressed.
        rig.dialog().syncFromModel();
        QVERIFY(rig.press({ kUse, QStringLiteral("frmOption.Option4(%1)=1").arg(option) }));
        QVERIFY(rig.load(kPlain));
        QVERIFY(rig.press(keyRoute("12", "1")));
        // 65 seconds after the route setting, in the next year. The time on the ticket follows the
        // clock under all three options; only the date differs.
        rig.now = QDateTime(QDate(2009, 1, 1), QTime(0, 0, 5));
        QVERIFY(rig.press({ "データ送り" }));
        QCOMPARE(rig.draws().last().toObject()["date"].toString(), afterMidnight);
        QCOMPARE(rig.draws().last().toObject()["time"].toString(), QStringLiteral("00:00:05"));
    }

    // Switched on and opened with a stop shown, the preview shows that
    // stop's ticket at once, not a white box until the next stop; a ticket
    // already shown is not drawn again.
    void drawnAtOnceWhenSwitchedOnAndOpened_data()
    {
        // The rows vary the order of four conditions: a stop shown, the preview switched on, a
        // plug-in chosen and the panel widened. A drawing is due once they all hold, whichever
        // comes last.
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<int>("draws");
        const QStringList route = keyRoute("12", "3");
        const QString ok = QStringLiteral("frmOption.Command4");
        QTest::newRow("switched on, then >>") << (QStringList(route) << kUse << kChoose << "Check4") << 1;
        QTest::newRow(">>, then switched on with OK")
            << (QStringList(route) << "Check4" << kUse << kChoose << ok) << 1;
        // The panel is never widened here, so OK alone draws nothing.
        QTest::newRow("switched on, closed") << (QStringList(route) << kUse << kChoose << ok) << 0;
        QTest::newRow("no stop shown yet") << QStringList { kUse, kChoose, "Check4", ok } << 0;
        QTest::newRow("blanked") << (QStringList(route) << "表示消去" << kUse << kChoose << "Check4") << 0;
        // The route setting draws the ticket itself, even on the narrow panel; widening and OK
        // must then leave the count at 1.
        QTest::newRow("already drawn") << (QStringList { kUse, kChoose } << route << "Check4" << ok) << 1;
    }
    void drawnAtOnceWhenSwitchedOnAndOpened()
    {
        QFETCH(QStringList, presses);
        QFETCH(int, draws);
        PreviewRig rig(settings());
        // Queued up front because the chooser opens in the middle of the list of presses.
        interaction::setChooserAnswers({ kPlain });
        QVERIFY(rig.press(presses));
        QCOMPARE(rig.draws().size(), draws);
        QCOMPARE(allWhite(rig.ctl().previewImage()), draws == 0);
        if (draws == 1) {
            QCOMPARE(rig.draws()[0].toObject()["row"].toInt(), 3);
            QCOMPARE(rig.draws()[0].toObject()["plugin"].toString(), kPlain);
        }
    }

    // With no plug-in chosen yet the chooser opens where the program's
    // sample plug-ins are.
    void pluginChooserOpensAtTheSamples()
    {
        // This test needs a real file dialog to read its folder from, so it uses the plain
        // Simulator and answers the dialogs itself.
        Simulator rig(settings(), false);
        QVERIFY(rig.press({ kUse }));
        QString startedIn;
        whenDialogOpens([&](QDialog *d) {
            startedIn = qobject_cast<QFileDialog *>(d)->directory().absolutePath();
            d->reject();
            // Cancelling the chooser brings up the error box. Its handler is set while the
            // chooser's is still running, so it is in place before the box opens; otherwise the
            // press would wait on the box.
            whenDialogOpens([](QDialog *box) { box->accept(); });
        });
        QVERIFY(rig.press({ kChoose }));
        // The setting outlives this rig, so it is put back for the tests that follow.
        interaction::setHeadless(true);
        QCOMPARE(QFileInfo(startedIn).canonicalFilePath(),
            QFileInfo(QStringLiteral(MICHIKAZE_SAMPLES_DIR)).canonicalFilePath());
        // Two folders that do not exist would both give an empty canonical path and compare equal;
        // finding a sample in the folder rules that out.
        QVERIFY(QFile::exists(startedIn + QStringLiteral("/ticket-plain.4SP")));
    }

    void uncheckedPreviewStaysWhite()
    {
        PreviewRig rig(settings());
        QVERIFY(rig.press({ kUse }));
        QVERIFY(rig.load(kPlain));
        QVERIFY(rig.press(keyRoute("12", "1")));
        QVERIFY(!allWhite(rig.ctl().previewImage()));
        // The second press of the check box switches the preview off, so the step to the next stop
        // adds no drawing and the image goes back to white.
        QVERIFY(rig.press({ kUse, "データ送り" }));
        QVERIFY(allWhite(rig.ctl().previewImage()));
        QCOMPARE(rig.draws().size(), 1);
        QCOMPARE(rig.preview()["frame10"].toObject()["visible"].toBool(), false);
    }

    void copyMenu()
    {
        PreviewRig rig(settings());
        QVERIFY(rig.press({ kUse }));
        QVERIFY(rig.load(kBarcode));
        QVERIFY(rig.press(QStringList { "Check4" } << keyRoute("12", "1")));
        auto *menu = rig.ctl().findChild<QMenu *>("MnuHide");
        // A left click does nothing; the copy item is offered only by the menu.
        QVERIFY(rig.press({ "picSeirikenPrev:left", "MnuHideCopy" }));
        QVERIFY(!menu->isVisible());
        QCOMPARE(rig.preview()["clipboard"], QJsonValue());
        QVERIFY(rig.press({ "picSeirikenPrev:right" }));
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("コピー(&C)"));
        QVERIFY(rig.press({ "MnuHideCopy" }));
        QVERIFY(!menu->isVisible());
        const QImage copied = QGuiApplication::clipboard()->image();
        // QImage counts images of different formats as unequal, and the clipboard may hand back
        // another one, so both are converted first.
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
            rig.ctl().previewImage().convertToFormat(QImage::Format_RGB32));
        QCOMPARE(rig.preview()["clipboard"].toArray(), (QJsonArray { 220, 93 }));
    }

    void theNarrowPanelHidesThePreviewArea()
    {
        PreviewRig rig(settings());
        QVERIFY(rig.press({ kUse }));
        QVERIFY(rig.load(kBarcode));
        // Without Check4 the panel stays narrow: both presses report success, yet no company is
        // chosen and no menu opens.
        QVERIFY(rig.press(QStringList { "Combo1=1", "picSeirikenPrev:right" }));
        QCOMPARE(rig.preview()["companyIndex"].toInt(), -1);
        QVERIFY(!rig.ctl().findChild<QMenu *>("MnuHide")->isVisible());
    }

    void startUpLoadsTheStoredPlugin()
    {
        {
            // The inner block ends the first simulator before the second starts, so what the
            // second one knows of the plug-in comes from the settings file.
            PreviewRig rig(settings());
            QVERIFY(rig.press({ kUse }));
            QVERIFY(rig.load(kPlain));
            QVERIFY(rig.program->saveSettings(settings()));
        }
        PreviewRig rig(settings());
        const QJsonObject p = rig.preview();
        QCOMPARE(p["lines"].toArray().size(), 6);
        QCOMPARE(p["size"].toArray(), (QJsonArray { 200, 90 }));
        QCOMPARE(rig.list1().size(), 6); // also on the page once the dialog is made
        QCOMPARE(rig.pathText(), kPlain);
        QVERIFY(rig.messages().isEmpty());
    }

    void aStoredPathNoLongerUsableIsPassedOver()
    {
        const QString plugin = dir_.filePath("gone.4SP");
        // A copy, because the file is spoiled below and the sample must stay whole for the other
        // tests.
        QFile::copy(kPlain, plugin);
        {
            PreviewRig rig(settings());
            QVERIFY(rig.press({ kUse }));
            QVERIFY(rig.load(plugin));
            QVERIFY(rig.program->saveSettings(settings()));
        }
        writeFile(plugin, "no longer a plug-in");
        PreviewRig rig(settings());
        const QJsonObject p = rig.preview();
        // Unlike the "..." button, start-up raises no message for a bad file. The path stays in
        // the field although nothing was loaded from it.
        QVERIFY(rig.messages().isEmpty());
        QCOMPARE(p["lines"].toArray(), QJsonArray());
        QCOMPARE(p["comment"].toString(), QString());
        QCOMPARE(p["companies"].toArray(), QJsonArray());
        QCOMPARE(p["size"].toArray(), (QJsonArray { 220, 93 })); // the design size
        QCOMPARE(rig.pathText(), plugin);
        QFile::remove(plugin);
    }

    // Widened from its bottom-right place the panel would reach 241 pixels
    // past the screen's edge: it moves left as far as needed and back.
    void widenedPanelStaysOnScreen()
    {
        PreviewRig rig(settings());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint narrow = rig.ctl().pos();
        const QPoint narrowTwips = rig.ctl().positionTwips();
        // The test rests on this starting place: with the right edges level, any widening has to
        // push the panel left.
        QCOMPARE(rig.ctl().frameGeometry().right(), screen.right());
        QVERIFY(rig.press({ "Check4" }));
        // 9000 - 90 = 8910 twips, which at 15 twips a pixel makes 594 pixels.
        QCOMPARE(rig.ctl().width(), (9000 - 90) / 15);
        QCOMPARE(rig.ctl().frameGeometry().right(), screen.right());
        QCOMPARE(rig.ctl().y(), narrow.y());
        // The reported position stays that of the narrow panel although the window has moved; this
        // is how the second press finds the way back.
        QCOMPARE(rig.ctl().positionTwips(), narrowTwips);
        QVERIFY(rig.press({ "Check4" }));
        QCOMPARE(rig.ctl().pos(), narrow);
    }

    void restartsWithTheWidenedPanelLandWhereItWas()
    {
        QPoint where;
        {
            PreviewRig rig(settings());
            // 3000 and 4500 twips are 200 and 300 pixels at 15 twips a pixel.
            rig.ctl().setPositionTwips(QPoint(3000, 4500)); // the widened one sticks out on the right
            QVERIFY(rig.press({ "Check4" }));
            where = rig.ctl().pos();
            QVERIFY(rig.program->saveSettings(settings()));
        }
        // Each run saves again what it loaded. If the shifted place were stored instead of the
        // chosen one, the panel could creep further with each start, which a single restart might
        // not show.
        for (int run = 0; run < 3; ++run) {
            PreviewRig rig(settings());
            // Start-up actions may still be running when the constructor returns; the position is
            // checked only once they have finished.
            QTRY_VERIFY(!rig.ctl().actions().busy());
            QCOMPARE(rig.ctl().pos(), where);
            QCOMPARE(rig.ctl().positionTwips(), QPoint(3000, 4500));
            QCOMPARE(rig.state()["controlPanelPos"].toArray(), (QJsonArray { 3000, 4500 }));
            QVERIFY(rig.program->saveSettings(settings()));
        }
    }
};

// Supplies main() with the application object that the widgets need. The test class is declared in
// a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestTicketPreview)
#include "tst_ticket_preview.moc"
