// The Debian package, built from this build tree into a scratch folder: its
// files, the desktop's validators on them, and the programs run from the
// unpacked tree as from an installed copy under a prefix of its own.
#include "core/panel/PanelIcon.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kAppId = QStringLiteral(MICHIKAZE_APP_ID);
const QString kEditorAppId = QStringLiteral(MICHIKAZE_EDITOR_APP_ID);
// The fare editor is packaged once the build has it.
constexpr bool kHasEditor = MICHIKAZE_HAS_EDITOR;

QStringList programs()
{
    QStringList list { "michikaze", "michikaze-fare" };
    if (kHasEditor)
        list << "michikaze-editor";
    return list;
}

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString &program, const QStringList &args,
    const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        r.err = "timed out";
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

#define QVERIFY_RUN(r) QVERIFY2((r).status == 0, (r).err.constData())

} // namespace

class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    QString deb_;
    QString root_; // the package unpacked, usr/ at its top
    QSet<QString> files_; // regular files, relative to root_

    QString inRoot(const QString &path) const { return QDir(root_).filePath(path); }

    // The program run as an installed copy: its settings go to a scratch
    // configuration folder, never to the user's.
    QProcessEnvironment installedEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", QDir(scratch_.path()).filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        return env;
    }

    QJsonObject stateOf(const QString &program, const QStringList &args)
    {
        const Run r = run(program, args + QStringList { "--state" }, installedEnvironment());
        if (r.status != 0)
            qWarning("%s", r.err.constData());
        return QJsonDocument::fromJson(r.out).object();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(scratch_.isValid());
        const QString out = QDir(scratch_.path()).filePath("out");
        const Run built = run(QStringLiteral(MICHIKAZE_CPACK),
            { "--config", MICHIKAZE_BUILD_DIR "/CPackConfig.cmake", "-B", out });
        QVERIFY_RUN(built);
        const QStringList debs = QDir(out).entryList({ "michikaze_*.deb" }, QDir::Files);
        QCOMPARE(debs.size(), 1);
        deb_ = QDir(out).filePath(debs.first());
        QVERIFY2(QRegularExpression("^michikaze_" MICHIKAZE_VERSION "_[a-z0-9]+\\.deb$")
                     .match(debs.first())
                     .hasMatch(),
            qPrintable(debs.first()));

        root_ = QDir(scratch_.path()).filePath("root");
        QVERIFY_RUN(run("dpkg-deb", { "-x", deb_, root_ }));
        QDirIterator it(root_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files_.insert(QDir(root_).relativeFilePath(it.next()));
    }

    void holdsItsFiles_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &program : programs()) {
            QTest::newRow(qPrintable(program)) << QStringLiteral("usr/bin/%1").arg(program);
            QTest::newRow(qPrintable(QStringLiteral("manual %1").arg(program)))
                << QStringLiteral("usr/share/man/man1/%1.1.gz").arg(program);
        }
        if (kHasEditor)
            QTest::newRow("editor's menu entry")
                << QStringLiteral("usr/share/applications/%1.desktop").arg(kEditorAppId);
        for (const char *demo : { "12.hy3", "12tp.csv", "305.hy3", "305tp.csv", "readings.csv",
                 "stop-request-chime.wav", "key-click.wav", "route-set.wav", "step-1.wav", "step-2.wav",
                 "step-3.wav", "pre-announcement.wav" })
            QTest::newRow(demo) << QStringLiteral("usr/share/michikaze/%1").arg(demo);
        // The voice Mei, its licence, and the built-in readings of speech.
        for (const char *style : { "normal", "happy", "bashful", "angry", "sad" })
            QTest::newRow(qPrintable(QStringLiteral("voice %1").arg(style)))
                << QStringLiteral("usr/share/michikaze/voice/mei/mei_%1.htsvoice").arg(style);
        QTest::newRow("voice licence") << QStringLiteral("usr/share/michikaze/voice/mei/COPYRIGHT.txt");
        QTest::newRow("speech readings") << QStringLiteral("usr/share/michikaze/speech/readings.csv");
        QTest::newRow("copyright") << QStringLiteral("usr/share/doc/michikaze/copyright");
        QTest::newRow("menu entry") << QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId);
        QTest::newRow("metainfo") << QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(kAppId);
        QTest::newRow("file types") << QStringLiteral("usr/share/mime/packages/michikaze.xml");
        for (int side : { 16, 22, 24, 32, 48, 64, 128, 256, 512 })
            QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(side)))
                << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(kAppId);
        QTest::newRow("icon scalable")
            << QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId);
    }
    void holdsItsFiles()
    {
        QFETCH(QString, path);
        QVERIFY2(files_.contains(path), qPrintable(path));
    }

    // Nothing of the build (tests, benchmarks, the icon tool) and nothing
    // outside the package's own places.
    void holdsNothingElse()
    {
        static const QRegularExpression allowed("^usr/(bin/michikaze(-fare|-editor)?"
                                                "|lib/([^/]+/)?michikaze/[^/]+\\.so"
                                                "|share/(applications|metainfo|michikaze|mime/packages|man/"
                                                "man1|doc/michikaze|icons/hicolor)/.+)$");
        QVERIFY(!files_.isEmpty());
        for (const QString &file : std::as_const(files_))
            QVERIFY2(allowed.match(file).hasMatch(), qPrintable(file));
    }

    // The voice's licence asks for its attribution wherever it goes.
    void copyrightNamesTheVoice()
    {
        QFile file(inRoot(QStringLiteral("usr/share/doc/michikaze/copyright")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        for (const char *part : { "HTS Voice \"Mei\"", "MMDAgent", "Nagoya Institute of Technology",
                 "Creative Commons Attribution 3.0" })
            QVERIFY2(text.contains(part), part);
    }

    void iconSizesMatchTheirFolders()
    {
        for (int side : { 16, 22, 24, 32, 48, 64, 128, 256, 512 }) {
            const QImage image(
                inRoot(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(kAppId)));
            QCOMPARE(image.size(), QSize(side, side));
            QCOMPARE(image, panelicon::render(side).convertToFormat(image.format()));
        }
    }

    // The vector icon is the same drawing as the window icon.
    void scalableIconIsTheWindowIcon()
    {
        QSvgRenderer svg(inRoot(QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId)));
        QVERIFY(svg.isValid());
        constexpr int side = 128;
        QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        svg.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        const QImage expected = panelicon::render(side);
        int differing = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b))
                        + qAbs(qAlpha(a) - qAlpha(b))
                    > 48)
                    ++differing;
            }
        // Antialiased edges may differ by a shade; the shapes may not.
        QVERIFY2(differing < side * side / 50, qPrintable(QString::number(differing)));
    }

    void dependenciesComeFromTheBinaries()
    {
        const Run depends = run("dpkg-deb", { "-f", deb_, "Depends" });
        QVERIFY_RUN(depends);
        const QString list = QString::fromUtf8(depends.out);
        // dpkg-shlibdeps' part, with versions, and the data the programs open by name.
        for (const char *package : { "libqt6widgets6 (>=", "libc6 (>=", "open-jtalk,", "open-jtalk-mecab-naist-jdic",
                 "fonts-ipafont-gothic", "qt6-translations-l10n" })
            QVERIFY2(list.contains(QLatin1String(package)), qPrintable(list));
        // An X font package is no dependency: the stop names fall back on
        // the IPA fonts without the 16-dot one.
        QVERIFY2(!list.contains(QLatin1String("xfonts-")), qPrintable(list));
        const Run recommends = run("dpkg-deb", { "-f", deb_, "Recommends" });
        QVERIFY_RUN(recommends);
        QVERIFY2(recommends.out.contains("xfonts-shinonome"), recommends.out.constData());
    }

    // Debian's own checker finds no error in the package (its copyright
    // file, changelog, dependencies, description and scripts).
    void lintianFindsNoError()
    {
        const Run lint = run("lintian", { "--fail-on", "error", deb_ });
        QVERIFY2(lint.status == 0, (lint.out + lint.err).constData());
        QVERIFY2(!lint.out.contains("E: "), lint.out.constData());
        // The description speaks of every program in the package.
        const Run description = run("dpkg-deb", { "-f", deb_, "Description" });
        QVERIFY_RUN(description);
        for (const QString &program : programs())
            QVERIFY2(description.out.contains(program.toUtf8()), qPrintable(program));
    }

    void desktopEntriesValidate()
    {
        const QStringList entries
            = QDir(inRoot("usr/share/applications")).entryList({ "*.desktop" }, QDir::Files);
        QCOMPARE(entries.size(), kHasEditor ? 2 : 1);
        QStringList fareFileHandlers;
        for (const QString &entry : entries) {
            const QString path = inRoot("usr/share/applications/" + entry);
            const Run validated = run("desktop-file-validate", { path });
            QVERIFY2(validated.status == 0 && !validated.out.contains("error"), validated.out.constData());
            // What the entry names is in the package.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            const QString exec = QRegularExpression("^Exec=(\\S+)", QRegularExpression::MultilineOption)
                                     .match(text)
                                     .captured(1);
            QVERIFY2(files_.contains("usr/bin/" + exec), qPrintable(exec));
            const QString icon = QRegularExpression("^Icon=(\\S+)", QRegularExpression::MultilineOption)
                                     .match(text)
                                     .captured(1);
            QVERIFY2(
                files_.contains(QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(icon)),
                qPrintable(icon));
            QVERIFY(text.contains(QStringLiteral("Name[ja]=")));
            if (text.contains(QStringLiteral("\nMimeType=application/x-michikaze-fare;")))
                fareFileHandlers << entry;
        }
        // A fare file opens in the editor where there is one, else in the
        // simulator; never in both, so the choice is not left to chance.
        QCOMPARE(fareFileHandlers, QStringList { (kHasEditor ? kEditorAppId : kAppId) + ".desktop" });
    }

    void metainfoValidates()
    {
        const Run one = run("appstreamcli",
            { "validate", "--no-net",
                inRoot(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(kAppId)) });
        QVERIFY2(one.status == 0, one.out.constData());
        // The whole tree: the metainfo's launchable and icon are there.
        const Run tree = run("appstreamcli", { "validate-tree", "--no-net", root_ });
        QVERIFY2(tree.status == 0, tree.out.constData());
    }

    // The file types as a desktop sees them once the package is installed:
    // its XML compiled beside the system's database.
    void fileTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("fare file") << "12.hy3"
                                   << "application/x-michikaze-fare";
        QTest::newRow("fare file, upper case") << "12.HY3"
                                               << "application/x-michikaze-fare";
        QTest::newRow("announcement file stays CSV") << "12tp.csv"
                                                     << "text/csv";
        QTest::newRow("announcement file, mixed case") << "12Tp.csv"
                                                       << "text/csv";
        QTest::newRow("ticket plug-in") << "bus.4SP"
                                        << "application/x-michikaze-ticket-plugin";
        QTest::newRow("settings") << "michikaze.in4"
                                  << "application/x-michikaze-settings";
    }
    void fileTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        static bool compiled = false;
        const QString data = QDir(scratch_.path()).filePath("data");
        if (!compiled) {
            QVERIFY(QDir(data).mkpath("mime/packages"));
            QVERIFY(QFile::copy(
                inRoot("usr/share/mime/packages/michikaze.xml"), data + "/mime/packages/michikaze.xml"));
            QVERIFY_RUN(run("update-mime-database", { data + "/mime" }));
            // Read once, at the first use of the database.
            qputenv("XDG_DATA_DIRS", (data + ":/usr/share").toUtf8());
            compiled = true;
        }
        QCOMPARE(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name(), type);
    }

    // The pages are made from --help: every option it names is in them.
    void manualPagesFollowHelp_data()
    {
        QTest::addColumn<QString>("program");
        for (const QString &program : programs())
            QTest::newRow(qPrintable(program)) << program;
    }
    void manualPagesFollowHelp()
    {
        QFETCH(QString, program);
        const Run help = run(inRoot("usr/bin/" + program), { "--help" }, installedEnvironment());
        QVERIFY_RUN(help);
        const Run page
            = run("gzip", { "-dc", inRoot(QStringLiteral("usr/share/man/man1/%1.1.gz").arg(program)) });
        QVERIFY_RUN(page);
        const QString roff = QString::fromUtf8(page.out).remove(QLatin1Char('\\'));
        QVERIFY(roff.contains(QStringLiteral(".TH ") + program.toUpper()));
        QVERIFY(roff.contains(QStringLiteral(MICHIKAZE_VERSION)));
        QRegularExpressionMatchIterator options
            = QRegularExpression("(?<![\\w-])--?[a-z][a-z-]*").globalMatch(QString::fromUtf8(help.out));
        int count = 0;
        while (options.hasNext()) {
            const QString option = options.next().captured(0);
            QVERIFY2(roff.contains(option), qPrintable(option));
            ++count;
        }
        QVERIFY(count > 0);
        // Japanese words (the panel's captions --press takes) come through
        // as they are, not as question marks.
        QRegularExpressionMatchIterator words = QRegularExpression("[\\p{Han}\\p{Hiragana}\\p{Katakana}ー]+")
                                                    .globalMatch(QString::fromUtf8(help.out));
        int japanese = 0;
        while (words.hasNext()) {
            const QString word = words.next().captured(0);
            QVERIFY2(roff.contains(word), qPrintable(word));
            ++japanese;
        }
        if (program == QLatin1String("michikaze"))
            QVERIFY(japanese > 0);
        QVERIFY(!roff.contains(QStringLiteral("???")));
    }

    // No folder of the build or install machine is fixed in the program.
    void noPathFixedAtBuildTime()
    {
#ifdef MICHIKAZE_SANITIZED
        QSKIP("a sanitizer build keeps its source locations, files of the build folder among them");
#endif
        QFile program(inRoot("usr/bin/michikaze"));
        QVERIFY(program.open(QIODevice::ReadOnly));
        const QByteArray bytes = program.readAll();
        for (const QByteArray &path :
            { QByteArray(MICHIKAZE_BUILD_DIR), QByteArray(MICHIKAZE_INSTALL_DATADIR) })
            QVERIFY2(!bytes.contains(path), path.constData());
    }

    // Unpacked under a prefix of its own, the program finds the demo route,
    // sets it, and keeps its settings in the user's configuration folder.
    void installedCopySetsTheDemoRoute()
    {
        const QJsonObject s = stateOf(inRoot("usr/bin/michikaze"), { "--press", "系統,1,2,区間,1,リセット" });
        QCOMPARE(s["routeNo"].toString(), QStringLiteral("12"));
        QCOMPARE(s["rowCount"].toInt(), 24);
        QVERIFY(!s["stopName"].toString().isEmpty());
        QCOMPARE(s["messages"].toArray(), QJsonArray());
        QCOMPARE(s["options"]["Text2(0)"].toString(), inRoot("usr/share/michikaze/"));
        QVERIFY(s["tape"]["count"].toInt() > 0);
        // The demo's own sounds: keys and route setting heard, from the prefix.
        QCOMPARE(s["options"]["txtSelectSound(0)"].toString(), inRoot("usr/share/michikaze/route-set.wav"));
        QStringList heard;
        for (const QJsonValue &sound : s["sounds"].toArray())
            heard << sound.toObject()["file"].toString();
        QVERIFY2(heard.contains(inRoot("usr/share/michikaze/key-click.wav"))
                && heard.contains(inRoot("usr/share/michikaze/route-set.wav")),
            qPrintable(heard.join(' ')));
        // Sound and speech come from the library folder of the prefix.
        QCOMPARE(s["tape"]["caption"].toString(), QStringLiteral("音合使用可"));
        const QString settings = QDir(scratch_.path()).filePath("config/michikaze/michikaze.in4");
        QCOMPARE(s["settings"]["save"].toString(), settings);
    }

    // The whole prefix moved elsewhere still works, and a fare file given as
    // a file manager gives it sets its route.
    void movedPrefixOpensAFareFile()
    {
        const QString prefix = QDir(scratch_.path()).filePath("elsewhere/opt");
        QVERIFY(QDir().mkpath(QFileInfo(prefix).absolutePath()));
        QVERIFY_RUN(run("cp", { "-a", inRoot("usr"), prefix }));
        const QString demo = prefix + "/share/michikaze/";
        const QJsonObject s = stateOf(prefix + "/bin/michikaze", { demo + "305.hy3" });
        QCOMPARE(s["routeNo"].toString(), QStringLiteral("305"));
        QCOMPARE(s["rowCount"].toInt(), 10);
        QCOMPARE(s["options"]["Text2(0)"].toString(), demo);
        QCOMPARE(s["options"]["Text2(1)"].toString(), demo);
        QCOMPARE(s["tape"]["count"].toInt(), 10);
        QCOMPARE(s["messages"].toArray(), QJsonArray());
    }
};

QTEST_MAIN(TestPackage)
#include "tst_package.moc"
