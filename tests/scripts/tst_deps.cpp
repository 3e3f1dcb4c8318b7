/*
 * Runs the dependency script in bash and judges it by its exit code and what it prints on stderr.
 * The table-driven test builds a folder of symlinks to the machine's commands, leaves some out,
 * and makes that folder the child's whole PATH, so a tool can look absent without being
 * uninstalled. Another test only reads text, comparing the program list in the README with the
 * build targets in the run script.
 */
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A folder standing in for PATH: every command of this machine but `hidden`.
bool pathWithout(const QTemporaryDir &dir, const QStringList &hidden)
{
    // The first folder holding a name supplies its link, as in a PATH search. Later folders often
    // repeat names, notably where /bin is itself a link to /usr/bin.
    for (const char *folder : { "/usr/local/bin", "/usr/bin", "/bin", "/usr/sbin", "/sbin" })
        for (const QFileInfo &entry :
            QDir(QString::fromLatin1(folder)).entryInfoList(QDir::Files | QDir::System)) {
            const QString link = dir.filePath(entry.fileName());
            // Hidden and already linked names are passed over before QFile::link runs, since it
            // fails on an existing name and would end the whole setup.
            if (!hidden.contains(entry.fileName()) && !QFileInfo::exists(link)
                && !QFile::link(entry.absoluteFilePath(), link))
                return false;
        }
    return true;
}

} // namespace

// scripts/deps on machines unlike Debian's: what the build finds decides,
// and only what the command asked for counts.
class TestDeps : public QObject {
    Q_OBJECT
private slots:
    void namesWhatIsMissing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("hidden"); // commands taken away besides apt-get and dpkg
        QTest::addColumn<QStringList>("named"); // the packages it must name; empty: none missing
        QTest::addColumn<QStringList>("notNamed");
        QTest::newRow("everything there")
            << "test" << QStringList() << QStringList() << QStringList { "cmake", "qt6-base-dev" };
        QTest::newRow("a build tool missing")
            << "run" << QStringList { "help2man" } << QStringList { "help2man" }
            << QStringList { "cmake", "qt6-base-dev", "libsdl2-dev" };
        QTest::newRow("running needs no test or fuzz tools")
            << "run" << QStringList { "strace", "Xvfb", "clang", "pdftotext" } << QStringList()
            << QStringList();
        // Clang is hidden too but must go unreported, because only fuzzing needs it. The command
        // is Xvfb while the package expected in the message is xvfb.
        QTest::newRow("testing needs its tools")
            << "test" << QStringList { "strace", "Xvfb", "clang" } << QStringList { "strace", "xvfb" }
            << QStringList { "clang" };
        QTest::newRow("fuzzing needs clang") << "fuzz" << QStringList { "strace", "clang" }
                                             << QStringList { "clang" } << QStringList { "strace" };
    }
    void namesWhatIsMissing()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, named);
        QFETCH(QStringList, notNamed);
        QTemporaryDir bin;
        // With the package tools always hidden, the script has only the commands it can find to go
        // by.
        QVERIFY(pathWithout(bin, hidden + QStringList { "apt-get", "dpkg", "dpkg-query" }));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", bin.path());
        p.setProcessEnvironment(env);
        p.start("/bin/bash", { MICHIKAZE_DEPS_SCRIPT, command });
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), named.isEmpty() ? 0 : 1);
        if (named.isEmpty())
            QCOMPARE(err, QString());
        // The names are the words after the last colon: "x: a  b" gives "a" and "b". Comparing
        // whole words keeps a package from matching inside a longer name.
        const QStringList said = err.section(u':', -1).simplified().split(u' ', Qt::SkipEmptyParts);
        for (const QString &name : named)
            QVERIFY2(said.contains(name), qPrintable(err));
        for (const QString &name : notNamed)
            QVERIFY2(!said.contains(name), qPrintable(err));
    }

    // scripts/run builds every program the README says lands in build/bin,
    // and the demo data.
    void runBuildsEveryProgram()
    {
        QFile readme(QStringLiteral(MICHIKAZE_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype at = text.indexOf(QStringLiteral("programs land in `build/bin/` ("));
        QVERIFY(at >= 0);
        // Takes what lies between the first parentheses: "(`a`, `b`)" becomes "`a`, `b`", then a
        // and b. Names must be separated by exactly a comma and a space.
        const QString list = text.mid(at).section(u'(', 1, 1).section(u')', 0, 0);
        QStringList programs;
        for (const QString &name : list.split(QStringLiteral(", ")))
            programs << QString(name).remove(u'`');
        // Keeps a badly parsed, nearly empty list from passing the loop below unnoticed.
        QVERIFY(programs.size() >= 3);
        QFile run(QStringLiteral(MICHIKAZE_RUN_SCRIPT));
        QVERIFY(run.open(QIODevice::ReadOnly));
        QStringList targets;
        // Only unindented lines count, and the last match replaces earlier ones, so all targets
        // must stand on that one line.
        for (const QByteArray &line : run.readAll().split('\n'))
            if (line.startsWith("scripts/build "))
                targets = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts).mid(1);
        for (const QString &program : programs)
            QVERIFY2(targets.contains(program), qPrintable(program));
        QVERIFY(targets.contains("samples"));
    }

    void refusesAnUnknownCommand()
    {
        const testsupport::ProgramRun run
            = testsupport::runProgram("/bin/bash", { MICHIKAZE_DEPS_SCRIPT, "deploy" });
        // Status 2 sets a usage error apart from the 1 that reports missing packages.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith("usage: scripts/deps"));
    }
};

QTEST_GUILESS_MAIN(TestDeps)
#include "tst_deps.moc"
