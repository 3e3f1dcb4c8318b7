/*
 * Runs the colour, file, folder and date choosers against real Qt dialogs and checks both what
 * they return and what they write back to the caller's variables. A test first hands
 * whenDialogOpens a handler, then calls the chooser; the handler inspects the open dialog, changes
 * it and accepts or rejects it, after which the call returns and the checks run. Other tests turn
 * on the shared headless flag, where a chooser has to answer without a dialog or a handler. The
 * filter builder and the operating system name are checked by plain calls.
 */
#include "reslib/ColorChooser.h"
#include "reslib/DateChooser.h"
#include "reslib/FileChooser.h"
#include "reslib/FolderChooser.h"
#include "reslib/Interaction.h"
#include "reslib/OsInfo.h"
#include "support/DialogDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
QString fixture(const char *name)
{
    // Adjacent string literals are joined inside the macro, so MICHIKAZE_FIXTURES has to expand to
    // a string literal, not to a variable.
    return QStringLiteral(MICHIKAZE_FIXTURES "/options/") + QLatin1String(name);
}
} // namespace

class TestReslibDialogs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after each test function and each data row, so a test
    // that turns headless mode on can't leave it on for the next one.
    void init() { interaction::setHeadless(false); }
    void cleanup() { interaction::setHeadless(false); }

    void colorChosen()
    {
        CustomColorTable table {};
        // Gives each entry a value of its own, so a shifted or swapped entry shows: entry 4
        // becomes 0x050A0F. The largest byte is 3 * 17 = 51, so no byte carries into its
        // neighbour.
        for (int i = 0; i < settings::kCustomColorCount; ++i)
            table[i] = OleColor(0x010203 * (i + 1));
        OleColor color = 0x0000FF;
        QList<QColor> shown;
        QColor startedWith;
        // Registered before the chooser is called, because that call returns only once the dialog
        // has been closed. The locals are captured by reference and checked afterwards.
        whenDialogOpens([&](QDialog *d) {
            auto *dialog = qobject_cast<QColorDialog *>(d);
            QVERIFY(dialog);
            startedWith = dialog->currentColor();
            // Custom colours are static in QColorDialog, shared by its instances, so reading them
            // here, before slot 3 is changed, shows what the chooser copied in from the table.
            for (int i = 0; i < kDialogCustomColors; ++i)
                shown << QColorDialog::customColor(i);
            QColorDialog::setCustomColor(3, QColor(0x12, 0x34, 0x56)); // the operator adds a colour
            dialog->setCurrentColor(QColor(0x10, 0x20, 0x30));
            d->accept();
        });
        QCOMPARE(MizoreChooseColor(nullptr, color, table), 1);
        // An OleColor keeps red in its lowest byte, so 0x0000FF has to open the dialog on pure
        // red. In the other direction QColor(0x10, 0x20, 0x30) has to come back as 0x302010.
        QCOMPARE(startedWith, QColor(0xFF, 0, 0));
        QCOMPARE(color, OleColor(0x302010));
        for (int i = 0; i < kDialogCustomColors; ++i)
            if (i != 3)
                QCOMPARE(olecolor::fromQColor(shown[i]), OleColor(0x010203 * (i + 1)));
        QCOMPARE(table[3], OleColor(0x563412));
        QCOMPARE(table[4], OleColor(0x010203 * 5));
        QCOMPARE(table[16], OleColor(0x010203 * 17)); // the last entry is kept as it was
    }

    void colorCancelled()
    {
        CustomColorTable table {};
        OleColor color = 0x00FF00;
        whenDialogOpens([](QDialog *d) {
            QColorDialog::setCustomColor(0, QColor(1, 2, 3));
            // Black is picked before the reject, so an unchanged colour afterwards proves that
            // cancelling drops the dialog's current colour. The custom slot set above takes the
            // other path and is copied back even so.
            qobject_cast<QColorDialog *>(d)->setCurrentColor(Qt::black);
            d->reject();
        });
        QCOMPARE(MizoreChooseColor(nullptr, color, table), 0);
        QCOMPARE(color, OleColor(0x00FF00));
        QCOMPARE(table[0], OleColor(0x030201)); // an added colour stays in the table
    }

    void colorHeadlessTakesTheStartingColour()
    {
        // No handler is registered: the call has to return 1, as if accepted, and leave the colour
        // as it was.
        interaction::setHeadless(true);
        CustomColorTable table {};
        OleColor color = 0x123456;
        QCOMPARE(MizoreChooseColor(nullptr, color, table), 1);
        QCOMPARE(color, OleColor(0x123456));
    }

    // Pairs alternate description and pattern. A pattern is appended in parentheses when the
    // description doesn't name it, since QFileDialog takes its patterns from there: "サウンド" with
    // "*.wav" gives "サウンド (*.wav)". A last description with no pattern gives no filter.
    void fileFilters_data()
    {
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("descriptions name their patterns") << QStringList { "ビットマップ(*.bmp)", "*.bmp",
            "GIF画像(*.gif)", "*.gif" } << QStringList { "ビットマップ(*.bmp)", "GIF画像(*.gif)" };
        QTest::newRow("description without pattern")
            << QStringList { "サウンド", "*.wav" } << QStringList { "サウンド (*.wav)" };
        QTest::newRow("unpaired description dropped")
            << QStringList { "Waveサウンド(*.wav)", "*.wav", "odd" } << QStringList { "Waveサウンド(*.wav)" };
    }
    void fileFilters()
    {
        QFETCH(QStringList, pairs);
        QFETCH(QStringList, filters);
        QCOMPARE(fileChooserFilters(pairs), filters);
    }

    void fileChosen()
    {
        const QString path = fixture("panel_red.bmp");
        QString title;
        QStringList filters;
        whenDialogOpens([&](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->selectFile(path);
            d->accept();
        });
        const QString chosen = MizoreFileDlg(
            nullptr, { "ビットマップ(*.bmp)", "*.bmp", "JPEG画像(*.jpg)", "*.jpg" }, "パネル画像の選択");
        // Canonical paths are compared because the same file can be spelled in several ways, for
        // example through a symbolic link or a relative step in the fixture folder.
        QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        QCOMPARE(title, QString::fromUtf8("パネル画像の選択"));
        QCOMPARE(filters, QStringList({ "ビットマップ(*.bmp)", "JPEG画像(*.jpg)" }));
    }

    void fileCancelled()
    {
        whenDialogOpens([](QDialog *d) {
            // A file is selected before the reject, so the empty result shows that cancelling
            // discards a selection already made.
            qobject_cast<QFileDialog *>(d)->selectFile(fixture("panel_red.bmp"));
            d->reject();
        });
        QCOMPARE(MizoreFileDlg(nullptr, { "a", "*.bmp" }, "t"), QString());
    }

    void fileHeadlessChoosesNothing()
    {
        interaction::setHeadless(true);
        QCOMPARE(MizoreFileDlg(nullptr, { "a", "*.bmp" }, "t"), QString());
    }

    void folderChosen()
    {
        QTemporaryDir dir;
        QString title;
        whenDialogOpens([&](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            // Nothing is selected inside the directory, so accepting has to yield the directory
            // itself.
            dialog->setDirectory(dir.path());
            d->accept();
        });
        const QString chosen = MizoreFolderDlg(nullptr, "フォルダーを選択してください");
        QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
        QCOMPARE(title, QString::fromUtf8("フォルダーを選択してください"));
    }

    void folderCancelled()
    {
        whenDialogOpens([](QDialog *d) { d->reject(); });
        QCOMPARE(MizoreFolderDlg(nullptr, "p"), QString());
    }

    void dateChooserOpensOn_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("shown");
        // A record that doesn't form a valid date, such as one of zeros or 30 February, has to
        // open the calendar on the current day; a valid one opens on its own date.
        QTest::newRow("zeroed record: today") << 0 << 0 << 0 << QDate::currentDate();
        QTest::newRow("given date") << 2009 << 2 << 8 << QDate(2009, 2, 8);
        QTest::newRow("impossible date: today") << 2009 << 2 << 30 << QDate::currentDate();
    }
    void dateChooserOpensOn()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, shown);
        DateRecord record;
        record.year = qint16(year);
        record.month = qint16(month);
        record.day = qint16(day);
        QDate opened;
        whenDialogOpens([&](QDialog *d) {
            auto *calendar = d->findChild<QCalendarWidget *>();
            QVERIFY(calendar);
            opened = calendar->selectedDate();
            // Rejecting after the read leaves the return value 0 and lets the checks below see
            // whether the record was written to.
            d->reject();
        });
        QCOMPARE(Call_dlg111(nullptr, record), 0);
        QCOMPARE(opened, shown);
        QCOMPARE(int(record.year), year); // a cancelled chooser leaves the record alone
        QCOMPARE(int(record.day), day);
    }

    void dateChosen()
    {
        DateRecord record;
        // Set beforehand to show that accepting replaces the date fields but not the time of day.
        record.hour = 7;
        whenDialogOpens([](QDialog *d) {
            d->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2009, 2, 8));
            d->accept();
        });
        QCOMPARE(Call_dlg111(nullptr, record), 1);
        QCOMPARE(int(record.year), 2009);
        QCOMPARE(int(record.month), 2);
        QCOMPARE(int(record.day), 8);
        // The record counts weekdays from Sunday as 0, whereas QDate::dayOfWeek() gives 7 for a
        // Sunday, so the value can't be copied over unchanged.
        QCOMPARE(int(record.dayOfWeek), 0); // a Sunday
        QCOMPARE(int(record.hour), 7);
    }

    void dateHeadlessTakesToday()
    {
        interaction::setHeadless(true);
        DateRecord record;
        QCOMPARE(Call_dlg111(nullptr, record), 1);
        QCOMPARE(record.date(), QDate::currentDate());
    }

    void osInfoNamesTheRunningSystem()
    {
        const QString name = GetOsInfo();
        QVERIFY(!name.isEmpty());
        QVERIFY(name != QStringLiteral("Windows Vista"));
        // The expected name depends on the machine running the test, so it is compared with what
        // Qt reports there: the product name, or the kernel type instead.
        QVERIFY(name == QSysInfo::prettyProductName() || name == QSysInfo::kernelType());
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below it because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestReslibDialogs)
#include "tst_reslib_dialogs.moc"
