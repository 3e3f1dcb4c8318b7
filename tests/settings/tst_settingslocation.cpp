/*
 * Checks where the program reads its settings from and where it writes them. The table test hands
 * SettingsLocation::resolve an environment whose answers come from lambdas, so each row describes
 * a machine that need not exist. The last test goes through settingsPath instead and uses real
 * temporary folders. Load and save paths are compared separately because an installed copy may
 * read a file left beside the program and yet save among the user's own settings.
 */
#include "core/settings/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsLocation : public QObject {
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("overridePath");
        QTest::addColumn<bool>("programFolderWritable");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("createFolder");
        QTest::addColumn<bool>("installedCopy");

        const QStringList none;
        QTest::newRow("override wins") << "/opt/mk/michikaze"
                                       << "/x/my.in4" << true << "/cfg" << none << "/x/my.in4"
                                       << "/x/my.in4" << false << false;
        QTest::newRow("portable install") << "/opt/mk/michikaze"
                                          << "" << true << "/cfg" << none << "/opt/mk/michikaze.in4"
                                          << "/opt/mk/michikaze.in4" << false << false;
        // The settings file takes its base name from the program file, so a renamed program gets a
        // file of its own: MR-5000.exe gives MR-5000.in4.
        QTest::newRow("named after the program file") << "/opt/mk/MR-5000.exe"
                                                      << "" << true << "/cfg" << none << "/opt/mk/MR-5000.in4"
                                                      << "/opt/mk/MR-5000.in4" << false << false;
        QTest::newRow("only the last extension goes") << "/opt/mk/my.prog.exe"
                                                      << "" << true << "/cfg" << none << "/opt/mk/my.prog.in4"
                                                      << "/opt/mk/my.prog.in4" << false << false;
        // With no writable program folder both paths move to a michikaze folder under configHome.
        // The createFolder flag follows from that choice alone: it is also true in the row below
        // where a file in that folder already exists.
        QTest::newRow("installed, first start")
            << "/usr/bin/michikaze"
            << "" << false << "/cfg" << none << "/cfg/michikaze/michikaze.in4"
            << "/cfg/michikaze/michikaze.in4" << true << false;
        // The one kind of case where the paths differ: the left file is read, but the next save
        // goes to the user's folder. After that save the following row applies, and the user's own
        // file wins over the left one.
        QTest::newRow("installed, file left in the program folder")
            << "/usr/bin/michikaze"
            << "" << false << "/cfg" << QStringList { "/usr/bin/michikaze.in4" } << "/usr/bin/michikaze.in4"
            << "/cfg/michikaze/michikaze.in4" << true << false;
        QTest::newRow("installed, own file saved before")
            << "/usr/bin/michikaze"
            << "" << false << "/cfg"
            << QStringList { "/usr/bin/michikaze.in4", "/cfg/michikaze/michikaze.in4" }
            << "/cfg/michikaze/michikaze.in4"
            << "/cfg/michikaze/michikaze.in4" << true << false;
        QTest::newRow("no XDG_CONFIG_HOME")
            << "/usr/bin/michikaze"
            << "" << false << "" << none << "/home/u/.config/michikaze/michikaze.in4"
            << "/home/u/.config/michikaze/michikaze.in4" << true << false;
        // A relative path would mean a different folder for each current directory, so it counts
        // as unset and the fallback is .config under homePath.
        QTest::newRow("relative XDG_CONFIG_HOME ignored")
            << "/usr/bin/michikaze"
            << "" << false << "rel/cfg" << none << "/home/u/.config/michikaze/michikaze.in4"
            << "/home/u/.config/michikaze/michikaze.in4" << true << false;
        // /usr/local/bin is writable for root; an installed copy still keeps
        // its settings with the user's.
        QTest::newRow("installed in a writable prefix")
            << "/usr/local/bin/michikaze"
            << "" << true << "/cfg" << none << "/cfg/michikaze/michikaze.in4"
            << "/cfg/michikaze/michikaze.in4" << true << true;
        // The folder is writable here, so only the installedCopy answer sends the save to /cfg.
        // Reading the left file works as it does in a read-only folder.
        QTest::newRow("installed in a writable prefix, file left beside it")
            << "/usr/local/bin/michikaze"
            << "" << true << "/cfg" << QStringList { "/usr/local/bin/michikaze.in4" }
            << "/usr/local/bin/michikaze.in4"
            << "/cfg/michikaze/michikaze.in4" << true << true;
        QTest::newRow("installed, override still wins")
            << "/usr/local/bin/michikaze"
            << "/x/my.in4" << true << "/cfg" << none << "/x/my.in4"
            << "/x/my.in4" << false << true;
    }
    void rules()
    {
        QFETCH(QString, exe);
        QFETCH(QString, overridePath);
        QFETCH(bool, programFolderWritable);
        QFETCH(QString, configHome);
        QFETCH(QStringList, existing);
        QFETCH(QString, load);
        QFETCH(QString, save);
        QFETCH(bool, createFolder);
        QFETCH(bool, installedCopy);
        SettingsLocation::Environment env;
        env.configHome = configHome;
        env.homePath = "/home/u";
        // Worked out from the text of the path, so the program need not exist: /usr/bin/michikaze
        // gives /usr/bin.
        const QString programFolder = QFileInfo(exe).absolutePath();
        // Says no for every folder but the program's, so a rule that asked about the wrong folder
        // would fail the portable rows.
        env.folderWritable
            = [=](const QString &folder) { return folder == programFolder && programFolderWritable; };
        const QSet<QString> files(existing.begin(), existing.end());
        // Paths are matched as exact strings, so resolve has to ask with the same spelling as the
        // row.
        env.fileExists = [files](const QString &file) { return files.contains(file); };
        env.installedCopy = [=](const QString &folder) { return folder == programFolder && installedCopy; };

        const SettingsLocation location = SettingsLocation::resolve(exe, overridePath, env);
        QCOMPARE(location.loadPath, load);
        QCOMPARE(location.savePath, save);
        QCOMPARE(location.createSaveFolder, createFolder);
    }

    // The real checks of the system: a folder we made is writable, one that
    // does not exist is not.
    void systemEnvironment()
    {
        QTemporaryDir dir;
        // The program file is never created; its existing, writable folder is enough for the
        // portable rule.
        const SettingsLocation portable = settingsPath(dir.filePath("michikaze"));
        QCOMPARE(portable.savePath, dir.filePath("michikaze.in4"));
        QCOMPARE(portable.loadPath, portable.savePath);

        // Holds for the rest of the process and has to come before the calls below, which expect
        // their files under cfg.
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toUtf8());
        const SettingsLocation installed = settingsPath(dir.filePath("gone/michikaze"));
        QCOMPARE(installed.savePath, dir.filePath("cfg/michikaze/michikaze.in4"));
        QCOMPARE(installed.loadPath, installed.savePath);

        // A writable prefix with the installed data beside its bin folder.
        QVERIFY(QDir(dir.path()).mkpath("prefix/bin"));
        // The share/michikaze folder next to bin is what tells this copy from the build tree
        // below, whose bin folder is just as writable but has only samples beside it.
        QVERIFY(QDir(dir.path()).mkpath("prefix/share/michikaze"));
        const SettingsLocation prefixed = settingsPath(dir.filePath("prefix/bin/michikaze"));
        QCOMPARE(prefixed.savePath, dir.filePath("cfg/michikaze/michikaze.in4"));

        // A build tree keeps the portable rule.
        QVERIFY(QDir(dir.path()).mkpath("build/bin"));
        QVERIFY(QDir(dir.path()).mkpath("build/samples"));
        QCOMPARE(settingsPath(dir.filePath("build/bin/michikaze")).savePath,
            dir.filePath("build/bin/michikaze.in4"));
    }
};

// Runs without an application object, which is why the program path is passed in by hand. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestSettingsLocation)
#include "tst_settingslocation.moc"
