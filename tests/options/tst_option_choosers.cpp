/*
 * Works the option dialog's chooser buttons and folder-opening buttons, then checks the control's
 * text or colour and, in many tests, the matching field of the model. A test first hands
 * whenDialogOpens a handler that plays the operator, then presses the button; the handler fills in
 * the chooser and closes it, and by the time press returns the outcome can be read. The handler
 * must therefore be in place before the press, and locals it captures by reference are read only
 * afterwards. The fixture is rebuilt for every test and data row, while the temporary folder is
 * shared by all of them.
 */
#include "OptionsFixture.h"
#include "controls/degit/M_Degit.h"
#include "options/ColorButton.h"
#include "support/DialogDriver.h"
#include "support/UrlRecorder.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>

// The options' buttons that open choosers, worked through the real dialogs.
class TestOptionChoosers : public QObject {
    Q_OBJECT
    std::unique_ptr<OptionsFixture> f;
    // Lives as long as the test object, so a file made by one test is still there for the later
    // ones; that is why the files have distinct names.
    QTemporaryDir dir_;

    // The name must be that of a QLineEdit in the dialog, since control() gives null for anything
    // else.
    QString text(const QString &name) const { return f->control<QLineEdit>(name)->text(); }
    // Resolves symbolic links and relative parts, so two spellings of one place compare equal. The
    // result is empty for a path that does not exist, so both sides of a comparison should exist.
    static QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

private slots:
    // Qt Test calls this before every test function and every data row, so no option set by one
    // row is seen by the next.
    void init()
    {
        // Real dialogs are wanted here. The switch outlives a single test, and
        // openFolderWithoutAProgram turns it the other way, so it has to be put back each time.
        interaction::setHeadless(false);
        f = std::make_unique<OptionsFixture>();
    }
    void cleanup() { f.reset(); }

    void folderChoice()
    {
        QString prompt;
        // No entry is selected before accepting, so the folder the chooser stands in is itself the
        // choice.
        whenDialogOpens([&](QDialog *d) {
            prompt = d->windowTitle();
            qobject_cast<QFileDialog *>(d)->setDirectory(dir_.path());
            d->accept();
        });
        QVERIFY(f->press("Command3(1)"));
        QCOMPARE(prompt, QString::fromUtf8("フォルダーを選択してください"));
        QCOMPARE(canonical(text("Text2(1)")), canonical(dir_.path()));
        // The model already holds the new folder when the chooser closes; nothing has to be
        // applied or confirmed first.
        QCOMPARE(f->model.tapeFolder, text("Text2(1)"));
        QCOMPARE(text("Text2(0)"), QString()); // the other folder is untouched
    }

    // Rejecting the chooser must leave the earlier text alone and not blank it. The path need not
    // exist, as only the text is compared.
    void cancelledFolderChoiceKeepsTheText()
    {
        QVERIFY(f->set("Text2(0)", "/kept"));
        whenDialogOpens([](QDialog *d) { d->reject(); });
        QVERIFY(f->press("Command3(0)"));
        QCOMPARE(text("Text2(0)"), QStringLiteral("/kept"));
    }

    void panelPictureChoice()
    {
        QString title;
        QStringList filters;
        whenDialogOpens([&](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->selectFile(fixturePath("panel_green.gif"));
            d->accept();
        });
        // Option3(1) is chosen before the picture controls are used, here as in
        // choosersStartAtTheCurrentSetting.
        QVERIFY(f->press("Option3(1)"));
        QVERIFY(f->press("Command6(2)"));
        QCOMPARE(title, QString::fromUtf8("パネル画像の選択"));
        QCOMPARE(filters, QStringList({ "ビットマップ(*.bmp)", "GIF画像(*.gif)", "JPEG画像(*.jpg)" }));
        // The index runs through unchanged: button 2 fills text 2 and entry 2 of the model's panel
        // files.
        QCOMPARE(canonical(text("txtSelectPanel(2)")), canonical(fixturePath("panel_green.gif")));
        QCOMPARE(f->model.panelFiles[2], text("txtSelectPanel(2)"));
    }

