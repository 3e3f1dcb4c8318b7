/*
 * Drives the control panel as a user would and checks what the panel window then shows. A test
 * builds a rig on a folder of .hy3 files, presses keys by name, and reads the entry, the current
 * row, the cells, the stop name, the recorded sounds and the messages. Rig::press() waits until
 * the work is done, so tests that look inside a lamp test or a sound click the button itself and
 * wait on their own. In the sample route 10 a fare is the stop number times 100 plus the cell
 * number, which shows where a cell's value came from.
 */
#include "ControlPanelRig.h"
#include "core/operation/RouteRules.h"
#include "support/Hy3Bytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A .hy3 file: `count` as the stored record count, `records` stops named
// "S<n>", and `cut` bytes dropped at the end.
QByteArray hy3Bytes(int count, int records, int cut = 0)
{
    // The stored count and the number of records are separate, so a file can declare more than it
    // holds; cutting bytes makes one that ends inside a record.
    QByteArray bytes = testhy3::file(count, records);
    bytes.chop(cut);
    return bytes;
}

QString blank()
{
    return QString();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter is not owned and must outlive the filter.
    explicit PaintCounter(int *count)
        : count_(count)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*count_;
        // False lets the event go on to the widget; true would stop the very painting that is
        // being counted.
        return false;
    }

private:
    int *count_;
};

} // namespace

