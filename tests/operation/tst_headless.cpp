#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int status = -1;
    QByteArray out, err;
    qint64 ms = 0;
    QJsonObject state() const { return QJsonDocument::fromJson(out).object(); }
};

Run runProgram(const QStringList &args,
    const QString &program = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"), bool withoutDisplay = false)
{
    QProcess p;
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
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

} // namespace

class TestHeadless : public QObject {
    Q_OBJECT
private slots:
    void firstStartState()
    {
        QTemporaryDir dir;
        const Run run = runProgram({ "--settings", dir.filePath("none.in4"), "--state" });
        QCOMPARE(run.status, 0);
        const QJsonObject s = run.state();
        QCOMPARE(s["caption"].toString(), QStringLiteral("ミチカゼ - 型番:michikaze"));
        const QJsonArray cells = s["cells"].toArray();
        QCOMPARE(cells.size(), 24);
        for (const auto &cell : cells) {
            QCOMPARE(cell.toObject()["text"].toString(), QString());
            QCOMPARE(cell.toObject()["keta"].toInt(), 4);
        }
        QCOMPARE(s["rowCount"].toInt(), 0);
        QVERIFY(!s["enabled"].toObject()[QStringLiteral("データ送り")].toBool());
        QVERIFY(!s["enabled"].toObject()[QStringLiteral("表示消去")].toBool());
        QVERIFY(s["enabled"].toObject()[QStringLiteral("Frame1(1)")].toBool());
        QVERIFY(!QFile::exists(dir.filePath("none.in4"))); // --state writes nothing
    }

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
    }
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
        const Run run = runProgram({ "--settings", dir.filePath("none.in4") }, program, true);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains("no display"), run.err.constData());
        QVERIFY(!QFile::exists(dir.filePath("none.in4")));
        // A run without windows needs none.
        QCOMPARE(runProgram({ "--settings", dir.filePath("none.in4"), "--state" }, program, true).status, 0);
    }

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
        QTest::addColumn<QString>("tapeName"); // beside the fare file; empty: none
        QTest::addColumn<QStringList>("before"); // presses saved in the settings first
        QTest::addColumn<QStringList>("more"); // further arguments
        QTest::addColumn<bool>("tapeBeside");
        QTest::newRow("with its announcement file") << "12tp.csv" << QStringList() << QStringList() << true;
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
        const QString folder = dir.filePath("my routes") + "/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(MICHIKAZE_SAMPLES_DIR "/12.hy3", folder + "12.hy3"));
        if (!tapeName.isEmpty())
            QVERIFY(QFile::copy(MICHIKAZE_SAMPLES_DIR "/12tp.csv", folder + tapeName));
        const QString settings = dir.filePath("s.in4");
        if (!before.isEmpty())
            QCOMPARE(runProgram(
                         { "--settings", settings, "--press", before.join(','), "--save-settings", settings })
                         .status,
                0);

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
        QVERIFY(s["tape"].toObject()["count"].toInt() > 0);
    }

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
        QImage image(png);
        QCOMPARE(image.size(), QSize(564, 234));
    }

    void captionFollowsTheExecutableName()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath("MK-2000");
        QVERIFY(QFile::copy(QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const Run run = runProgram({ "--settings", dir.filePath("s.in4"), "--state" }, copy);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.state()["caption"].toString(), QStringLiteral("ミチカゼ - 型番:MK-2000"));
    }
};

QTEST_MAIN(TestHeadless)
#include "tst_headless.moc"
