/*
 * Checks how panel pictures are loaded, how a failed load is worded and how a picture is planned
 * for each backlight state, all without a window. A load gives either an image with failureCode 0
 * or a null image with a nonzero code, and such a code is what failureText puts into words. A plan
 * comes before a load: it settles whether the user's file is to be used at all.
 */
#include "core/backlight/BacklightPlan.h"
#include "core/backlight/PanelPictureFile.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The macro has to expand to a string literal, because it is joined to "/options/" at compile
// time. An empty name gives the folder itself, which the rows about folders rely on.
QString fixture(const char *name)
{
    return QStringLiteral(MICHIKAZE_FIXTURES "/options/") + QLatin1String(name);
}
} // namespace

class TestBacklightPicture : public QObject {
    Q_OBJECT
private slots:
    void loadsPanelPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("color");
        QTest::newRow("bmp") << fixture("panel_red.bmp") << QSize(6, 3) << QColor(255, 0, 0);
        QTest::newRow("gif") << fixture("panel_green.gif") << QSize(4, 2) << QColor(0, 255, 0);
        // The content decides the format, not the ending, so a GIF named .bmp loads like any
        // other.
        QTest::newRow("gif content, bmp name")
            << fixture("gif_content.bmp") << QSize(5, 1) << QColor(0, 0, 255);
    }
    void loadsPanelPictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(QColor, color);
        const backlight::PictureLoad load = backlight::loadPanelPicture(path);
        QCOMPARE(load.failureCode, 0);
        QCOMPARE(load.image.size(), size);
        // The last pixel, (5, 2) in a picture of 6 by 3, shows that the data was decoded to its
        // end.
        QCOMPARE(load.image.pixelColor(size.width() - 1, size.height() - 1).rgb(), color.rgb());
    }

    void loadsJpeg()
    {
        QTemporaryDir dir;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(200, 200, 200));
        const QString path = dir.filePath("panel.jpg");
        // JPEG loses detail, so the test compares the size of the loaded picture and leaves its
        // grey alone.
        QVERIFY(image.save(path, "JPEG"));
        const auto load = backlight::loadPanelPicture(path);
        QCOMPARE(load.failureCode, 0);
        QCOMPARE(load.image.size(), QSize(8, 8));
    }

    // The code tells the causes apart: 481 for content that is no usable picture, 53 for a missing
    // file in a folder that exists, 76 when the folder is missing as well, and 75 when the path
    // names a folder.
    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::newRow("text file") << fixture("not_a_picture.bmp") << 481;
        QTest::newRow("header only") << fixture("header_only.bmp") << 481;
        QTest::newRow("empty file") << fixture("empty.jpg") << 481;
        QTest::newRow("missing file") << fixture("no_such_picture.bmp") << 53;
        QTest::newRow("missing folder") << fixture("no_such_folder/panel.bmp") << 76;
        QTest::newRow("folder") << fixture("") << 75;
    }
    void failures()
    {
        QFETCH(QString, path);
        QFETCH(int, code);
        const auto load = backlight::loadPanelPicture(path);
        QCOMPARE(load.failureCode, code);
        QVERIFY(load.image.isNull());
    }

    // A FIFO would hold a plain open for good; a device link never ends.
    void specialFilesAreRefusedAtOnce()
    {
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("panel.bmp"));
        QCOMPARE(::mkfifo(fifo.constData(), 0644), 0);
        QCOMPARE(backlight::loadPanelPicture(dir.filePath("panel.bmp")).failureCode, 75);
        const QByteArray zero = QFile::encodeName(dir.filePath("zero.bmp"));
        // The link itself has an ordinary .bmp name, so the refusal has to rest on what the link
        // leads to.
        QCOMPARE(::symlink("/dev/zero", zero.constData()), 0);
        QCOMPARE(backlight::loadPanelPicture(dir.filePath("zero.bmp")).failureCode, 75);
    }

    // QImage handles PNG, as the save below shows, so the loader has to limit the formats itself.
    // The .bmp name does not help the file, because the content counts.
    void pngIsNoPanelPicture()
    {
        QTemporaryDir dir;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath("panel.bmp");
        QVERIFY(image.save(path, "PNG"));
        QCOMPARE(backlight::loadPanelPicture(path).failureCode, 481);
    }

    void failureTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // A text is this head, the code and a reason that starts with a full-width space. Some
        // codes share a reason, such as 53, 75 and 76. A code without one, such as 5, ends after
        // the number.
        const QString head = QString::fromUtf8("エラーです。\n\nエラーコード：");
        const QString internal = QString::fromUtf8("\u3000内部的なエラーです。ミチカゼ開発チームへ報告してく"
                                                   "ださい。エラー場所：frmCtl.Option4_Click()");
        const QString notFound
            = QString::fromUtf8("\u3000画像ファイルが見つからないか、指定している場所が不正です。");
        const QString device = QString::fromUtf8("\u3000デバイスエラーもしくは準備が出来ていません。");
        QTest::newRow("7") << 7 << head + "7" + internal;
        QTest::newRow("28") << 28 << head + "28" + internal;
        QTest::newRow("51") << 51 << head + "51" + internal;
        QTest::newRow("53") << 53 << head + "53" + notFound;
        QTest::newRow("75") << 75 << head + "75" + notFound;
        QTest::newRow("76") << 76 << head + "76" + notFound;
        QTest::newRow("57") << 57 << head + "57" + device;
        QTest::newRow("68") << 68 << head + "68" + device;
        QTest::newRow("481") << 481
                             << head + "481"
                + QString::fromUtf8("\u3000指定した画像の内容が不正です。この部分では扱えません。");
        QTest::newRow("other") << 5 << head + "5";
    }
    void failureTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(backlight::failureText(code), text);
        QCOMPARE(backlight::failureTitle(), QString::fromUtf8("エラー"));
    }

    void plans_data()
    {
        QTest::addColumn<bool>("individual");
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("picture");
        // The enum values travel as int, since a column type must be known to Qt's meta-type
        // system and int already is.
        const int builtIn = int(backlight::BacklightPlan::Picture::BuiltIn);
        const int userFile = int(backlight::BacklightPlan::Picture::UserFile);
        const int keep = int(backlight::BacklightPlan::Picture::Keep);
        const QString existing = fixture("panel_red.bmp");
        // The user's file is planned only when the individual setting and the state's own flag are
        // both on and the path names an existing file. With either of them off the built-in
        // picture is used. With both on, a missing file, a folder or an empty name gives Keep.
        QTest::newRow("built-in for all") << false << true << existing << builtIn;
        QTest::newRow("individual, built-in") << true << false << existing << builtIn;
        QTest::newRow("individual, user file") << true << true << existing << userFile;
        QTest::newRow("individual, file deleted") << true << true << fixture("deleted.bmp") << keep;
        QTest::newRow("individual, folder named") << true << true << fixture("") << keep;
        QTest::newRow("individual, empty name") << true << true << QString() << keep;
    }
    void plans()
    {
        QFETCH(bool, individual);
        QFETCH(bool, user);
        QFETCH(QString, file);
        QFETCH(int, picture);
        // Each row runs for all three states, because each has its own flag, file and colour. The
        // colour is checked for Keep too, so the labels follow the state even when the picture
        // does not change.
        for (int state = 0; state < 3; ++state) {
            OptionsModel options;
            options.ticketNumberColors = { 0x111111, 0x222222, 0x333333 };
            options.panelAssignment = individual ? 1 : 0;
            options.panelPicture[std::size_t(state)] = user ? 1 : 0;
            options.panelFiles[state] = file;
            const auto plan = backlight::planBacklight(options, state);
            QCOMPARE(int(plan.picture), picture);
            QCOMPARE(plan.labelColor, options.ticketNumberColors[state]);
            if (picture == int(backlight::BacklightPlan::Picture::UserFile))
                QCOMPARE(plan.userFile, file);
        }
    }

    // The individual setting is shared by the states, but the flag for a user picture is not: with
    // only state 1 set, states 0 and 2 stay with the built-in picture.
    void otherStatesDoNotUseTheUserFile()
    {
        OptionsModel options;
        options.panelAssignment = 1;
        options.panelPicture[1] = 1;
        options.panelFiles[1] = fixture("panel_red.bmp");
        QCOMPARE(backlight::planBacklight(options, 0).picture, backlight::BacklightPlan::Picture::BuiltIn);
        QCOMPARE(backlight::planBacklight(options, 2).picture, backlight::BacklightPlan::Picture::BuiltIn);
        QCOMPARE(backlight::planBacklight(options, 1).picture, backlight::BacklightPlan::Picture::UserFile);
    }
};

// No application object is made, so tests here must keep to QImage and files; a widget or a
// QPixmap would need QTEST_MAIN.
QTEST_APPLESS_MAIN(TestBacklightPicture)
#include "tst_backlight_picture.moc"
