// A second plain start on the settings of a simulator already running hands
// its fare file to that one and ends, so that one settings file has one
// simulator writing it.

#include "app/RunningSimulator.h"
#include "support/FileBytes.h"
#include "support/Hy3Bytes.h"
#include "support/SimulatorRig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString kSimulator = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");

// A private runtime folder for the test, as the desktop gives one.
struct Runtime {
    QTemporaryDir dir;
    QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    Runtime()
    {
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    }
    ~Runtime() { qputenv("XDG_RUNTIME_DIR", saved); }
};

constexpr int kStillRunning = -2;

// Runs the program without blocking the event loop that the running
// simulator answers on; its exit code, or kStillRunning when it had not
// ended in time (it is then ended).
int runAside(const QStringList &arguments, int timeoutMs, QByteArray *err = nullptr)
{
    QProcess process;
    process.start(kSimulator, arguments);
    if (!process.waitForStarted())
        return -1;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs)
        QTest::qWait(20);
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished();
        return kStillRunning;
    }
    if (err)
        *err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class TestRunningSimulator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFile::exists(kSimulator)); }

    void socketIsPrivateAndPerSettingsFile()
    {
        Runtime runtime;
        const QString a = RunningSimulator::socketPath("/tmp/a/m.in4");
        const QString b = RunningSimulator::socketPath("/tmp/b/m.in4");
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        QVERIFY(a != b);
        QCOMPARE(QFileInfo(a).absolutePath(), runtime.dir.path());
        RunningSimulator server(a, [](const QString &) {});
        QVERIFY(server.listening());
        struct stat st { };
        QCOMPARE(::lstat(QFile::encodeName(a).constData(), &st), 0);
        QVERIFY(S_ISSOCK(st.st_mode));
        QCOMPARE(int(st.st_mode & 077), 0);
        // A second listener on the same settings stands back.
        RunningSimulator second(a, [](const QString &) {});
        QVERIFY(!second.listening());
    }

    // A socket left by a simulator that was killed is taken over; nothing
    // listening means no hand-over, at once.
    void staleSocketIsReplaced()
    {
        Runtime runtime;
        const QString path = RunningSimulator::socketPath("/tmp/c/m.in4");
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path);
            memcpy(address.sun_path, name.constData(), size_t(name.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            ::close(fd); // bound, never listened: as a killed program leaves it
        }
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!RunningSimulator::handOver(path, QString(), 3000));
        QVERIFY(clock.elapsed() < 1000);
        QStringList opened;
        RunningSimulator server(path, [&opened](const QString &file) { opened << file; });
        QVERIFY(server.listening());
    }

    // A plain second start hands over and ends; one with presses or other
    // folders, or on other settings, runs on its own.
    void secondStartHandsOver_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("sameSettings");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("fare file, same settings") << true << true << QStringList() << true;
        QTest::newRow("no file, same settings") << false << true << QStringList() << true;
        QTest::newRow("fare file, other settings") << true << false << QStringList() << false;
        QTest::newRow("fare file and presses")
            << true << true << QStringList { "--press", "データ送り" } << false;
        QTest::newRow("other fare folder") << false << true << QStringList { "--fare-dir", "/tmp" } << false;
    }
    void secondStartHandsOver()
    {
        QFETCH(bool, withFile);
        QFETCH(bool, sameSettings);
        QFETCH(QStringList, more);
        QFETCH(bool, handedOver);
        Runtime runtime;
        QTemporaryDir dir;
        const QString settings = dir.filePath("m.in4");
        const QString fareFile = dir.filePath("7.hy3");
        testsupport::writeFile(fareFile, testhy3::threeStops());
        Simulator simulator(settings);
        RunningSimulator server(RunningSimulator::socketPath(settings),
            [&simulator](const QString &file) { simulator.program->openFareFile(file); });
        QVERIFY(server.listening());

        QStringList arguments { "--settings", sameSettings ? settings : dir.filePath("other.in4") };
        if (withFile)
            arguments << fareFile;
        arguments << more;
        QByteArray err;
        // Handed over, the start ends at once; otherwise it shows windows of
        // its own and runs on until ended.
        const int status = runAside(arguments, handedOver ? 20000 : 3000, &err);
        QVERIFY2(status == (handedOver ? 0 : kStillRunning), err.constData());
        if (withFile && handedOver) {
            QTRY_COMPARE_WITH_TIMEOUT(
                simulator.state().value("routeNo").toString(), QStringLiteral("7"), 15000);
            simulator.waitIdle();
            QCOMPARE(simulator.state().value("stopName").toString(), QStringLiteral("駅前"));
            QCOMPARE(simulator.state().value("rowCount").toInt(), 3);
        } else {
            QTest::qWait(200);
            QCOMPARE(simulator.state().value("routeNo").toString(), QString());
        }
        // The one settings file is the running simulator's alone.
        QVERIFY(!QFile::exists(settings));
    }
};

QTEST_MAIN(TestRunningSimulator)
#include "tst_running_simulator.moc"
