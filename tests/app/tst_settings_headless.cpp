/*
 * Runs the built program as a child process and checks how settings are written, read back,
 * limited and refused. The tests look at the JSON the program prints for --state and at the
 * settings file it leaves behind. Each starts from a path in its own temporary directory where no
 * file exists, so the first run has nothing stored. run() waits for the process, which lets a test
 * alter the saved file before a second run reads it.
 */
#include "core/settings/SettingsFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <climits>

namespace {

// Standard output is parsed as one JSON document. Output that is no JSON object gives an empty
// one, whose lookups read as 0 or an empty list, so a check for emptiness needs a concrete value
// checked beside it.
QJsonObject run(const QStringList &args, int *status = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze"), args);
    p.waitForFinished(60000);
    if (status)
        *status = p.exitCode();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

class TestSettingsHeadless : public QObject {
    Q_OBJECT
private slots:
    // The second run gets no presses, so the values it reports can come only from the file.
    void saveThenLoad()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("saved.in4");
        int status = -1;
        run({ "--settings", dir.filePath("none.in4"), "--press",
                "HScroll1(0)=500,HScroll1(1)=2500,Frame1(1),深夜料金", "--save-settings", file },
            &status);
        QCOMPARE(status, 0);
        QVERIFY(QFile::exists(file));
        const QJsonObject s = run({ "--settings", file, "--state" });
        QCOMPARE(s["sliders"].toArray(), (QJsonArray { 500, 2500 }));
        QCOMPARE(s["entry"].toObject()["view"].toInt(), 1);
        QVERIFY(s["lateNight"].toBool());
        // The speed follows the first slider, hence 500 again.
        QCOMPARE(s["chimei"].toObject()["speed"].toInt(), 500);
        QVERIFY(s["messages"].toArray().isEmpty());
    }

    void sliderTakesItsRange()
    {
        QTemporaryDir dir;
        const QJsonObject s = run({ "--settings", dir.filePath("none.in4"), "--press",
            "HScroll1(0)=99999,HScroll1(1)=-4", "--state" });
        // The first slider stops at 2000 and the second at 0. The ranges differ: saveThenLoad()
        // gets 2500 accepted on the second.
        QCOMPARE(s["sliders"].toArray(), (QJsonArray { 2000, 0 }));
    }

    void damagedFileIsRefused()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("cut.in4");
        // The saved 500 differs from the starting value 1, so a file applied in part would show in
        // the sliders.
        run({ "--settings", dir.filePath("none.in4"), "--press", "HScroll1(0)=500", "--save-settings",
            file });
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() - 20));
        // Closed before the next run, so that the other process sees the shortened file.
        f.close();
        const QJsonObject s = run({ "--settings", file, "--state" });
        const QJsonArray messages = s["messages"].toArray();
        QCOMPARE(messages.size(), 1);
        const QString text = messages[0].toObject()["text"].toString();
        QVERIFY2(text.startsWith(QStringLiteral("エラー Code:")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("モジュール:mdlIniIo.LoadIni()")));
        // Nothing of the file was applied.
        QCOMPARE(s["sliders"].toArray(), (QJsonArray { 1, 0 }));
    }

    // Places of ±2^31 twips were signed overflow on the way to pixels and
    // came back wrapped round; both windows keep them, to the whole pixel.
    void extremeWindowPositionsComeBack_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("backLeft");
        QTest::addColumn<int>("backTop");
        // 2^31 - 1 lies between two pixels; the nearest is 7 twips lower.
        QTest::newRow("largest") << INT_MAX << INT_MAX << 2147483640 << 2147483640;
        // At 15 twips to the pixel the nearest whole pixel would be -2147483655, which no int
        // holds, so the lowest int is expected.
        QTest::newRow("smallest") << INT_MIN << INT_MIN << INT_MIN << INT_MIN;
        // 2147483640 is 143165576 * 15, a whole pixel, and comes back unchanged. Opposite extremes
        // also show up swapped axes.
        QTest::newRow("mixed") << INT_MIN << 2147483640 << INT_MIN << 2147483640;
    }
    void extremeWindowPositionsComeBack()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, backLeft);
        QFETCH(int, backTop);
        QTemporaryDir dir;
        const QString file = dir.filePath("far.in4");
        // A run without presses writes a valid file to serve as the template; only the positions
        // are changed in it.
        run({ "--settings", dir.filePath("none.in4"), "--save-settings", file });
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        SettingsFile::Parsed parsed = SettingsFile::parse(f.readAll());
        f.close();
        QVERIFY(parsed.ok);
        parsed.records.ctrlData.left = left;
        parsed.records.ctrlData.top = top;
        parsed.records.form.left = left;
        parsed.records.form.top = top;
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(SettingsFile::serialize(parsed.records).bytes);
        f.close();

        const QJsonObject s = run({ "--settings", file, "--state" });
        QCOMPARE(s["panelPos"].toArray(), (QJsonArray { backLeft, backTop }));
        QCOMPARE(s["controlPanelPos"].toArray(), (QJsonArray { backLeft, backTop }));
        QVERIFY(s["messages"].toArray().isEmpty());
    }
};

QTEST_MAIN(TestSettingsHeadless)
#include "tst_settings_headless.moc"
