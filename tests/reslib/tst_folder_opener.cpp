/*
 * Checks that openFolderInFileManager passes an existing folder to the desktop as a file URL and
 * refuses the other texts tried. A handler for the file scheme sends URLs to recorder_ instead of
 * a file manager, and a script that creates a marker file reveals whether anything was run. Both
 * are set up once, and init() empties the record before each test so that no URL carries over.
 */
#include "reslib/FolderOpener.h"
#include "support/UrlRecorder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestFolderOpener : public QObject {
    Q_OBJECT
private:
    UrlRecorder recorder_;
    QTemporaryDir dir_;
    QString script_;
    QString marker_;

private slots:
    void initTestCase()
    {
        QDesktopServices::setUrlHandler("file", &recorder_, "openUrl");
        // A program that leaves a mark when it runs.
        marker_ = dir_.filePath("marker");
        script_ = dir_.filePath("run me.sh");
        QFile script(script_);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\ntouch '") + marker_.toUtf8() + "'\n");
        script.close();
        // Without the execute bit the script couldn't be started directly, and a missing marker
        // would prove little.
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
        QVERIFY(QDir(dir_.path()).mkdir("data folder"));
    }
    // Qt holds on to the receiver until it is unset, so this must happen before recorder_ is
    // destroyed.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }
    void init() { recorder_.urls.clear(); }

    void opensAnExistingFolder()
    {
        const QString folder = dir_.filePath("data folder");
        QCOMPARE(openFolderInFileManager(folder), FolderOpening::Opened);
        QCOMPARE(recorder_.urls, QList<QUrl> { QUrl::fromLocalFile(folder) });
    }

    void leavesEverythingElseAlone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing") << dir_.filePath("no such folder");
        QTest::newRow("executable file") << script_;
        // This begins with the path of a real folder, but taken whole it names none, so it must be
        // refused and not split at the semicolon.
        QTest::newRow("shell words") << dir_.filePath("data folder") + "; sh '" + script_ + "'";
        QTest::newRow("file URL text") << QUrl::fromLocalFile(script_).toString();
    }
    void leavesEverythingElseAlone()
    {
        QFETCH(QString, text);
        QCOMPARE(openFolderInFileManager(text), FolderOpening::NotAFolder);
        // The return value alone wouldn't show a URL sent out or a script started on the way.
        QVERIFY(recorder_.urls.isEmpty());
        QVERIFY(!QFile::exists(marker_));
    }
};

QTEST_MAIN(TestFolderOpener)
#include "tst_folder_opener.moc"
