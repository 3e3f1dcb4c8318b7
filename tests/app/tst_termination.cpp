#include "core/settings/SettingsFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A plain kill ends the program with its windows up, also once a sound has
// played and in the middle of a route setting, and writes no settings.
class TestTermination : public QObject {
    Q_OBJECT
private slots:
    void killEndsTheProgram_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("signal");
        QTest::newRow("after a key sound") << "1" << SIGTERM;
        QTest::newRow("during the lamp test") << "系統,1,2,区間,1,リセット" << SIGTERM;
        QTest::newRow("interrupt after a key sound") << "1" << SIGINT;
    }
    void killEndsTheProgram()
    {
        QFETCH(QString, presses);
        QFETCH(int, signal);
        QTemporaryDir dir;
        // Settings whose key sound is a real file, so the sound device opens.
        QProcess save;
        save.start(QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"),
            { "--settings", dir.filePath("none.in4"), "--save-settings", dir.filePath("base.in4") });
        QVERIFY(save.waitForFinished(60000));
        SettingsFile::Parsed base = SettingsFile::parse(contents(dir.filePath("base.in4")));
        QVERIFY(base.ok);
        base.records.sound.resetSound = QStringLiteral(MICHIKAZE_FIXTURES "/sound/tone.mp3");
        const QString settings = dir.filePath("m.in4");
        const QByteArray bytes = SettingsFile::serialize(base.records).bytes;
        {
            QFile f(settings);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }

        QProcess p;
        p.start(
            QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"), { "--settings", settings, "--press", presses });
        QVERIFY(p.waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), signal);
        const bool ended = p.waitForFinished(10000);
        if (!ended)
            p.kill();
        QVERIFY2(ended, "still running after the signal");
        // Ended by the signal itself, as an unhandled one ends a program.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(contents(settings), bytes);
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
