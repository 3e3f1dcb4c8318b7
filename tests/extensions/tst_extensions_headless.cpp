/*
 * Runs the finished program as a separate process, without windows, and judges it by its exit
 * code, its error text, the JSON state it prints and the files it saves. A second build without
 * the additions serves as the reference: with the additions off, both must agree in state, saved
 * settings and rendered picture. The other tests switch additions on with --ext, drive the panel
 * through --press and compare the state with known fares. Processes are started and finished in
 * two steps, so that several can run side by side.
 */
#include "../announce/SpeechRequirement.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString kProgram = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");
// The same program built without anything this program adds to the device.
const QString kWithout = QStringLiteral(PLAIN_BIN_DIR "/michikaze");

// What one process left behind. The status starts at -1, which is neither success nor the code for
// wrong arguments, and the settings bytes stay empty unless finish() is given a path.
struct Run {
    int status = -1;
    QJsonObject state;
    QByteArray in4;
    QString errors;
};

// Returns without waiting, which lets a caller start several processes before finishing the first.
// The caller owns the process and has to keep the pointer until finish() is done with it, since
// destroying a QProcess kills one that is still running.
std::unique_ptr<QProcess> start(const QString &program, const QStringList &args)
{
    auto p = std::make_unique<QProcess>();
    p->start(program, args);
    return p;
}

// Waits up to 120 seconds, then collects the results. Output that is not a JSON object gives an
// empty state, so tests that compare two states first check that there is something in them.
Run finish(QProcess &p, const QString &in4 = {})
{
    Run run;
    p.waitForFinished(120000);
    run.status = p.exitCode();
    run.state = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    run.errors = QString::fromUtf8(p.readAllStandardError());
    // The saved settings are read after the process has ended, when its writing is over. A file
    // that cannot be opened leaves the bytes empty.
    if (!in4.isEmpty()) {
        QFile f(in4);
        if (f.open(QIODevice::ReadOnly))
            run.in4 = f.readAll();
    }
    return run;
}

Run run(const QStringList &args, const QString &program = kProgram)
{
    auto p = start(program, args);
    return finish(*p);
}

// The fares can be swapped for the set made for the extension tests; the tapes come from the
// samples either way.
QStringList dataArgs(const QString &fareDir = QStringLiteral(MICHIKAZE_SAMPLES_DIR))
{
    return { "--fare-dir", fareDir, "--tape-dir", QStringLiteral(MICHIKAZE_SAMPLES_DIR) };
}

// The first place two states differ, for the failure message.
QString firstDifference(const QJsonObject &a, const QJsonObject &b)
{
    // This pass finds changed values and also keys missing in b, since a missing key reads as
    // undefined and so differs from what a holds. The second pass is needed for keys that b alone
    // has. An empty result means no difference.
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value())
            return it.key() + ": "
                + QJsonDocument(QJsonObject { { "a", it.value() }, { "b", b.value(it.key()) } })
                      .toJson(QJsonDocument::Compact);
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            return it.key() + " only in one";
    return QString();
}

} // namespace

