/*
 * Switches the backlight through the applier on a real panel window, then reads back the picture,
 * the label colours and the recorded messages. Each test starts from a new fixture with the
 * message records cleared. Where a test must see whether the picture changed, it first puts a
 * marker picture on the panel and compares after the switch.
 */
#include "OptionsFixture.h"
#include "panel/TicketNumberLabels.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

// Switching the backlight: the state's panel picture and label colour.
class TestBacklightSwitch : public QObject {
    Q_OBJECT
    std::unique_ptr<OptionsFixture> f;
    QTemporaryDir dir_;

    // Labels are numbered from 1 to 24 and the array from 0, hence k - 1.
    QString labelColor(int k) const { return labelsState(f->panel)[k - 1].toObject()["color"].toString(); }
    void useFile(int state, const QString &path)
    {
        // Both settings are needed: the first allows a choice per state, the second picks the
        // user's file for this state. The flags of the other states are left as they are.
        f->model.panelAssignment = 1;
        f->model.panelPicture[std::size_t(state)] = 1;
        f->model.panelFiles[state] = path;
    }
    // A picture of its own, to see whether the panel picture changes.
    static PanelPicture marker()
    {
        // Two calls give pictures that compare equal, so a test can compare with a fresh marker
        // instead of keeping the first one.
        QImage image(3, 3, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        return PanelPicture::fromImage(image);
    }

private slots:
    void init()
    {
        interaction::setHeadless(true);
        // The records do not belong to the fixture, so a new fixture alone would not empty them.
        interaction::clearRecords();
        f = std::make_unique<OptionsFixture>();
        // Red is in the low byte, so 0x0000FF is read back as #ff0000 and 0xFF0000 as #0000ff.
        f->model.ticketNumberColors = { 0x0000FF, 0x00FF00, 0xFF0000 };
        const PanelPicture builtIn = f->panel.imgRes(0);
        // States 1 and 2 borrow the picture of state 0, so every state has a built-in picture to
        // compare with; the label colour tells the states apart.
        f->panel.setImgRes(1, builtIn);
        f->panel.setImgRes(2, builtIn);
    }
    void cleanup() { f.reset(); }

    void builtInPictures_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("color");
        QTest::newRow("OFF") << 0 << "#ff0000";
        QTest::newRow("ON1") << 1 << "#00ff00";
        QTest::newRow("ON2") << 2 << "#0000ff";
    }
    void builtInPictures()
    {
        QFETCH(int, state);
        QFETCH(QString, color);
        f->panel.setPicture(marker());
        f->applier.applyBacklight(state);
        QVERIFY(f->panel.picture() == f->panel.imgRes(state));
        QVERIFY(f->panel.picture().isBuiltIn());
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(labelColor(k), color);
        QVERIFY(interaction::messages().isEmpty());
    }

    void userPictureOfItsState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("OFF bmp") << 0 << "panel_red.bmp" << QSize(6, 3);
        QTest::newRow("ON1 gif") << 1 << "panel_green.gif" << QSize(4, 2);
        QTest::newRow("ON2 gif named bmp") << 2 << "gif_content.bmp" << QSize(5, 1);
    }
    // After the state's own file, the next state, with 2 wrapping to 0, has no user flag and must
    // bring back a built-in picture.
    void userPictureOfItsState()
    {
        QFETCH(int, state);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        useFile(state, fixturePath(qPrintable(file)));
        f->applier.applyBacklight(state);
        QVERIFY(f->panel.picture().isUserImage());
        QCOMPARE(f->panel.picture().size(), size);
        // Another state keeps to the built-in picture.
        f->applier.applyBacklight((state + 1) % 3);
        QVERIFY(f->panel.picture().isBuiltIn());
    }

    void deletedPictureKeepsThePictureAndRecolours()
    {
        const QString path = dir_.filePath("on1.bmp");
        // The file is copied and then removed, so the path is well formed but leads nowhere. The
        // plan is then to keep the picture, and no load is tried that could fail.
        QVERIFY(QFile::copy(fixturePath("panel_red.bmp"), path));
        useFile(1, path);
        QVERIFY(QFile::remove(path));
        f->panel.setPicture(marker());
        f->applier.applyBacklight(1);
        QVERIFY(f->panel.picture() == marker());
        QCOMPARE(labelColor(1), QStringLiteral("#00ff00"));
        QVERIFY(interaction::messages().isEmpty()); // a missing file is no failure
        // OFF uses the built-in picture again.
        f->applier.applyBacklight(0);
        QVERIFY(f->panel.picture() == f->panel.imgRes(0));
        QCOMPARE(labelColor(24), QStringLiteral("#ff0000"));
    }

    void notAPictureIsReported()
    {
        // This file exists, so the plan uses it and the fault shows only on loading. That is why
        // it is reported, while a missing file is not.
        useFile(2, fixturePath("not_a_picture.bmp"));
        f->panel.setPicture(marker());
        f->applier.applyBacklight(2);
        QVERIFY(f->panel.picture() == marker());
        const QJsonArray messages = interaction::messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].toObject()["title"].toString(), QString::fromUtf8("エラー"));
        QCOMPARE(messages[0].toObject()["text"].toString(),
            QString::fromUtf8("エラーです。\n\nエラーコード：481\u3000指定した画像の内容が不正です。この部分"
                              "では扱えません。"));
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(labelColor(k), QStringLiteral("#0000ff")); // recoloured after the failure
    }

    void outOfRangeStateChangesNothing_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("-1") << -1;
        QTest::newRow("3") << 3;
    }
    void outOfRangeStateChangesNothing()
    {
        QFETCH(int, state);
        f->panel.setPicture(marker());
        const QString before = labelColor(1);
        f->applier.applyBacklight(state);
        QVERIFY(f->panel.picture() == marker());
        QCOMPARE(labelColor(1), before);
    }
};

QTEST_MAIN(TestBacklightSwitch)
#include "tst_backlight_switch.moc"
