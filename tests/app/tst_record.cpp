#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");
// The demo route set, lamp test included, then on to the stop whose name is
// too long for the display and scrolls.
const QString kToTheScrollingName = QStringLiteral(
    "系統,1,2,区間,1,リセット,データ送り,データ送り,データ送り,データ送り,データ送り,データ送り");

testsupport::ProgramRun record(const QTemporaryDir &dir, const QString &folder, QStringList args)
{
    QDir(dir.path()).mkpath(folder);
    return testsupport::runProgram(kProgram,
        QStringList {
            "--settings", dir.filePath("a.in4"), "--record", dir.filePath(folder + "/frame%05d.png") }
            + args,
        120000);
}

QStringList frames(const QTemporaryDir &dir, const QString &folder)
{
    return QDir(dir.filePath(folder)).entryList({ "frame*.png" }, QDir::Files, QDir::Name);
}

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    // Time moves by frames only: the lamp test is exactly three seconds of
    // pictures, the scroll moves, and a second run is the same byte for byte.
    void framesFollowTheVirtualClock()
    {
        QTemporaryDir dir;
        const QStringList args { "--press", kToTheScrollingName, "--length", "10" };
        const testsupport::ProgramRun a = record(dir, "a", args);
        QVERIFY(a.finished);
        QCOMPARE(a.exitCode, 0);
        QVERIFY2(a.err.contains("recording: frames 300/300"), a.err.constData());
        const QStringList names = frames(dir, "a");
        QCOMPARE(names.size(), 300);
        QCOMPARE(names.first(), QStringLiteral("frame00000.png"));
        QCOMPARE(names.last(), QStringLiteral("frame00299.png"));

        QVector<QByteArray> shot;
        for (const QString &name : names)
            shot << bytes(dir.filePath("a/" + name));
        // リセット at 0 ms: eights until 3000 ms (frame 90), the stop after.
        for (int i = 1; i < 90; ++i)
            QVERIFY2(shot[i] == shot[0], qPrintable(QString::number(i)));
        QVERIFY(shot[90] != shot[89]);
        // The long name waits, then moves: many different pictures at the end.
        QSet<QByteArray> late(shot.begin() + 210, shot.end());
        QVERIFY2(late.size() > 20, qPrintable(QString::number(late.size())));

        const testsupport::ProgramRun b = record(dir, "b", args);
        QCOMPARE(b.exitCode, 0);
        QCOMPARE(frames(dir, "b"), names);
        for (const QString &name : names)
            QVERIFY2(bytes(dir.filePath("b/" + name)) == bytes(dir.filePath("a/" + name)), qPrintable(name));
    }

    // Without --length the recording ends with the frame at which the last
    // press (here a wait) is done.
    void lengthOfThePresses()
    {
        QTemporaryDir dir;
        const testsupport::ProgramRun r
            = record(dir, "f", { "--fps", "60", "--press", "系統,1,2,区間,1,リセット,wait:1000" });
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(frames(dir, "f").size(), 4 * 60 + 1);
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("why");
        QTest::newRow("no frame number")
            << QStringList { "--record", "out.png" } << QByteArray("--record needs");
        QTest::newRow("not a picture")
            << QStringList { "--record", "out%05d.mp4" } << QByteArray("--record needs");
        QTest::newRow("two numbers") << QStringList { "--record", "%d-%05d.png" }
                                     << QByteArray("--record needs");
        QTest::newRow("fps") << QStringList { "--record", "f%05d.png", "--fps", "25" }
                             << QByteArray("--fps needs 30 or 60");
        QTest::newRow("length") << QStringList { "--record", "f%05d.png", "--length", "0" }
                                << QByteArray("--length needs");
    }

    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, why);
        const testsupport::ProgramRun r = testsupport::runProgram(kProgram, args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(why), r.err.constData());
    }

    void unwritableFolder()
    {
        QTemporaryDir dir;
        const testsupport::ProgramRun r = testsupport::runProgram(kProgram,
            { "--settings", dir.filePath("a.in4"), "--record", dir.filePath("none/frame%05d.png"), "--length",
                "1" });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot write"), r.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