// Tests that name a settings file put it in a temporary folder, so neither an earlier test nor the
// user's own settings can influence a run.
class TestExtensionsHeadless : public QObject {
    Q_OBJECT
private slots:
    // With the additions at their defaults the program does exactly what it
    // does without them: the same state after the same presses, the same
    // settings file, byte for byte. Also with an extension settings file
    // that changes only what the display does not show (keys, the chime,
    // the paging time).
    void offIsTheDevice_data()
    {
        // The presses form one comma-separated argument. A plain name presses a control, and
        // name=value sets a list or a scroll bar.
        QTest::addColumn<QString>("presses");
        QTest::newRow("route setting and stepping")
            << "系統,1,2,区間,1,リセット,データ送り,データ送り,データ戻し";
        QTest::newRow("blanking") << "系統,1,2,区間,2,リセット,表示消去,データ送り,表示消去,データ送り";
        QTest::newRow("announcements") << "系統,1,2,区間,1,リセット,送り,送り,戻し,■";
        // The two literals are joined by the compiler, so the break falls inside one press, which
        // reads HScroll1(0)=700.
        QTest::newRow("options and operator controls") << "系統,3,0,5,区間,1,リセット,設定...,ON2,HScroll1(0)"
                                                          "=700,HScroll1(1)=40,深夜料金,データ送り,ON1";
        QTest::newRow("refused routes")
            << "系統,9,9,区間,1,リセット,系統,1,2,区間,9,9,9,リセット,系統,1,2,区間,1,リセット";
        QTest::newRow("digit lists") << "Frame1(1),List2(2)=3,List2(3)=0,List2(4)=5,List3(2)=2,Command1(0),"
                                        "データ送り,表示消去,表示消去";
    }
    void offIsTheDevice()
    {
        QFETCH(QString, presses);
        QTemporaryDir dir;
        // The name serves as the folder and as the label in failure messages, so it has to be
        // unique among the ways.
        struct Way {
            QString program, name;
            QStringList extra;
            QByteArray ini; // its extension settings file, if any
        };
        // The plain program must stay first: the comparison below takes run 0 as the reference and
        // measures the others against it.
        const Way ways[] = {
            { kWithout, "plain", {}, {} },
            { kProgram, "default", {}, {} },
            // An extension settings file with nothing the display shows.
            { kProgram, "keys", {},
                "[General]\npagingSeconds=7\nstopRequestChime=/nowhere/chime.wav\n[keys]\nnext=Down\n" },
            { kProgram, "ext", { "--ext", "alternateSeconds=9", "--ext", "keys.back=Up" }, {} },
            // The fare cycle, its caption and page indicator and the phrase
            // after the chime, with neither child nor IC fares nor paging on.
            { kProgram, "views",
                { "--ext", "fareCycle=ic, cash:5, childIc, child", "--ext", "fareCaption=strip", "--ext",
                    "pageIndicator=true", "--ext", "stopRequestVoice=true" },
                {} },
        };
        // The first start's settings hold the demo's sounds where each copy
        // finds them: all ways start from the plain copy's.
        const QString first = dir.filePath("first.in4");
        // The process is a temporary that lives until the end of this whole statement, long enough
        // for finish() to use it.
        const Run saved = finish(*start(kWithout, { "--settings", first, "--save-settings", first }));
        QCOMPARE(saved.status, 0);
        // Each way in a folder of its own, under the same file names.
        std::vector<std::unique_ptr<QProcess>> processes;
        // The processes are all started here and waited for in the next loop, so they run at the
        // same time.
        for (const Way &way : ways) {
            const QString folder = dir.filePath(way.name);
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::copy(first, folder + "/michikaze.in4"));
            if (!way.ini.isEmpty()) {
                // The file object goes out of scope before the process is started, which closes it
                // and puts its bytes on disk in time. The name matches that of the .in4 file,
                // which is how the program finds it.
                QFile f(folder + "/michikaze.ini");
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(way.ini);
            }
            // Saving goes to a second file, so the settings a run started from and those it wrote
            // stay apart.
            QStringList args = dataArgs();
            args << "--settings" << folder + "/michikaze.in4"
                 << "--press" << presses << "--save-settings" << folder + "/saved.in4"
                 << "--state" << way.extra;
            processes.push_back(start(way.program, args));
        }
        std::vector<Run> runs;
        for (size_t i = 0; i < processes.size(); ++i)
            runs.push_back(finish(*processes[i], dir.filePath(ways[i].name + "/saved.in4")));
        // The state names the settings files: their folders are not compared.
        const auto comparable = [&](size_t i) {
            // Works on a copy, without the block that the plain program does not have. The folder
            // is replaced in the JSON text and the result parsed again, so
            // ".../plain/michikaze.in4" and ".../default/michikaze.in4" both become
            // "FOLDER/michikaze.in4" wherever they occur.
            QJsonObject state = runs[i].state;
            state.remove("extensions");
            const QByteArray text = QJsonDocument(state)
                                        .toJson(QJsonDocument::Compact)
                                        .replace(dir.filePath(ways[i].name).toUtf8(), "FOLDER");
            return QJsonDocument::fromJson(text).object();
        };
        // The reference is checked first. If the plain run had failed and left nothing, the others
        // could match it by being just as empty.
        QCOMPARE(runs[0].status, 0);
        QVERIFY(runs[0].state.contains("cells"));
        QVERIFY(!runs[0].state.contains("extensions"));
        QVERIFY(!runs[0].in4.isEmpty());
        const QJsonObject device = comparable(0);
        for (size_t i = 1; i < runs.size(); ++i) {
            QCOMPARE(runs[i].status, 0);
            QVERIFY(runs[i].state.contains("extensions"));
            const QJsonObject state = comparable(i);
            // States are compared as JSON objects, where the order of keys does not matter, while
            // the saved settings in the next check must agree in every byte.
            QVERIFY2(state == device, qPrintable(ways[i].name + ": " + firstDifference(state, device)));
            QVERIFY2(runs[i].in4 == runs[0].in4, qPrintable(ways[i].name));
        }
    }

    // The state could agree while the drawing differs, so this compares the picture after the same
    // presses.
    void renderIsTheDevice()
    {
        QTemporaryDir dir;
        const QStringList args = dataArgs() << "--settings" << dir.filePath("a.in4") << "--press"
                                            << "系統,1,2,区間,1,リセット,データ送り,ON1";
        // The arguments are copied for each process because appending with << changes the list
        // itself; otherwise the second program would get both --render options.
        auto plain = start(kWithout, QStringList(args) << "--render" << dir.filePath("plain.png"));
        auto ours = start(kProgram, QStringList(args) << "--render" << dir.filePath("ours.png"));
        QCOMPARE(finish(*plain).status, 0);
        QCOMPARE(finish(*ours).status, 0);
        const QImage a(dir.filePath("plain.png")), b(dir.filePath("ours.png"));
        // Two images that failed to load would compare equal, so one of them must be shown to
        // exist.
        QVERIFY(!a.isNull());
        QCOMPARE(a, b);
    }

    // The comparison above sees a difference when there is one.
    void pagingIsNotTheDevice()
    {
        QTemporaryDir dir;
        // With a page time of 1 second, a wait of 1300 ms spans the first turn, at 1000 ms, but
        // not the second, at 2000 ms. A longer wait would risk ending on another page.
        const QStringList args = dataArgs(QStringLiteral(EXTENSION_FARES))
            << "--settings" << dir.filePath("a.in4") << "--press"
            << "系統,4,0,区間,1,リセット,wait:1300"
            << "--state";
        auto plain = start(kWithout, args);
        auto paged = start(kProgram,
            QStringList(args) << "--ext"
                              << "paging=true"
                              << "--ext"
                              << "pagingSeconds=1");
        const Run a = finish(*plain), b = finish(*paged);
        // Pages count from 0, so 1 is the second. A page holds 24 fares, so its first cell belongs
        // to number 25, whose fare is 330, while the plain program still shows the 205 of number
        // 1.
        QCOMPARE(b.state["extensions"].toObject()["page"].toInt(), 1);
        QCOMPARE(b.state["cells"].toArray()[0].toObject()["text"].toString(), QStringLiteral("330"));
        QCOMPARE(b.state["labels"].toArray()[0].toObject()["text"].toString(), QStringLiteral("２５"));
        QCOMPARE(a.state["cells"].toArray()[0].toObject()["text"].toString(), QStringLiteral("205"));
    }

    // The options dialog's OK lays the labels out afresh: the pages start
    // again from the first, cells and labels alike.
    void optionsBringTheFirstPageBack()
    {
        QTemporaryDir dir;
        // The same presses as in the test before, up to the wait, so the second page is showing
        // when 設定... is pressed. Without that last press the checks below would find page 1, 330
        // and ２５.
        const Run r = run(dataArgs(QStringLiteral(EXTENSION_FARES))
            << "--settings" << dir.filePath("a.in4") << "--ext"
            << "paging=true"
            << "--ext"
            << "pagingSeconds=1"
            << "--press"
            << "系統,4,0,区間,1,リセット,wait:1300,設定..."
            << "--state");
        QCOMPARE(r.state["extensions"].toObject()["page"].toInt(), 0);
        QCOMPARE(r.state["cells"].toArray()[0].toObject()["text"].toString(), QStringLiteral("205"));
        QCOMPARE(r.state["labels"].toArray()[0].toObject()["text"].toString(), QStringLiteral("１"));
        // The last of the 24 labels is checked too, so that a reset of the first label alone would
        // not pass.
        QCOMPARE(r.state["labels"].toArray()[23].toObject()["text"].toString(), QStringLiteral("２４"));
    }

    // No fares are loaded and nothing is pressed, so the state shows the defaults as the program
    // reports them. The settings lie in one flat object, with the keys of actions under names such
    // as keys.next.
    void stateOfTheExtensions()
    {
        QTemporaryDir dir;
        const Run r = run(QStringList { "--settings", dir.filePath("a.in4"), "--state" });
        const QJsonObject e = r.state["extensions"].toObject();
        QCOMPARE(e["showing"].toString(), QStringLiteral("cash"));
        QCOMPARE(e["page"].toInt(), 0);
        QCOMPARE(e["stopRequest"].toBool(), false);
        const QJsonObject s = e["settings"].toObject();
        QCOMPARE(s["paging"].toBool(), false);
        QCOMPARE(s["pagingSeconds"].toInt(), 3);
        QCOMPARE(s["childFare"].toString(), QStringLiteral("off"));
        QCOMPARE(s["icFare"].toBool(), false);
        QCOMPARE(s["alternateSeconds"].toInt(), 3);
        QCOMPARE(s["stopRequestChime"].toString(), QString());
        QCOMPARE(s["resume"].toBool(), false);
        QCOMPARE(s["keys.next"].toString(), QStringLiteral("Space, Right"));
        QCOMPARE(s["keys.digit9"].toString(), QStringLiteral("9"));
        // Nothing was written for the additions.
        QVERIFY(!QFile::exists(dir.filePath("a.ini")));
    }

    void keysAndWaitsOnTheCommandLine()
    {
        QTemporaryDir dir;
        // The keys do what the other tests do with 系統,4,0,区間,1,リセット. Then Right steps once, from
        // row 0 to row 1, and Z makes the stop request. The wait of 1200 ms covers one change of
        // view at 1000 ms, from cash to child, and ends before the next at 2000 ms.
        const Run r = run(dataArgs(QStringLiteral(EXTENSION_FARES))
            << "--settings" << dir.filePath("a.in4") << "--ext"
            << "childFare=alternate"
            << "--ext"
            << "alternateSeconds=1"
            << "--press"
            << "key:S,key:4,key:0,key:K,key:1,key:Return,key:Right,key:Z,wait:1200"
            << "--state");
        QCOMPARE(r.status, 0);
        QCOMPARE(r.state["curRow"].toInt(), 1);
        const QJsonObject e = r.state["extensions"].toObject();
        QVERIFY(e["stopRequest"].toBool());
        QCOMPARE(e["showing"].toString(), QStringLiteral("child"));
        QCOMPARE(r.state["cells"].toArray()[0].toObject()["text"].toString(), QStringLiteral("110"));
        // Other sounds may be in the list, so one match is enough. The file is compared by its
        // ending because its folder depends on where the program was built.
        bool chimed = false;
        for (const QJsonValue &sound : r.state["sounds"].toArray())
            chimed |= sound.toObject()["channel"].toString() == QStringLiteral("S4")
                && sound.toObject()["file"].toString().endsWith(QStringLiteral("stop-request-chime.wav"));
        QVERIFY(chimed);
    }

    // The phrase after the chime goes through the announcements' speech: the
    // chime is waited for, then the phrase is said in Open JTalk's voice.
    void phraseAfterTheChimeOnTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("ext");
        QTest::addColumn<QString>("said"); // empty: nothing
        QTest::newRow("off") << QStringList {} << "";
        QTest::newRow("on") << QStringList { "--ext", "stopRequestVoice=true" } << "次、止まります。";
        QTest::newRow("a phrase of the user's")
            << QStringList { "--ext", "stopRequestVoice=true", "--ext", "stopRequestPhrase=次、停車します。" }
            << "次、停車します。";
    }
    void phraseAfterTheChimeOnTheCommandLine()
    {
        QFETCH(QStringList, ext);
        QFETCH(QString, said);
        QTemporaryDir dir;
        // The wait gives the chime time to end and the phrase time to start; the state is printed
        // after the presses are done, so without it the phrase could be missing.
        const Run r = run(dataArgs(QStringLiteral(EXTENSION_FARES))
            << "--settings" << dir.filePath("a.in4") << ext << "--press"
            << "系統,4,0,区間,1,リセット,key:Z,wait:3000"
            << "--state");
        QCOMPARE(r.status, 0);
        // Whether speech works depends on the machine, and the tape's caption reports it. This has
        // to come before the checks on the spoken text, which cannot hold without speech.
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(
            r.state["tape"].toObject()["caption"].toString() == QStringLiteral("音合使用可"));
        QVERIFY(r.state["extensions"].toObject()["stopRequest"].toBool());
        bool waited = false, chimed = false;
        for (const QJsonValue &sound : r.state["sounds"].toArray())
            if (sound.toObject()["channel"].toString() == QStringLiteral("S4")) {
                chimed = true;
                waited = sound.toObject()["wait"].toBool();
            }
        QVERIFY(chimed);
        // The chime is played with waiting exactly when a phrase follows. With the voice off
        // nothing hangs on its end, so it must be started without waiting.
        QCOMPARE(waited, !said.isEmpty());
        const QJsonArray spoken = r.state["spoken"].toArray();
        // The count comes first, so that the element read below is sure to be there.
        QCOMPARE(spoken.size(), said.isEmpty() ? 0 : 1);
        if (!said.isEmpty())
            QCOMPARE(spoken[0].toObject()["text"].toString(), said);
    }

    // Tab moves the focus over the control panel's controls in a run without
    // windows too; Space then presses the focused one.
    void tabOnTheCommandLine_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("section");
        // With no entry button pressed before, digits go to the section entry, so the text there
        // tells which keys were pressed.
        QTest::newRow("Tab to key 0") << "key:Tab,key:Space"
                                      << "0";
        // The first Tab lands on key 0 and Space enters 0; the second moves on to key 1 and Return
        // enters 1, which gives 01.
        QTest::newRow("on to key 1") << "key:Tab,key:Space,key:Tab,key:Return"
                                     << "01";
        // Three Tabs lead to key 2 and Shift+Tab goes back to key 1, so Space enters 1. If the
        // step back were ignored, the entry would read 2.
        QTest::newRow("Shift+Tab back") << "key:Tab,key:Tab,key:Tab,key:Shift+Tab,key:Space"
                                        << "1";
    }
    void tabOnTheCommandLine()
    {
        QFETCH(QString, presses);
        QFETCH(QString, section);
        QTemporaryDir dir;
        const Run r = run(QStringList { "--settings", dir.filePath("a.in4"), "--press", presses, "--state" });
        QCOMPARE(r.status, 0);
        QCOMPARE(r.state["entry"].toObject()["section"].toString(), section);
        // Space and Enter pressed the focused key, not データ送り or リセット.
        QCOMPARE(r.state["rowCount"].toInt(), 0);
    }

    // The second column is what the error text must name: the setting, the value, the expected
    // form, or the use the program has for the key.
    void wrongArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown setting") << QStringList { "--ext", "fly=2", "--state" } << "fly";
        QTest::newRow("bad value") << QStringList { "--ext", "pagingSeconds=11", "--state" }
                                   << "pagingSeconds";
        // There is no equals sign, so the message explains the form instead of blaming a value.
        QTest::newRow("no value") << QStringList { "--ext", "paging", "--state" } << "KEY=VALUE";
        // The value is valid in itself but clashes with the default key of another action, so the
        // command line has to check for conflicts as well as for single values.
        QTest::newRow("shared key") << QStringList { "--ext", "keys.next=B", "--state" } << "表示消去";
        QTest::newRow("not a key") << QStringList { "--press", "key:Bogus", "--state" } << "Bogus";
        QTest::newRow("bad wait") << QStringList { "--press", "wait:soon", "--state" } << "soon";
        // Keys the program keeps for itself never reach an action.
        QTest::newRow("full screen's key") << QStringList { "--ext", "keys.next=F11", "--state" } << "F11";
        QTest::newRow("Tab") << QStringList { "--ext", "keys.blank=Tab", "--state" } << "Tab";
        QTest::newRow("Shift+Tab among others")
            << QStringList { "--ext", "keys.back=Left,Shift+Tab", "--state" } << "Shift+Tab";
        // For the zoom keys the message gives the function that holds the key, 拡大, 縮小 or 等倍, and
        // not just the key's name.
        QTest::newRow("zoom in") << QStringList { "--ext", "keys.route=Ctrl++", "--state" } << "拡大";
        QTest::newRow("zoom out") << QStringList { "--ext", "keys.route=Ctrl+-", "--state" } << "縮小";
        QTest::newRow("zoom 1") << QStringList { "--ext", "keys.section=Ctrl+0", "--state" } << "等倍";
    }
    void wrongArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const Run r = run(args);
        // Wrong arguments end the program with status 2 and a text on standard error, even though
        // --state was asked for.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.errors.contains(error), qPrintable(r.errors));
    }

    // Looks for the exact spelling of the options, so a change to their syntax has to be made in
    // the help as well.
    void helpNamesTheAdditions()
    {
        auto p = start(kProgram, { "--help" });
        p->waitForFinished();
        const QString help = QString::fromUtf8(p->readAllStandardOutput());
        for (const char *word : { "--ext KEY=VALUE", "key:NAME", "wait:MS", "childFare=off|alternate|only" })
            QVERIFY2(help.contains(QString::fromUtf8(word)), word);
    }

    void damagedSettingsFileGivesOneMessage()
    {
        QTemporaryDir dir;
        // The file gets its name from a.in4, which need not exist itself for the program to look
        // beside it.
        QFile f(dir.filePath("a.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\npaging=maybe\n");
        // Closing writes the buffered text out; the program would otherwise find an empty file and
        // have nothing to complain about.
        f.close();
        const Run r = run({ "--settings", dir.filePath("a.in4"), "--state" });
        // Messages are collected in the state when there are no windows. One damaged file must
        // give one message, and the program carries on with the default settings.
        const QJsonArray messages = r.state["messages"].toArray();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].toObject()["text"].toString().contains(QStringLiteral("拡張設定ファイル")));
        QCOMPARE(r.state["extensions"].toObject()["settings"].toObject()["paging"].toBool(), false);
    }

    // Three starts share one settings file: the first leaves a stop behind, the second returns to
    // it, and the third ignores it.
    void resumeAcrossARestart()
    {
        QTemporaryDir dir;
        const QString in4 = dir.filePath("r.in4");
        const QStringList data = dataArgs(QStringLiteral(EXTENSION_FARES));
        // The reset puts the display on row 0, two steps forward lead to row 2, and ON1 sets the
        // backlight to 1. These are the values the second start must show without a single press.
        Run r = run(QStringList(data) << "--settings" << in4 << "--ext"
                                      << "resume=true"
                                      << "--press"
                                      << "系統,4,0,区間,1,リセット,データ送り,データ送り,ON1"
                                      << "--save-settings" << in4);
        QCOMPARE(r.status, 0);
        // The stop is kept in the extension file beside the .in4 file, so the device's own
        // settings are not touched by it.
        QVERIFY(QFile::exists(dir.filePath("r.ini")));
        // An --ext value holds for one run and is not saved, so resume has to be switched on again
        // here.
        r = run(QStringList(data) << "--settings" << in4 << "--ext"
                                  << "resume=true"
                                  << "--state");
        QCOMPARE(r.state["routeNo"].toString(), QStringLiteral("40"));
        QCOMPARE(r.state["curRow"].toInt(), 2);
        QCOMPARE(r.state["backlight"].toInt(), 1);
        QCOMPARE(r.state["stopName"].toString(), QStringLiteral("三番町"));
        // Resuming is off in the file itself: a plain start stays plain.
        r = run(QStringList(data) << "--settings" << in4 << "--state");
        // The stop is still in the file at this point. No rows are loaded because the setting, not
        // the presence of a stop, decides whether the program resumes.
        QCOMPARE(r.state["rowCount"].toInt(), 0);
    }
};

// As the class is declared in this .cpp file, the moc output has to be included after it.
QTEST_MAIN(TestExtensionsHeadless)
#include "tst_extensions_headless.moc"
