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

// The program's own loadable libraries, as they lie beside it in the build.
const QStringList kLibraries { "michikaze-sound.so", "michikaze-speech.so", "michikaze-mpeg.so",
    "michikaze-midi.so" };

// A copy of the program in `dir` with its libraries but `missing`.
bool copyWithout(const QTemporaryDir &dir, const QString &missing)
{
    const QString bin = QStringLiteral(MICHIKAZE_BIN_DIR "/");
    if (!QFile::copy(kProgram, dir.filePath("michikaze"))
        || !QFile::setPermissions(dir.filePath("michikaze"), QFile::permissions(kProgram)))
        return false;
    for (const QString &library : kLibraries) {
        if (library != missing && !QFile::copy(bin + library, dir.filePath(library)))
            return false;
    }
    return true;
}

} // namespace

// The program maps sound and speech only through its own libraries: without
// them, it starts and works, silently, as on a machine with neither installed.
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

    // Each library missing in turn, as on a machine without what it links:
    // speech needs the sound library, whose mixer plays it; without the
    // decoders only MP3 and MIDI files are unplayable.
    void eachLibraryMissingInTurn_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("speech");
        QTest::newRow("none missing") << QString() << true;
        QTest::newRow("sound") << "michikaze-sound.so" << false;
        QTest::newRow("speech") << "michikaze-speech.so" << false;
        QTest::newRow("mp3") << "michikaze-mpeg.so" << true;
        QTest::newRow("midi") << "michikaze-midi.so" << true;
    }

    void eachLibraryMissingInTurn()
    {
        QFETCH(QString, missing);
        QFETCH(bool, speech);
        QTemporaryDir dir;
        QVERIFY(copyWithout(dir, missing));
        const Run r = run(dir.filePath("michikaze"), argsIn(dir));
        QCOMPARE(r.status, 0);
        const QJsonObject tape = r.state["tape"].toObject();
        QCOMPARE(tape["caption"].toString(), QString::fromUtf8(speech ? "音合使用可" : "音合使用不可"));
        QCOMPARE(tape["buttonsEnabled"].toBool(), speech);
        QCOMPARE(r.state["spoken"].toArray().size(), speech ? 1 : 0);
        QCOMPARE(r.state["curRow"].toInt(), 1);
        QVERIFY2(!r.errors.contains("michikaze: no "), r.errors.constData());
    }

    // The voice settings dialog lives in the speech library but goes through
    // the program's dialog layer: a headless run records it and goes on, as
    // it does every dialog of the program's own, instead of opening it.
    void theSpeechLibrarysDialogIsTheProgramsDialog()
    {
        QTemporaryDir dir;
        const Run r = run(kProgram,
            { "--settings", dir.filePath("none.in4"), "--fare-dir", kSamples, "--tape-dir", kSamples,
                "--press", QStringLiteral("系統,1,2,区間,1,リセット,調整"), "--state" });
        QCOMPARE(r.status, 0);
        QCOMPARE(r.state["dialogs"].toArray(), QJsonArray { QString::fromUtf8("音声の調節") });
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