    void soundChoice_data()
    {
        QTest::addColumn<int>("index");
        // Index 2 has no row. The row is named after its index, so a failure shows which button it
        // was.
        for (int i : { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10 })
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void soundChoice()
    {
        QFETCH(int, index);
        // An empty file is enough, because only its path is chosen and compared. It has to exist
        // for canonical() to give a path, and for index 3 it is "sound 3.wav", so a space in the
        // name is covered too.
        const QString sound = dir_.filePath(QString("sound %1.wav").arg(index));
        QFile file(sound);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString title;
        QStringList filters;
        whenDialogOpens([&](QDialog *d) {
            title = d->windowTitle();
            filters = qobject_cast<QFileDialog *>(d)->nameFilters();
            qobject_cast<QFileDialog *>(d)->selectFile(sound);
            d->accept();
        });
        const QString name = QString("txtSelectSound(%1)").arg(index);
        QVERIFY(f->press(QString("cmdSelectSound(%1)").arg(index)));
        QCOMPARE(title, QString::fromUtf8("サウンドの選択"));
        QCOMPARE(
            filters, QStringList({ "Waveサウンド(*.wav)", "MP3サウンド(*.mp3)", "MIDIシーケンス(*.mid)" }));
        QCOMPARE(canonical(text(name)), canonical(sound));
        QCOMPARE(f->model.soundFiles[index], text(name));
    }

    void cancelledSoundChoiceKeepsTheText()
    {
        QVERIFY(f->set("txtSelectSound(7)", "/s/step.wav"));
        whenDialogOpens([](QDialog *d) { d->reject(); });
        QVERIFY(f->press("cmdSelectSound(7)"));
        QCOMPARE(text("txtSelectSound(7)"), QStringLiteral("/s/step.wav"));
    }

    // The key is the name under which the model's JSON holds the colour; in these rows it equals
    // the button's name.
    void colourChoice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::newRow("Command5(2)") << "Command5(2)"
                                     << "Command5(2)";
        QTest::newRow("Command8(0)") << "Command8(0)"
                                     << "Command8(0)";
        QTest::newRow("Command9(1)") << "Command9(1)"
                                     << "Command9(1)";
    }
    void colourChoice()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        // An OleColor keeps red in its lowest byte. 0x00AA55 is thus red 0x55, green 0xAA and blue
        // 0x00, which is what the chooser must start with.
        QVERIFY(f->set(button, 0x00AA55u));
        QColor startedWith;
        whenDialogOpens([&](QDialog *d) {
            startedWith = qobject_cast<QColorDialog *>(d)->currentColor();
            qobject_cast<QColorDialog *>(d)->setCurrentColor(QColor(0x12, 0x34, 0x56));
            d->accept();
        });
        QVERIFY(f->press(button));
        QCOMPARE(startedWith, QColor(0x55, 0xAA, 0x00));
        // The way back swaps the bytes again: red 0x12, green 0x34 and blue 0x56 become 0x563412,
        // while the JSON text puts red first and reads #123456.
        QCOMPARE(f->control<ColorButton>(button)->color(), OleColor(0x563412));
        QCOMPARE(f->model.toJson()[key].toString(), QStringLiteral("#123456"));
    }

    void cancelledColourChoiceKeepsTheColour()
    {
        // Black is picked before rejecting, so that taking the chooser's current colour regardless
        // of the outcome would show up against the initial white.
        whenDialogOpens([](QDialog *d) {
            qobject_cast<QColorDialog *>(d)->setCurrentColor(Qt::black);
            d->reject();
        });
        QVERIFY(f->press("Command5(0)"));
        QCOMPARE(f->control<ColorButton>("Command5(0)")->color(), OleColor(0xFFFFFF));
        QCOMPARE(f->model.ticketNumberColors[0], OleColor(0xFFFFFF));
    }

    // Three buttons feed three colours of the preview: Command8(0) its back colour, Command8(1)
    // its base fore colour and Command8(2) its digit fore colour.
    void previewFollowsTheCellColours()
    {
        auto *preview = f->control<M_Degit>("M_Degit1");
        whenDialogOpens([](QDialog *d) {
            qobject_cast<QColorDialog *>(d)->setCurrentColor(QColor(0, 0, 0xFF));
            d->accept();
        });
        QVERIFY(f->press("Command8(2)"));
        // Pure blue sits in the highest byte of an OleColor, hence 0xFF0000.
        QCOMPARE(preview->degitForeColor(), OleColor(0xFF0000));
        // A colour set without its chooser reaches the preview at the next
        // chooser, even a cancelled one.
        QVERIFY(f->set("Command8(0)", 0x0000FFu));
        // The preview still has its initial back colour here, although the button already holds
        // red, 0x0000FF.
        QCOMPARE(preview->backColor(), OleColor(0x808080));
        whenDialogOpens([](QDialog *d) { d->reject(); });
        QVERIFY(f->press("Command8(1)"));
        QCOMPARE(preview->backColor(), OleColor(0x0000FF));
        // The cancelled chooser belonged to this colour, so it stays as it was while the pending
        // back colour comes through.
        QCOMPARE(preview->baseForeColor(), OleColor(0x969696));
    }

    void fixedDateChoice()
    {
        QDate openedOn;
        // The calendar is looked up as a child because the dialog that opens is only its
        // container.
        whenDialogOpens([&](QDialog *d) {
            auto *calendar = d->findChild<QCalendarWidget *>();
            openedOn = calendar->selectedDate();
            calendar->setSelectedDate(QDate(2009, 2, 8));
            d->accept();
        });
        QVERIFY(f->press("chkUseSeiriPrev"));
        QVERIFY(f->press("Command7"));
        QCOMPARE(openedOn, QDate::currentDate()); // a zeroed date record
        QCOMPARE(f->control<QLabel>("Label10")->text(), QStringLiteral("2009/02/08"));
        QCOMPARE(f->model.fixedDate, QStringLiteral("2009/02/08"));

        // A different date is selected and then rejected, so the label proves that the selection
        // alone changes nothing.
        whenDialogOpens([](QDialog *d) {
            d->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2011, 12, 31));
            d->reject();
        });
        QVERIFY(f->press("Command7"));
        QCOMPARE(f->control<QLabel>("Label10")->text(), QStringLiteral("2009/02/08"));
    }

    // Choosers start where the option points, not in the working folder.
    void choosersStartAtTheCurrentSetting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("current"); // the text is set to something existing
        QTest::newRow("fare folder") << "Text2(0)"
                                     << "Command3(0)" << true;
        QTest::newRow("announcement folder, none set") << "Text2(1)"
                                                       << "Command3(1)" << false;
        QTest::newRow("step sound") << "txtSelectSound(7)"
                                    << "cmdSelectSound(7)" << true;
        QTest::newRow("sound, none set") << "txtSelectSound(8)"
                                         << "cmdSelectSound(8)" << false;
        QTest::newRow("panel picture") << "txtSelectPanel(1)"
                                       << "Command6(1)" << true;
    }
    void choosersStartAtTheCurrentSetting()
    {
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(bool, current);
        const bool folder = text.startsWith("Text2");
        // For a file option the chooser should start in the folder holding the file, so both kinds
        // are expected to start in dir_. The panel picture row uses the .wav name as well, since
        // only the path matters.
        const QString existing = folder ? dir_.path() : dir_.filePath("current.wav");
        if (!folder) {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (text.startsWith("txtSelectPanel"))
            QVERIFY(f->press("Option3(1)"));
        // An empty text stands for an option not set, and the chooser is then expected to start in
        // the home folder.
        QVERIFY(f->set(text, current ? existing : QString()));
        QString startedIn;
        QStringList selected;
        whenDialogOpens([&](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            startedIn = dialog->directory().absolutePath();
            selected = dialog->selectedFiles();
            d->reject();
        });
        QVERIFY(f->press(button));
        QCOMPARE(canonical(startedIn), canonical(current ? dir_.path() : QDir::homePath()));
        // A file chooser must also have the current file selected, not just its folder open.
        // value(0) gives an empty string for an empty list, so a missing selection fails the
        // comparison and does not read past the end.
        if (current && !folder)
            QCOMPARE(canonical(selected.value(0)), canonical(existing));
    }

    // The plug-in chooser: at the plug-in set, else at the sample plug-ins
    // that come with the program, else at home.
    void pluginChooserStart_data()
    {
        QTest::addColumn<bool>("pluginSet");
        QTest::addColumn<bool>("samples"); // the program has a sample folder
        QTest::addColumn<QString>("expected"); // "plugin", "samples" or "home"
        QTest::newRow("nothing chosen yet") << false << true << "samples";
        QTest::newRow("a plug-in chosen") << true << true << "plugin";
        QTest::newRow("no samples with the program") << false << false << "home";
    }
    // The plug-in set wins over the sample folder: in the row with both, the start is dir_, where
    // mine.4SP lies, and not sampleDir.
    void pluginChooserStart()
    {
        QFETCH(bool, pluginSet);
        QFETCH(bool, samples);
        QFETCH(QString, expected);
        QTemporaryDir sampleDir;
        const QString plugin = dir_.filePath("mine.4SP");
        {
            QFile file(plugin);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        f->dialog->setSampleFolder(samples ? sampleDir.path() : QString());
        QVERIFY(f->press("chkUseSeiriPrev"));
        QVERIFY(f->set("txtSeiriPlgDir", pluginSet ? plugin : QString()));
        QString startedIn;
        // The second handler is registered from within the first, so that it meets the message box
        // that follows and not the chooser. Without it nothing would close that box.
        whenDialogOpens([&](QDialog *d) {
            startedIn = qobject_cast<QFileDialog *>(d)->directory().absolutePath();
            d->reject();
            // Cancelling is reported as a file that is no plug-in.
            whenDialogOpens([](QDialog *box) { box->accept(); });
        });
        QVERIFY(f->press("Command1"));
        const QString want = expected == QLatin1String("plugin") ? dir_.path()
            : expected == QLatin1String("samples")               ? sampleDir.path()
                                                                 : QDir::homePath();
        QCOMPARE(canonical(startedIn), canonical(want));
    }

    // A desktop with no program for folders: the operator is told.
    void openFolderWithoutAProgram()
    {
        // Messages are now recorded and not shown, so no handler is needed. The records are
        // cleared first because the counts below start from zero.
        interaction::setHeadless(true);
        interaction::clearRecords();
        QTemporaryDir emptyPath;
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        // With an empty folder as PATH and no BROWSER, no program for opening folders can be found
        // by name.
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        qunsetenv("BROWSER");
        QVERIFY(f->set("Text2(1)", dir_.path()));
        QVERIFY(f->press("Command10(1)"));
        qputenv("PATH", path);
        // qgetenv gives an empty array for a variable that is not set, so a BROWSER that was unset
        // before stays unset.
        if (!browser.isEmpty())
            qputenv("BROWSER", browser);
        const QJsonArray messages = interaction::messages();
        QCOMPARE(messages.size(), 1);
        const QString message = messages[0].toObject()["text"].toString();
        QVERIFY2(
            message.contains(QStringLiteral("フォルダーを開くことのできるプログラムが見つかりませんでした")),
            qPrintable(message));
        QVERIFY(message.contains(dir_.path()));
        // Texts that name no folder are still not reported.
        QVERIFY(f->set("Text2(1)", dir_.filePath("missing")));
        QVERIFY(f->press("Command10(1)"));
        // The records were not cleared in between, so a count of still one means the second press
        // added no message.
        QCOMPARE(interaction::messages().size(), 1);
    }

    // A folder is handed to the desktop as a file URL, while a text naming an executable file must
    // neither be opened nor run. The recorder takes the place of the desktop's handler for file
    // URLs.
    void openFolderButtons()
    {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("file", &recorder, "openUrl");
        const QString marker = dir_.filePath("ran");
        const QString script = dir_.filePath("tool.sh");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // If the script were run it would create the marker file, which makes a run visible
        // afterwards.
        file.write(QByteArray("#!/bin/sh\ntouch '") + marker.toUtf8() + "'\n");
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));

        QVERIFY(f->set("Text2(0)", script));
        QVERIFY(f->set("Text2(1)", dir_.path()));
        QVERIFY(f->press("Command10(0)"));
        QVERIFY(recorder.urls.isEmpty());
        QVERIFY(f->press("Command10(1)"));
        QCOMPARE(recorder.urls, QList<QUrl> { QUrl::fromLocalFile(dir_.path()) });
        // The handler points at the local recorder, so it is removed before the recorder goes out
        // of scope.
        QDesktopServices::unsetUrlHandler("file");
        QVERIFY(!QFile::exists(marker));
    }
};

QTEST_MAIN(TestOptionChoosers)
#include "tst_option_choosers.moc"