class TestControlPanel : public QObject {
    Q_OBJECT
private slots:
    void keypadEntry_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("section");
        QTest::newRow("digits without a mode key go to the section") << QStringList { "1", "2" } << ""
                                                                     << "12";
        // The sixth digit is dropped, not shifted in: 1 to 6 leaves 12345.
        QTest::newRow("route keeps five digits")
            << QStringList { "系統", "1", "2", "3", "4", "5", "6" } << "12345"
            << "";
        QTest::newRow("section keeps three digits") << QStringList { "区間", "1", "2", "3", "4" } << ""
                                                    << "123";
        QTest::newRow("leading zeros") << QStringList { "区間", "0", "0", "7" } << ""
                                       << "007";
        // The second 系統 clears the 4 before 5 is typed, and the second 区間 clears the 9, so only
        // route 5 is left.
        QTest::newRow("mode key again clears its display")
            << QStringList { "系統", "4", "系統", "5", "区間", "9", "区間" } << "5"
            << "";
    }
    void keypadEntry()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, route);
        QFETCH(QString, section);
        ControlPanelRig rig;
        // Without a file name here the rig would record no key sound at all.
        rig.options.soundFiles[1] = "key.wav";
        QVERIFY(rig.press(keys));
        const QJsonObject entry = rig.state()["entry"].toObject();
        QCOMPARE(entry["route"].toString(), route);
        QCOMPARE(entry["section"].toString(), section);
        // Every key sounds on S1, also the ones that were ignored.
        QCOMPARE(rig.sounds.size(), keys.size());
        QCOMPARE(rig.sounds.first().alias, QStringLiteral("S1"));
    }

    void viewSwitch()
    {
        ControlPanelRig rig;
        QCOMPARE(rig.ctl->EntryView(), 0);
        QVERIFY(rig.press({ "Frame1(1)" }));
        QCOMPARE(rig.ctl->EntryView(), 1);
        // The keypad now lies behind the lists: its keys cannot be reached.
        QVERIFY(rig.press({ "1" }));
        // press() succeeds even for a key that cannot be reached, so the empty section is what
        // proves the key did nothing.
        QCOMPARE(rig.state()["entry"].toObject()["section"].toString(), blank());
        QVERIFY(rig.press({ "Frame1(0)" }));
        QCOMPARE(rig.ctl->EntryView(), 0);
        QVERIFY(rig.press({ "1" }));
        QCOMPARE(rig.state()["entry"].toObject()["section"].toString(), QStringLiteral("1"));
    }

    // The digit lists, made when their view first comes to the front, take
    // the place in the tab order and under the bar that they have on the
    // device: route lists, reset, section lists.
    void digitListsMadeOnFirstShow()
    {
        ControlPanelRig rig;
        // The lists must not exist yet, or the test would not cover their late creation.
        QVERIFY(!rig.ctl->findChild<QWidget *>("List2(0)"));
        rig.ctl->Frame1_DblClick(1);
        const auto *first = rig.ctl->findChild<QWidget *>("List2(0)");
        QVERIFY(first && first->isVisibleTo(rig.ctl.get()));
        QStringList order;
        // The focus chain also holds widgets that Tab does not stop at, so only those with the Tab
        // policy are noted, until nine are found.
        for (const QWidget *w = first; order.size() < 9; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
        QCOMPARE(order,
            QStringList({ "List2(0)", "List2(1)", "List2(2)", "List2(3)", "List2(4)", "Command1(0)",
                "List3(0)", "List3(1)", "List3(2)" }));
        // Qt keeps children in stacking order, the lowest first. A list with a smaller index than
        // the bar therefore lies under it.
        const QObjectList stacked = first->parentWidget()->children();
        const auto *bar = rig.ctl->findChild<QWidget *>("Picture1");
        for (int i = 0; i < 5; ++i) {
            const auto *list = rig.ctl->findChild<QWidget *>(QString("List2(%1)").arg(i));
            QVERIFY(stacked.indexOf(list) < stacked.indexOf(bar));
            if (i > 0)
                QVERIFY(stacked.indexOf(rig.ctl->findChild<QWidget *>(QString("List2(%1)").arg(i - 1)))
                    < stacked.indexOf(list));
        }
    }

    void listSounds()
    {
        ControlPanelRig rig;
        rig.options.soundFiles[0] = "route.wav";
        rig.options.soundFiles[1] = "reset.wav";
        QVERIFY(rig.press({ "Frame1(1)", "List2(4)=3", "List3(2)=1" }));
        // Three presses leave two recorded sounds, entry 1 before entry 0. All other entries are
        // left unset here.
        QCOMPARE(rig.sounds.size(), 2);
        QCOMPARE(rig.sounds[0].file, QStringLiteral("reset.wav"));
        QCOMPARE(rig.sounds[1].file, QStringLiteral("route.wav"));
    }

    void routeSetting_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("routeNo");
        QTest::addColumn<int>("sectionNo");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("stopName");
        // The zeros are dropped for the file name only; the state keeps the route as typed, 007.
        QTest::newRow("keypad route 007 reads 7.hy3")
            << ControlPanelRig::keyRoute("007", "1") << "007" << 1 << 3 << "七番1";
        QTest::newRow("section 0 is taken as 1")
            << ControlPanelRig::keyRoute("10", "0") << "10" << 1 << 10 << "停留所1";
        // The highest section accepted is one below the record count: 9 of 10. Section 10 is among
        // the refusals.
        QTest::newRow("last section accepted")
            << ControlPanelRig::keyRoute("10", "9") << "10" << 9 << 10 << "停留所9";
        // With nothing chosen the route number stays empty, but file 0 is read and the section
        // becomes 1.
        QTest::newRow("empty lists read 0.hy3")
            << QStringList { "Frame1(1)", "Command1(0)" } << "" << 1 << 2 << "零番1";
        // List2(4) is the last digit of the route and List2(3) the one before it, so 1 and 0 join
        // to 10. The unset lists add nothing in front.
        QTest::newRow("list digits joined")
            << QStringList { "Frame1(1)", "List2(3)=1", "List2(4)=0", "List3(2)=3", "Command1(0)" } << "10"
            << 3 << 10 << "停留所3";
    }
    void routeSetting()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, routeNo);
        QFETCH(int, sectionNo);
        QFETCH(int, rowCount);
        QFETCH(QString, stopName);
        ControlPanelRig rig;
        QVERIFY(rig.press(keys));
        const QJsonObject s = rig.state();
        QCOMPARE(s["routeNo"].toString(), routeNo);
        QCOMPARE(s["sectionNo"].toInt(), sectionNo);
        QCOMPARE(s["rowCount"].toInt(), rowCount);
        // Rows count from 0: section 3 is row 2.
        QCOMPARE(s["curRow"].toInt(), sectionNo - 1);
        QCOMPARE(rig.stopName(), stopName);
        QVERIFY(rig.enabled("データ送り") && rig.enabled("データ戻し") && rig.enabled("表示消去"));
        QVERIFY(interaction::messages().isEmpty());
    }

    void fromTheSectionOn()
    {
        ControlPanelRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", "3")));
        const QStringList cells = rig.cellTexts();
        // Cells before the section show 0 as the zero mode draws it: blank.
        QCOMPARE(cells.mid(0, 2), (QStringList { "", "" }));
        // Section 3 starts at cell 3, index 2 in the list: stop 3, cell 3 gives 303, and the last
        // cell 324.
        QCOMPARE(cells[2], QStringLiteral("303"));
        QCOMPARE(cells[23], QStringLiteral("324"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "99"
                                      << "1"
                                      << "指定した系統のデータがありません...";
        // This file exists but holds no records, and it gets a message of its own, apart from that
        // of a missing file.
        QTest::newRow("no records") << "30"
                                    << "1"
                                    << "指定した系統はデータの数が0(未登録)の可能性があります...";
        QTest::newRow("section equal to the count")
            << "10"
            << "10"
            << "指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい.";
        QTest::newRow("section 999 is 300")
            << "10"
            << "999"
            << "指定した区間はデータの数よりも多いです...\n  解決法：正しい区間を入力して下さい.";
    }
    void refusals()
    {
        QFETCH(QString, route);
        QFETCH(QString, section);
        QFETCH(QString, message);
        ControlPanelRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute(route, section)));
        const QJsonArray messages = interaction::messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0]["text"].toString(), message);
        QCOMPARE(messages[0]["title"].toString(), QStringLiteral("ミチカゼRav4"));
        // Nothing was loaded in this fresh rig, so there are no rows and stepping is off. The
        // state still shows the refused route, because the number is taken over even when its file
        // is not.
        QCOMPARE(rig.state()["rowCount"].toInt(), 0);
        QVERIFY(!rig.enabled("データ送り"));
        QCOMPARE(rig.state()["routeNo"].toString(), route);
    }

    void folderSeparator_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("without separator") << "";
        QTest::newRow("with slash") << "/";
        QTest::newRow("with backslash") << "\\";
    }
    void folderSeparator()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        QString folder = dir.path();
        if (suffix == "\\") {
            // A trailing backslash counts as the separator: nothing is added.
            folder = dir.filePath("data\\");
            // Where a backslash is an ordinary character in file names, this is one file called
            // data\10.hy3 in the temporary folder. It is found only if no slash is put between the
            // folder and the name.
            QVERIFY(QFile::copy(QStringLiteral(OPERATION_FARES "/10.hy3"), folder + "10.hy3"));
        } else {
            QVERIFY(QFile::copy(QStringLiteral(OPERATION_FARES "/10.hy3"), dir.filePath("10.hy3")));
            folder += suffix;
        }
        ControlPanelRig rig(folder);
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", "1")));
        QCOMPARE(rig.state()["rowCount"].toInt(), 10);
    }

    // A file of more than 301 records is refused whole; the route loaded
    // before stays loaded and can still be stepped.
    void tooManyRecordsKeepsTheOldRoute()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(OPERATION_FARES "/10.hy3"), dir.filePath("10.hy3")));
        QFile big(dir.filePath("40.hy3"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // 302 is the smallest count over the limit of 301.
        big.write(hy3Bytes(302, 302));
        big.close();
        ControlPanelRig rig(dir.path());
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", "2")));
        const QStringList before = rig.cellTexts();
        QVERIFY(rig.press(ControlPanelRig::keyRoute("40", "1")));
        const QJsonArray messages = interaction::messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0]["text"].toString().contains("301"));
        // Rows, current row and cells still belong to route 10, section 2, while the route number
        // already reads 40. Code that needs the loaded route cannot go by routeNo after a refusal.
        const QJsonObject s = rig.state();
        QCOMPARE(s["rowCount"].toInt(), 10);
        QCOMPARE(s["curRow"].toInt(), 1);
        QCOMPARE(s["routeNo"].toString(), QStringLiteral("40"));
        QCOMPARE(rig.cellTexts(), before);
        QCOMPARE(rig.fares.row(1).Chimei, QStringLiteral("停留所1"));
        // Row 11 lies past the ten rows of route 10; a name in it would mean that part of the
        // refused file had reached the table.
        QCOMPARE(rig.fares.row(11).Chimei, QString());
        // Stepping goes on from stop 2 of the old route, so stop 3 comes next.
        QVERIFY(rig.press({ "データ送り" }));
        QCOMPARE(rig.stopName(), QStringLiteral("停留所3"));
    }

    void truncatedFileWarns()
    {
        QTemporaryDir dir;
        QFile cut(dir.filePath("5.hy3"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(hy3Bytes(3, 3, 100)); // ends inside the third record
        cut.close();
        ControlPanelRig rig(dir.path());
        QVERIFY(rig.press(ControlPanelRig::keyRoute("5", "1")));
        const QJsonArray messages = interaction::messages();
        QCOMPARE(messages.size(), 1);
        // The message names the number of complete records, 2 of the 3 declared.
        QVERIFY2(messages[0]["text"].toString().contains("2"), qPrintable(messages[0]["text"].toString()));
        // The route still loads with the declared count. The part of record 3 that was cut off
        // reads as 0, as its last column shows.
        QCOMPARE(rig.state()["rowCount"].toInt(), 3);
        QCOMPARE(rig.fares.row(2).Chimei, QStringLiteral("S2"));
        QCOMPARE(rig.fares.row(3).Fare[149], qint16(0));
    }

    void lampTestThenInputInOrder()
    {
        ControlPanelRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", "1")));
        // Long enough for both presses and for the wait of up to 300 ms for a repaint below to
        // fall within the pause.
        rig.ctl->setLampTestMs(400);
        // Paint events come only to a window that is shown.
        rig.panel.show();
        int paints = 0;
        PaintCounter counter(&paints);
        rig.panel.installEventFilter(&counter);

        // Set section 3 again, and press データ送り twice while its lamp test runs.
        QVERIFY(rig.press({ "区間", "3" }));
        // Clicked directly because rig.press() would return only after the lamp test was over.
        rig.ctl->findChild<QPushButton *>("Command1(1)")->click();
        QVERIFY(rig.ctl->actions().busy());
        QCOMPARE(rig.stopName(), QStringLiteral("系統選別中"));
        QCOMPARE(rig.cellTexts(), QStringList(24, "8888"));
        auto *next = rig.ctl->findChild<QPushButton *>("Command2(1)");
        // Both clicks arrive while the route setting is busy. They must be neither lost nor run
        // early, or the row at the end would be wrong.
        next->click();
        next->click();
        // The window keeps repainting during the pause; the presses wait.
        const int before = paints;
        rig.panel.update();
        // The wait runs the event loop, so a repaint can arrive only if the pause does not block
        // that loop.
        QTRY_VERIFY_WITH_TIMEOUT(paints > before, 300);
        QVERIFY(rig.ctl->actions().busy());
        QCOMPARE(rig.stopName(), QStringLiteral("系統選別中"));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.ctl->actions().busy(), 3000);
        // Route setting showed stop 3, then the two steps ran, in order.
        QCOMPARE(rig.state()["curRow"].toInt(), 4);
        QCOMPARE(rig.stopName(), QStringLiteral("停留所5"));
    }

    // Measured from the moment the eights are on the screen to the moment
    // the cells change again: never less than three seconds.
    void lampTestLastsItsFullTime()
    {
        ControlPanelRig rig;
        // Puts back the real length in place of the rig's short one.
        rig.ctl->setLampTestMs(route::kLampTestMs);
        rig.panel.show();
        QVERIFY(rig.press({ "系統", "1", "0", "区間", "1" }));
        rig.ctl->findChild<QPushButton *>("Command1(1)")->click();
        QElapsedTimer shown;
        // The click returns with the pause still running, so the timer starts once the eights are
        // set and not before.
        shown.start();
        QCOMPARE(rig.cellTexts(), QStringList(24, "8888"));
        // The ten seconds only keep a failed test from hanging; the length itself is judged below.
        QVERIFY(QTest::qWaitFor([&] { return rig.cellText(1) != QStringLiteral("8888"); }, 10000));
        const qint64 lasted = shown.elapsed();
        QVERIFY2(lasted >= route::kLampTestMs, qPrintable(QString::number(lasted)));
    }

    void stepping()
    {
        ControlPanelRig rig;
        rig.options.soundFiles[7] = "step.wav";
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", "3")));
        // Drops whatever the route setting recorded, so the counts below are of steps alone.
        rig.sounds.clear();
        QVERIFY(rig.press({ "データ戻し", "データ戻し" }));
        QCOMPARE(rig.stopName(), QStringLiteral("停留所1"));
        QCOMPARE(rig.sounds.size(), 2);
        QVERIFY(rig.press({ "データ戻し" }));
        QCOMPARE(rig.sounds.size(), 2); // nothing at all at the first stop
        QCOMPARE(rig.state()["curRow"].toInt(), 0);
        // Stepping reaches the rows before the section; fares still start there.
        QCOMPARE(rig.cellText(3), QStringLiteral("103"));
        // Nine steps lead from stop 1 to stop 10, the last one.
        for (int i = 0; i < 9; ++i)
            QVERIFY(rig.press({ "データ送り" }));
        QCOMPARE(rig.stopName(), QStringLiteral("停留所10"));
        QVERIFY(rig.press({ "データ送り" }));
        // The tenth press changes nothing: the row stays at 9 and no sound is added, which leaves
        // 2 back and 9 forward.
        QCOMPARE(rig.state()["curRow"].toInt(), 9);
        QCOMPARE(rig.sounds.size(), 2 + 9);
        QCOMPARE(rig.sounds.last().alias, QStringLiteral("S2"));
        QVERIFY(!rig.sounds.last().wait);
    }

    void stepSoundByData_data()
    {
        QTest::addColumn<int>("fromSection");
        QTest::addColumn<QString>("sound");
        // Column 150 of stops 1..5 holds 1, 2, 0, 7, 3.
        QTest::newRow("value 2 at the next stop") << 1 << "two.wav";
        QTest::newRow("value 0: silent step") << 2 << "";
        // Only 1, 2 and 3 have a sound; any other value, like this 7 at stop 4, steps in silence
        // and is no error.
        QTest::newRow("value 7: silent step") << 3 << "";
        QTest::newRow("value 3") << 4 << "three.wav";
    }
    void stepSoundByData()
    {
        QFETCH(int, fromSection);
        QFETCH(QString, sound);
        ControlPanelRig rig;
        rig.options.stepSoundChoice = 1;
        // The option counts columns from 0, so 149 is column 150.
        rig.options.stepSoundColumn = 149;
        // Value v picks entry 7 + v: 1 is entry 8 and 3 is entry 10. Entry 7, the fixed step
        // sound, stays empty, so playing it by mistake would leave the record empty and fail the
        // rows that expect a file.
        rig.options.soundFiles[8] = "one.wav";
        rig.options.soundFiles[9] = "two.wav";
        rig.options.soundFiles[10] = "three.wav";
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", QString::number(fromSection))));
        rig.sounds.clear();
        QVERIFY(rig.press({ "データ送り" }));
        QCOMPARE(rig.stopName(), QStringLiteral("停留所%1").arg(fromSection + 1));
        QCOMPARE(rig.sounds.isEmpty() ? QString() : rig.sounds.first().file, sound);
    }

    void synchronousStepSoundDelaysTheFares()
    {
        ControlPanelRig rig;
        rig.options.soundFiles[7] = "step.wav";
        // With 0 the step asks for a sound that must end first, and the new stop is shown by its
        // continuation, 300 ms later in this rig.
        rig.options.stepSoundPlayback = 0;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", "1")));
        rig.order.clear();
        auto *next = rig.ctl->findChild<QPushButton *>("Command2(1)");
        // Clicked directly to look at the panel while the sound is still playing.
        next->click();
        QCOMPARE(rig.sounds.last().wait, true);
        QCOMPARE(rig.stopName(), QStringLiteral("停留所1")); // not yet: the sound plays
        QTRY_COMPARE_WITH_TIMEOUT(rig.stopName(), QStringLiteral("停留所2"), 2000);
        QCOMPARE(rig.cellText(1), QStringLiteral("201"));
    }

    void lateNight()
    {
        ControlPanelRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("21", "1")));
        QCOMPARE(rig.cellText(1), QStringLiteral("6383")); // 16383, last four digits
        QVERIFY(rig.press({ "深夜料金" }));
        // Nothing changes until the next stop is shown.
        QCOMPARE(rig.cellText(1), QStringLiteral("6383"));
        // Stop 1 has to be drawn anew for the late-night fares to appear; a step forward and one
        // back does that.
        QVERIFY(rig.press({ "データ送り", "データ戻し" }));
        // 16383 doubled is 32766, which still fits in 16 bits. The values are compared instead of
        // the texts, because a cell shows only the last four digits.
        QCOMPARE(rig.panel.Degit(1)->value(), TaggedValue(32766));
        QCOMPARE(rig.panel.Degit(2)->value(), TaggedValue(32767));
        // The lowest 16-bit number; no expected value here leaves the range from -32768 to 32767.
        QCOMPARE(rig.panel.Degit(3)->value(), TaggedValue(-32768));
        QCOMPARE(rig.panel.Degit(4)->value(), TaggedValue(-32768));
        QCOMPARE(rig.panel.Degit(5)->value(), TaggedValue(-1));
        QCOMPARE(rig.panel.Degit(7)->value(), TaggedValue(32767));
        QCOMPARE(rig.panel.Degit(8)->value(), TaggedValue(-32768));
    }

    void infoDigits()
    {
        ControlPanelRig rig;
        rig.options.infoDigitChecks = { 1, 0, 0, 0, 0 };
        // The list counts cells from 0. Cell 5 lies before section 8 and would otherwise be blank,
        // so the 8 in it can only be the info digit.
        rig.options.infoDigitLists = { 4, 0, 0, 0, 0 }; // cell 5
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", "8")));
        QCOMPARE(rig.cellText(5), QStringLiteral("8"));
        QCOMPARE(rig.cellText(8), QStringLiteral("808"));
        rig.options.infoDigitChecks[4] = 1; // count from 0
        QVERIFY(rig.press({ "データ送り" }));
        // The step led to stop 9, which is 8 when counting from 0. Counting from 1 would show 9,
        // so the unchanged text does prove that the new option was used.
        QCOMPARE(rig.cellText(5), QStringLiteral("8"));
    }

    void blanking()
    {
        ControlPanelRig rig;
        QVERIFY(rig.press(ControlPanelRig::keyRoute("10", "3")));
        QCOMPARE(rig.cellText(1), QString());
        QVERIFY(rig.press({ "表示消去" }));
        QVERIFY(rig.state()["blanked"].toBool());
        QCOMPARE(rig.cellTexts(), QStringList(24, QString()));
        QCOMPARE(rig.stopName(), QString());
        // While blanked, the button that ends the blanking must stay usable, or there would be no
        // way back.
        QVERIFY(!rig.enabled("データ送り") && !rig.enabled("Frame1(0)") && !rig.enabled("Frame1(1)")
            && !rig.enabled("Frame6"));
        QVERIFY(rig.enabled("表示消去"));
        QVERIFY(rig.press({ "データ送り" })); // disabled: ignored
        // The press on the disabled button is not kept for later either: the display comes back at
        // stop 3, row 2.
        QCOMPARE(rig.state()["curRow"].toInt(), 2);
        QVERIFY(rig.press({ "表示消去" }));
        QCOMPARE(rig.stopName(), QStringLiteral("停留所3"));
        QCOMPARE(rig.cellText(3), QStringLiteral("303"));
        // The cells before the section showed 0 after route setting; now they stay blank.
        QCOMPARE(rig.panel.Degit(1)->value(), TaggedValue(QString()));
        QVERIFY(rig.enabled("データ送り") && rig.enabled("Frame6"));
    }
};

QTEST_MAIN(TestControlPanel)
#include "tst_control_panel.moc"
