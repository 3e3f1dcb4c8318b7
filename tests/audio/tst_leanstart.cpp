#include "support/MappedLibraries.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");
const QString kSamples = QStringLiteral(MICHIKAZE_SAMPLES_DIR);
// Route 12 set, one stop on, its first announcement.
const QString kPresses = QStringLiteral("系統,1,2,区間,1,リセット,データ送り,送り");

struct Run {
    int status = -1;
    QJsonObject state;
    QByteArray errors;
};

Run run(const QString &program, const QStringList &args, const QProcessEnvironment &env = {})
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.state = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    r.errors = p.readAllStandardError();
    return r;
}

QStringList argsIn(const QTemporaryDir &dir)
{
    return { "--settings", dir.filePath("none.in4"), "--fare-dir", kSamples, "--tape-dir", kSamples,
        "--press", kPresses, "--state" };
}

} // namespace

// The program maps sound and speech only through its own library: without
// it, it starts and works, silently, as on a machine with neither installed.
class TestLeanStart : public QObject {
    Q_OBJECT
private slots:
    void withoutTheLibraryTheProgramRunsSilently()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath("michikaze");
        QVERIFY(QFile::copy(kProgram, copy));
        QVERIFY(QFile::setPermissions(copy, QFile::permissions(kProgram)));
        const Run r = run(copy, argsIn(dir));
        QCOMPARE(r.status, 0);
        const QJsonObject tape = r.state["tape"].toObject();
        QCOMPARE(tape["caption"].toString(), QString::fromUtf8("音合使用不可"));
        QCOMPARE(tape["groupEnabled"].toBool(), false);
        QCOMPARE(tape["buttonsEnabled"].toBool(), false);
        QVERIFY(r.state["spoken"].toArray().isEmpty());
        QVERIFY(r.state["sounds"].toArray().isEmpty());
        // The route works all the same.
        QCOMPARE(r.state["routeNo"].toString(), QString("12"));
        QCOMPARE(r.state["curRow"].toInt(), 1);
        QVERIFY(!r.state["stopName"].toString().isEmpty());
        // A library that is simply not there is no fault worth a word.
        QVERIFY2(!r.errors.contains("no sound or speech"), r.errors.constData());
    }

    void withTheLibrarySpeechIsThere()
    {
        QTemporaryDir dir;
        const Run r = run(kProgram, argsIn(dir));
        QCOMPARE(r.status, 0);
        const QJsonObject tape = r.state["tape"].toObject();
        QCOMPARE(tape["caption"].toString(), QString::fromUtf8("音合使用可"));
        QCOMPARE(tape["buttonsEnabled"].toBool(), true);
        QCOMPARE(r.state["spoken"].toArray().size(), 1);
        QVERIFY2(!r.errors.contains("no sound or speech"), r.errors.constData());
    }

    void theProgramNeedsNoAudioOrSpeechLibrary()
    {
        const QByteArray mapped = testsupport::mappedLibraries(kProgram);
        QVERIFY2(mapped.contains("libQt6Widgets"), mapped.constData());
        for (const char *library : { "libSDL2", "libSDL2_mixer", "libmpg123", "libfluidsynth", "libespeak-ng",
                 "libmecab", "libpulse", "libasound", "libjack" })
            QVERIFY2(!mapped.contains(library), library);
    }
};

QTEST_GUILESS_MAIN(TestLeanStart)
#include "tst_leanstart.moc"
