#include "core/files/ProgramLayout.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The layouts are made on disk: the lookup must work from the folders that
// are there, wherever they are, with nothing fixed at build time.
class TestProgramLayout : public QObject {
    Q_OBJECT
private slots:
    void layouts_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("bin");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("libraries"); // prefix of the first library folder

        const int installed = int(ProgramLayout::Kind::Installed);
        QTest::newRow("build tree") << QStringList { "build/bin", "build/samples" } << "build/bin"
                                    << int(ProgramLayout::Kind::BuildTree) << "build/samples/"
                                    << "build/bin";
        QTest::newRow("prefix /usr") << QStringList { "usr/bin", "usr/share/michikaze" } << "usr/bin"
                                     << installed << "usr/share/michikaze/"
                                     << "usr/lib";
        QTest::newRow("prefix moved elsewhere")
            << QStringList { "home/u/apps/mk/bin", "home/u/apps/mk/share/michikaze" } << "home/u/apps/mk/bin"
            << installed << "home/u/apps/mk/share/michikaze/"
            << "home/u/apps/mk/lib";
        // An installed copy wins over a stray samples folder beside it.
        QTest::newRow("installed beside a samples folder")
            << QStringList { "opt/bin", "opt/share/michikaze", "opt/samples" } << "opt/bin" << installed
            << "opt/share/michikaze/"
            << "opt/lib";
        QTest::newRow("program file on its own")
            << QStringList { "tmp/bin" } << "tmp/bin" << int(ProgramLayout::Kind::Loose) << ""
            << "tmp/bin";
        // A file named like the data folder is no data folder.
        QTest::newRow("share/michikaze is a file")
            << QStringList { "x/bin", "x/share" } << "x/bin" << int(ProgramLayout::Kind::Loose) << ""
            << "x/bin";
    }
    void layouts()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, bin);
        QFETCH(int, kind);
        QFETCH(QString, data);
        QFETCH(QString, libraries);
        QTemporaryDir dir;
        QDir root(dir.path());
        for (const QString &folder : folders)
            QVERIFY(root.mkpath(folder));
        if (QString(QTest::currentDataTag()) == QLatin1String("share/michikaze is a file")) {
            QFile file(root.filePath("x/share/michikaze"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto under = [&](const QString &relative) {
            return relative.isEmpty() ? QString() : root.filePath(relative);
        };

        // The program's folder as the system gives it, with a detour in it.
        const ProgramLayout layout
            = ProgramLayout::of(root.filePath(bin) + "/../" + QFileInfo(bin).fileName());
        QCOMPARE(int(layout.kind), kind);
        QCOMPARE(layout.installed(), kind == int(ProgramLayout::Kind::Installed));
        QCOMPARE(layout.dataFolder, under(data));
        QCOMPARE(layout.libraryFolders.size(), 1);
        const QString libraryFolder = layout.libraryFolders.first();
        QVERIFY2(libraryFolder.startsWith(root.filePath(libraries)), qPrintable(libraryFolder));
        if (kind == int(ProgramLayout::Kind::Installed))
            QVERIFY2(libraryFolder.endsWith("/michikaze"), qPrintable(libraryFolder));
        else
            QCOMPARE(libraryFolder, root.filePath(bin));
    }
};

QTEST_APPLESS_MAIN(TestProgramLayout)
#include "tst_program_layout.moc"
