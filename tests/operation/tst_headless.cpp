/*
 * Runs the simulator as a child process with scripted arguments and checks its exit status, its
 * output and the files it leaves. runProgram() starts the program, waits for it and returns a Run,
 * whose state() parses the JSON that --state prints; most tests compare fields of that object.
 * Settings normally go to a temporary folder named with --settings, which keeps tests apart from
 * each other and from the user's own settings. A test that needs earlier settings first makes a
 * run with --save-settings and then starts a second one on the same file.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A status of -1 marks a run that crashed, which no expected exit code equals. The time covers the
// whole life of the process, its start included.
struct Run {
    int status = -1;
    QByteArray out, err;
    qint64 ms = 0;
    // Parses the output anew on each call. Output that is not JSON gives an empty object, whose
    // fields read as 0, false or an empty string, so tests check the status before they trust a
    // comparison with such a value.
    QJsonObject state() const { return QJsonDocument::fromJson(out).object(); }
};

// Blocks until the program has ended. Another program path serves the test with a renamed copy,
// and withoutDisplay hides both the X11 and the Wayland display from the child.
Run runProgram(const QStringList &args,
    const QString &program = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"), bool withoutDisplay = false)
{
    QProcess p;
    // The child gets an edited copy of the environment; the test's own stays as it is.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM"); // the program chooses offscreen itself
    if (withoutDisplay) {
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
    }
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    p.waitForFinished(60000);
    Run run;
    run.ms = clock.elapsed();
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // QProcess collects both channels while it waits, so the child does not stall on a full pipe,
    // and everything can be read after its end.
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

} // namespace

// The --press argument is a list of controls separated by commas and worked through in order. A
// token is a control's name or caption, with frmOption. in front for the options window; =value
// fills in or selects something, :right is a right click, and wait: is a pause.
class TestHeadless : public QObject {
    Q_OBJECT
private slots:
    // The named settings file does not exist, so the state is that of a start with default values.
    void firstStartState()
    {
        QTemporaryDir dir;
        const Run run = runProgram({ "--settings", dir.filePath("none.in4"), "--state" });
        QCOMPARE(run.status, 0);
        const QJsonObject s = run.state();
        QCOMPARE(s["caption"].toString(), QStringLiteral("ミチカゼ - 型番:michikaze"));
        const QJsonArray cells = s["cells"].toArray();
        // The count comes first, as the loop would pass over an empty list without checking
        // anything.
        QCOMPARE(cells.size(), 24);
        for (const auto &cell : cells) {
            QCOMPARE(cell.toObject()["text"].toString(), QString());
            QCOMPARE(cell.toObject()["keta"].toInt(), 4);
        }
        QCOMPARE(s["rowCount"].toInt(), 0);
        // With no route set there is nothing to step through or clear, so these two buttons are
        // disabled, while the choice of entry view is open.
        QVERIFY(!s["enabled"].toObject()[QStringLiteral("データ送り")].toBool());
        QVERIFY(!s["enabled"].toObject()[QStringLiteral("表示消去")].toBool());
        QVERIFY(s["enabled"].toObject()[QStringLiteral("Frame1(1)")].toBool());
        QVERIFY(!QFile::exists(dir.filePath("none.in4"))); // --state writes nothing
    }

    // The fare files under /tmp are not created by the test: these rows are about the form of the
    // name or the combination of arguments. A route's file name is its number without leading
    // zeros, shorter than six digits, with the extension in lower case.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList { "--frobnicate" };
        QTest::newRow("missing value") << QStringList { "--render" };
        QTest::newRow("unknown control") << QStringList { "--press", "系統,nonsense", "--state" };
        QTest::newRow("list without a value") << QStringList { "--press", "List2(0)", "--state" };
        QTest::newRow("list item that does not exist") << QStringList { "--press", "List2(0)=x", "--state" };
        QTest::newRow("empty token") << QStringList { "--press", "1,,2", "--state" };
        QTest::newRow("a label is no control") << QStringList { "--press", "系統設定", "--state" };
        // Route setting reads "<route>.hy3": other names cannot be set.
        QTest::newRow("fare file not named after a route") << QStringList { "/tmp/shi-nai.hy3", "--state" };
        QTest::newRow("fare file with a leading zero") << QStringList { "/tmp/012.hy3", "--state" };
        QTest::newRow("fare file of six digits") << QStringList { "/tmp/123456.hy3", "--state" };
        QTest::newRow("fare file, upper-case extension") << QStringList { "/tmp/12.HY3", "--state" };
        QTest::newRow("two fare files") << QStringList { "/tmp/1.hy3", "/tmp/2.hy3", "--state" };
        QTest::newRow("fare file and --fare-dir")
            << QStringList { "/tmp/1.hy3", "--fare-dir", "/tmp", "--state" };
        QTest::newRow("no such option control") << QStringList { "--press", "frmOption.Nonsense", "--state" };
        QTest::newRow("an option label is no control")
            << QStringList { "--press", "frmOption.Label2", "--state" };
        QTest::newRow("choose without a path") << QStringList { "--choose" };
        QTest::newRow("wait without milliseconds") << QStringList { "--press", "1,wait:soon", "--state" };
        QTest::newRow("negative wait") << QStringList { "--press", "wait:-5", "--state" };
    }
    // Output must stay empty even where --state is given, so a bad argument has to be found before
    // the state is printed. A caller can then rely on output together with status 0.
    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Run run = runProgram(args);
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains("Usage:"));
        QVERIFY(run.out.isEmpty());
    }

    // The windows need a display: without one, one line says so.
    void noDisplay()
    {
        QTemporaryDir dir;
        const QString program = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");
        // Without --state or --render the program wants to open its windows, and both display
        // variables are gone.
        const Run run = runProgram({ "--settings", dir.filePath("none.in4") }, program, true);
        QCOMPARE(run.status, 1);
        // Exactly one line break means that no further message, such as one from Qt about its
        // platform plug-ins, goes out beside the program's own line.
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains("no display"), run.err.constData());
        QVERIFY(!QFile::exists(dir.filePath("none.in4")));
        // A run without windows needs none.
        QCOMPARE(runProgram({ "--settings", dir.filePath("none.in4"), "--state" }, program, true).status, 0);
    }

    // wait:MS is a pause between presses, with the program running on.
    void waitLetsTimePass()
    {
        QTemporaryDir dir;
        const Run run
            = runProgram({ "--settings", dir.filePath("s.in4"), "--press", "系統,wait:700,1", "--state" });
        QCOMPARE(run.status, 0);
        // Only a lower limit is checked, because starting the program adds a time that varies with
        // the machine. The digit pressed after the pause must still arrive in the route entry
        // begun before it.
        QVERIFY(run.ms >= 700);
        QCOMPARE(run.state()["entry"].toObject()["route"].toString(), QString("1"));
    }

    // The presses enter route 12 and section 1 and set them with リセット. The state must be printed
    // only once the lamp test that follows is over, which both the running time and the cells
    // show.
    void demoRouteThroughTheLampTest()
    {
        QTemporaryDir dir;
        const Run run = runProgram(
            { "--settings", dir.filePath("s.in4"), "--press", "系統,1,2,区間,1,リセット", "--state" });
        QCOMPARE(run.status, 0);
        // Presses wait in real time for the lamp test.
        QVERIFY2(run.ms >= 2900, qPrintable(QString::number(run.ms)));
        const QJsonObject s = run.state();
        QCOMPARE(s["routeNo"].toString(), QStringLiteral("12"));
        QVERIFY(s["rowCount"].toInt() >= 20);
        QCOMPARE(s["curRow"].toInt(), 0);
        QVERIFY(!s["stopName"].toString().isEmpty());
        QVERIFY(s["enabled"].toObject()[QStringLiteral("データ送り")].toBool());
        QVERIFY(s["messages"].toArray().isEmpty());
        // Stop 1's fares stand in the cells; no cell still shows the lamp test.
        bool anyFare = false;
        for (const auto &cell : s["cells"].toArray()) {
            QVERIFY(cell.toObject()["text"].toString() != "8888");
            // Qt reports a JSON number as a double, whole ones too. A cell without a fare has no
            // number here, so one such value is enough to show that fares have arrived.
            anyFare = anyFare || cell.toObject()["value"].isDouble();
        }
        QVERIFY(anyFare);
    }

    // A fare file as a file manager passes it: its folder is the fare data
    // folder, the announcement folder too when the route's file is there,
    // and the route is set at section 1, whichever entry view the settings
    // left in front.
    void fareFileSetsItsRoute_data()
    {
        // The tapeBeside column tells whether the announcement folder should become the fare
        // file's folder as well. That is false without an announcement file there, and false when
        // --tape-dir names another folder.
        QTest::addColumn<QString>("tapeName"); // beside the fare file; empty: none
        QTest::addColumn<QStringList>("before"); // presses saved in the settings first
        QTest::addColumn<QStringList>("more"); // further arguments
        QTest::addColumn<bool>("tapeBeside");
        QTest::newRow("with its announcement file") << "12tp.csv" << QStringList() << QStringList() << true;
        // The name differs from 12tp.csv only in case, so on a case-sensitive file system the
        // program has to look for it without regard to case.
        QTest::newRow("announcement file in another case")
            << "12Tp.csv" << QStringList() << QStringList() << true;
        QTest::newRow("no announcement file beside it") << "" << QStringList() << QStringList() << false;
        QTest::newRow("digit lists in front")
            << "12tp.csv" << QStringList { "Frame1(1)" } << QStringList() << true;
        QTest::newRow("--tape-dir wins") << "12tp.csv" << QStringList()
                                         << QStringList { "--tape-dir", MICHIKAZE_SAMPLES_DIR "/" } << false;
        QTest::newRow("further presses run after")
            << "12tp.csv" << QStringList() << QStringList { "--press", "データ送り" } << true;
    }
    void fareFileSetsItsRoute()
    {
        QFETCH(QString, tapeName);
        QFETCH(QStringList, before);
        QFETCH(QStringList, more);
        QFETCH(bool, tapeBeside);
        QTemporaryDir dir;
        // The space in the folder name checks that such a path arrives whole. The slash at the end
        // belongs to the expected text, as the option fields are compared with this string
        // exactly.
        const QString folder = dir.filePath("my routes") + "/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(MICHIKAZE_SAMPLES_DIR "/12.hy3", folder + "12.hy3"));
        if (!tapeName.isEmpty())
            QVERIFY(QFile::copy(MICHIKAZE_SAMPLES_DIR "/12tp.csv", folder + tapeName));
        const QString settings = dir.filePath("s.in4");
        // This run presses the buttons and saves the result to the file that the main run then
        // loads.
        if (!before.isEmpty())
            QCOMPARE(runProgram(
                         { "--settings", settings, "--press", before.join(','), "--save-settings", settings })
                         .status,
                0);

        // Further arguments stand after the fare file, yet their presses must act on the route it
        // sets: one データ送り takes the display from row 0 to row 1.
        const Run run
            = runProgram(QStringList { "--settings", settings, folder + "12.hy3", "--state" } + more);
        QCOMPARE(run.status, 0);
        const QJsonObject s = run.state();
        QCOMPARE(s["routeNo"].toString(), QStringLiteral("12"));
        QCOMPARE(s["sectionNo"].toInt(), 1);
        QCOMPARE(s["rowCount"].toInt(), 24);
        QCOMPARE(s["curRow"].toInt(), more.contains("データ送り") ? 1 : 0);
        QVERIFY(s["messages"].toArray().isEmpty());
        const QJsonObject options = s["options"].toObject();
        QCOMPARE(options["Text2(0)"].toString(), folder);
        QCOMPARE(options["Text2(1)"].toString() == folder, tapeBeside);
        // Announcements are expected in each row. With no file beside the fare file, they come
        // from the folder already set for them.
        QVERIFY(s["tape"].toObject()["count"].toInt() > 0);
    }

    // The folders a fare file sets are the run's: the settings saved at its
    // end keep the folders they had, unless the options changed them.
    void fareFileFoldersAreNotSaved_data()
    {
        QTest::addColumn<QStringList>("before"); // a run saving the settings first; empty: none
        QTest::addColumn<QStringList>("presses"); // during the fare file's run
        // The first start's folders are known only at run time, so "demo" is a marker that the
        // test replaces with the paths the program reports.
        QTest::addColumn<QString>("fareFolder"); // expected afterwards; "demo": the first start's
        QTest::addColumn<QString>("tapeFolder");
        QTest::newRow("first start") << QStringList() << QStringList() << "demo"
                                     << "demo";
        QTest::newRow("saved folders")
            << QStringList { "--fare-dir", "/srv/fares/", "--tape-dir", "/srv/tapes/" } << QStringList()
            << "/srv/fares/"
            << "/srv/tapes/";
        // The fare folder typed into the options is saved, while the announcement folder returns
        // to /srv/tapes/, although this run took its announcements from the scratch folder. The
        // two are kept or restored separately.
        QTest::newRow("changed in the options")
            << QStringList { "--fare-dir", "/srv/fares/", "--tape-dir", "/srv/tapes/" }
            << QStringList { "frmOption.Text2(0)=/srv/other/", "frmOption.Command4" } << "/srv/other/"
            << "/srv/tapes/";
    }
    void fareFileFoldersAreNotSaved()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, presses);
        QFETCH(QString, fareFolder);
        QFETCH(QString, tapeFolder);
        QTemporaryDir dir;
        const QString folder = dir.filePath("scratch") + "/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(MICHIKAZE_SAMPLES_DIR "/12.hy3", folder + "12.hy3"));
        QVERIFY(QFile::copy(MICHIKAZE_SAMPLES_DIR "/12tp.csv", folder + "12tp.csv"));
        const QString settings = dir.filePath("s.in4");
        // Asks the program itself what a settings file holds, through a second run with --state.
        // That run writes nothing, so it can be used before and after the run under test.
        const auto optionsOf = [&settings]() {
            const Run run = runProgram({ "--settings", settings, "--state" });
            return run.state()["options"].toObject();
        };
        // Must come before any run that saves, while the settings file does not exist yet and the
        // program reports its defaults.
        const QJsonObject demo = optionsOf();
        if (fareFolder == "demo")
            fareFolder = demo["Text2(0)"].toString();
        if (tapeFolder == "demo")
            tapeFolder = demo["Text2(1)"].toString();
        if (!before.isEmpty())
            QCOMPARE(runProgram(QStringList { "--settings", settings, "--save-settings", settings } + before)
                         .status,
                0);

        // Loading and saving use the same file, so the folders saved before the run are the ones
        // its end could overwrite.
        QStringList args { "--settings", settings, folder + "12.hy3", "--save-settings", settings };
        if (!presses.isEmpty())
            args << "--press" << presses.join(',');
        const Run run = runProgram(args);
        QCOMPARE(run.status, 0);
        const QJsonObject saved = optionsOf();
        QCOMPARE(saved["Text2(0)"].toString(), fareFolder);
        QCOMPARE(saved["Text2(1)"].toString(), tapeFolder);
    }

    // The README lists the keys of --state in one paragraph: each key the
    // program prints is there, in backticks, and no fragment of the list
    // stands anywhere else.
    void readmeListsEveryStateKey()
    {
        QFile readme(QStringLiteral(MICHIKAZE_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        // The paragraph runs from this marker to the next blank line. Both must stay in the
        // README's text for the test to find the list.
        const qsizetype from = text.indexOf(QStringLiteral("`--state` keys:"));
        QVERIFY(from >= 0);
        const qsizetype to = text.indexOf(QStringLiteral("\n\n"), from);
        const QString list = text.mid(from, to - from);
        QTemporaryDir dir;
        const Run run = runProgram({ "--settings", dir.filePath("none.in4"), "--state" });
        QCOMPARE(run.status, 0);
        const QStringList keys = run.state().keys();
        // An unreadable state would have no keys, and the loop below would then pass without a
        // check.
        QVERIFY(keys.size() > 20);
        // The backticks are part of the search, so a key that is only a piece of a longer name
        // does not count as listed.
        for (const QString &key : keys)
            QVERIFY2(list.contains(u'`' + key + u'`'), qPrintable(key));
        const QString fragment = QStringLiteral("`sounds`, `spoken`");
        QCOMPARE(list.count(fragment), 1);
        QCOMPARE(text.count(fragment), 1);
    }

    // The demo starts with sounds of its own, made at build time: the key
    // click, the route-setting sound, the stepping sounds its routes choose
    // in column 150 (2 at 市役所前, 1 at 文化センター前) and a chime before each
    // announcement.
    void demoHasItsSounds()
    {
        QTemporaryDir dir;
        // The five presses before リセット give the five key clicks, and リセット gives the route-setting
        // sound. The steps and the one 送り after it bring the stepping sounds and the chime.
        const Run run = runProgram({ "--settings", dir.filePath("none.in4"), "--press",
            "系統,1,2,区間,1,リセット,データ送り,データ送り,送り,データ送り,データ送り,データ送り,データ送り",
            "--state" });
        QCOMPARE(run.status, 0);
        QStringList heard;
        for (const QJsonValue &v : run.state()["sounds"].toArray()) {
            const QJsonObject sound = v.toObject();
            QVERIFY(sound["file"].toString().startsWith(MICHIKAZE_SAMPLES_DIR "/"));
            heard << sound["channel"].toString() + " " + QFileInfo(sound["file"].toString()).fileName();
        }
        const QStringList expected { "S1 key-click.wav", "S1 key-click.wav", "S1 key-click.wav",
            "S1 key-click.wav", "S1 key-click.wav", "S1 route-set.wav", "S2 step-2.wav",
            "S3 pre-announcement.wav", "S2 step-1.wav" };
        // The first eight sounds must match in order. The ninth may stand anywhere in the list, so
        // other sounds among the last steps do not fail the test.
        QCOMPARE(heard.mid(0, 8), expected.mid(0, 8));
        QVERIFY2(heard.contains(expected.last()), qPrintable(heard.join(", ")));
    }

    // The fare folder is an empty temporary one, so route 4 cannot be found. The message is
    // recorded in the state, and the run still ends with status 0 instead of waiting for someone
    // to close it.
    void messagesAreRecorded()
    {
        QTemporaryDir dir;
        const Run run = runProgram({ "--settings", dir.filePath("s.in4"), "--fare-dir", dir.path(), "--press",
            "系統,4,リセット", "--state" });
        QCOMPARE(run.status, 0);
        const QJsonArray messages = run.state()["messages"].toArray();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(
            messages[0].toObject()["text"].toString(), QStringLiteral("指定した系統のデータがありません..."));
        QCOMPARE(run.state()["options"].toObject()["Text2(0)"].toString(), dir.path());
    }

    void render()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath("panel.png");
        const Run run = runProgram({ "--settings", dir.filePath("s.in4"), "--render", png });
        QCOMPARE(run.status, 0);
        // An image that is missing or cannot be read has the size 0 by 0, so this one comparison
        // also checks that the file was written.
        QImage image(png);
        QCOMPARE(image.size(), QSize(564, 234));
    }

    // One run: the plug-in chosen on page 5, a route set, the widened panel's
    // company list, the copy menu; state, preview and panel written together.
    void ticketPreviewThroughTheCommandLine()
    {
        QTemporaryDir dir;
        const QString preview = dir.filePath("ticket.png");
        const QString panel = dir.filePath("panel.png");
        const QString plugin = QStringLiteral(MICHIKAZE_SAMPLES_DIR "/ticket-barcode.4SP");
        // The path given to --choose answers the chooser that frmOption.Command1 opens, so it must
        // be known before the presses run. The options are closed with Command4 before the route
        // is set, and the ticket is copied last, after one step.
        const Run run = runProgram({ "--settings", dir.filePath("s.in4"), "--choose", plugin, "--press",
            "frmOption.Option1(5),frmOption.chkUseSeiriPrev,frmOption.Command1,frmOption.Command4,Check4,"
            "Combo1=0,"
            "系統,1,2,区間,1,リセット,データ送り,picSeirikenPrev:right,MnuHideCopy",
            "--state", "--render-preview", preview, "--render", panel });
        QCOMPARE(run.status, 0);
        const QJsonObject p = run.state()["preview"].toObject();
        // QJsonObject returns its keys sorted, so the expected list is in alphabetical order; a
        // key added to the preview has to be added here in its place.
        QCOMPARE(QStringList(p.keys()),
            QStringList({ "clipboard", "comment", "companies", "companyIndex", "draws", "frame10", "lines",
                "size" }));
        QCOMPARE(p["lines"].toArray().size(), 10);
        QCOMPARE(p["companies"].toArray().size(), 3);
        QCOMPARE(p["companyIndex"].toInt(), 0);
        QCOMPARE(p["size"].toArray(), (QJsonArray { 220, 93 }));
        // The copied picture has the size of the preview, which shows that the menu entry reached
        // the clipboard.
        QCOMPARE(p["clipboard"].toArray(), (QJsonArray { 220, 93 }));
        QCOMPARE(p["frame10"].toObject(), (QJsonObject { { "visible", true }, { "enabled", true } }));
        const QJsonArray draws = p["draws"].toArray();
        QCOMPARE(draws.size(), 2);
        // Rows are counted from 1 here: after one step the ticket is that of row 2, while curRow
        // in the state would be 1.
        QCOMPARE(draws[1].toObject()["row"].toInt(), 2);
        QCOMPARE(draws[1].toObject()["route"].toInt(), 12);
        QCOMPARE(draws[1].toObject()["company"].toInt(), 0);
        QCOMPARE(draws[1].toObject()["plugin"].toString(), plugin);
        QCOMPARE(run.state()["options"].toObject()["txtSeiriPlgDir"].toString(), plugin);
        QCOMPARE(run.state()["dialogs"].toArray().first().toString(), QStringLiteral("プラグインの選択"));
        QCOMPARE(QImage(preview).size(), QSize(220, 93));
        QCOMPARE(QImage(panel).size(), QSize(564, 234));
        const QImage ticket(preview);
        // A picture of the right size could still be blank, so one corner pixel is checked to be
        // other than white.
        QVERIFY(ticket.pixel(0, 0) != qRgb(255, 255, 255)); // the sample's frame
    }

    void choosersTakeTheAnswersInOrder()
    {
        QTemporaryDir dir;
        const QString plugin = QStringLiteral(MICHIKAZE_SAMPLES_DIR "/ticket-plain.4SP");
        // Two presses open a chooser but only one answer is given. The first takes it; the second
        // must not use it again, nor wait for a user.
        const Run run = runProgram({ "--settings", dir.filePath("s.in4"), "--choose", plugin, "--press",
            "frmOption.chkUseSeiriPrev,frmOption.Command1,frmOption.Command1", "--state" });
        QCOMPARE(run.status, 0);
        // The second chooser had no answer: cancelled, refused, reported.
        const QJsonArray messages = run.state()["messages"].toArray();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].toObject()["title"].toString(), QStringLiteral("プラグインロードエラー"));
        // The refused second choice leaves the first plug-in in place, with its path and its six
        // lines.
        QCOMPARE(run.state()["options"].toObject()["txtSeiriPlgDir"].toString(), plugin);
        QCOMPARE(run.state()["preview"].toObject()["lines"].toArray().size(), 6);
    }

    void folderChooserTakesAnAnswer()
    {
        // The index in Command3(1) matches the field it fills, Text2(1), the announcement folder.
        // The path comes back as given, without an added slash.
        QTemporaryDir dir;
        const Run run = runProgram({ "--settings", dir.filePath("s.in4"), "--choose", dir.path(), "--press",
            "frmOption.Command3(1)", "--state" });
        QCOMPARE(run.status, 0);
        QCOMPARE(run.state()["options"].toObject()["Text2(1)"].toString(), dir.path());
    }

    void captionFollowsTheExecutableName()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath("MK-2000");
        QVERIFY(QFile::copy(QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"), copy));
        // The copy needs the right to be executed, or it could not be started under its new name.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const Run run = runProgram({ "--settings", dir.filePath("s.in4"), "--state" }, copy);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.state()["caption"].toString(), QStringLiteral("ミチカゼ - 型番:MK-2000"));
    }
};

// QTEST_MAIN sets up a GUI application when the GUI modules are linked, so this test may need a
// display or QT_QPA_PLATFORM for itself. That variable does not reach the programs it starts, as
// runProgram() removes it.
QTEST_MAIN(TestHeadless)
#include "tst_headless.moc"
