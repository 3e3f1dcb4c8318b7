/*
 * Checks that message boxes and the folder, file, colour and date choosers show Japanese text, and
 * that a message box is wide enough for its title. initTestCase loads the translations and
 * switches headless mode off, and the later tests rely on this. Each chooser blocks until it is
 * closed, so an action queued beforehand reads its texts and then rejects it.
 */
#include "reslib/ColorChooser.h"
#include "reslib/DateChooser.h"
#include "reslib/FileChooser.h"
#include "reslib/FolderChooser.h"
#include "reslib/Interaction.h"
#include "reslib/JapaneseDialogs.h"
#include "support/DialogDriver.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <array>

namespace {

// Every text a person reads in `dialog` that holds an English word: two
// lower-case Latin letters in a row (the "(&Y)" of a Japanese mnemonic and
// "OK" or "HTML" are not words).
QStringList englishTexts(QWidget *dialog)
{
    // Capitals don't match, but a capitalised word still does through the rest of it: "Open" by
    // its "pen".
    static const QRegularExpression word(QStringLiteral("[a-z]{2,}"));
    QStringList english;
    auto check = [&](const QString &text) {
        if (text.contains(word))
            english << text;
    };
    check(dialog->windowTitle());
    // isVisibleTo() leaves out parts that stay hidden even when the dialog is up, whose texts
    // nobody reads.
    for (auto *label : dialog->findChildren<QLabel *>())
        if (label->isVisibleTo(dialog))
            check(label->text());
    for (auto *button : dialog->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(dialog)) {
            check(button->text());
            check(button->toolTip());
        }
    return english;
}

} // namespace

class TestJapaneseDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString missing;
        // The text filled into `missing` becomes the failure message.
        QVERIFY2(useJapaneseDialogs(&missing), qPrintable(missing));
        interaction::setHeadless(false);
    }

    void exitPromptAnswersInJapanese()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("ミチカゼの終了確認"),
            QStringLiteral("ミチカゼを終了しますか？"), QMessageBox::Yes | QMessageBox::No);
        // Only the start is compared, as a mnemonic such as "(&Y)" may follow the word.
        QVERIFY2(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")),
            qPrintable(box.button(QMessageBox::Yes)->text()));
        QVERIFY2(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")),
            qPrintable(box.button(QMessageBox::No)->text()));
    }

    // Wide enough for the title in a bold title-bar font larger than the
    // box's own, beside the title bar's icon and buttons.
    void exitPromptShowsItsWholeTitle()
    {
        const QString title = QStringLiteral("ミチカゼの終了確認");
        QMessageBox box(QMessageBox::Question, title, QStringLiteral("ミチカゼを終了しますか？"),
            QMessageBox::Yes | QMessageBox::No);
        QFont titleFont = box.font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
        // The width of the title in the enlarged bold font, plus 72 pixels for what stands beside
        // it.
        const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 3 * 24;
        interaction::fitTitle(box);
        box.show();
        QVERIFY2(box.width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(box.width()).arg(needed)));
    }

    void choosersSpeakJapanese()
    {
        QStringList english;
        auto collect = [&english](QDialog *dialog) {
            english += englishTexts(dialog);
            // Rejecting ends the chooser's modal loop; without it the call below would never
            // return.
            dialog->reject();
        };
        // Queue first, then open: the zero timer fires inside the chooser's own event loop. Queued
        // after the call, it would come too late to close the dialog.
        whenDialogOpens(collect);
        MizoreFolderDlg(nullptr, QStringLiteral("フォルダーを選択してください"));
        whenDialogOpens(collect);
        MizoreFileDlg(nullptr, { QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp") },
            QStringLiteral("パネル画像の選択"));
        CustomColorTable custom {};
        OleColor color = 0x808080;
        whenDialogOpens(collect);
        MizoreChooseColor(nullptr, color, custom);
        DateRecord date {};
        whenDialogOpens([&](QDialog *dialog) {
            // The calendar's day names are neither labels nor buttons, so englishTexts can't find
            // them; the locale is checked in their place.
            auto *calendar = dialog->findChild<QCalendarWidget *>();
            QVERIFY(calendar);
            QCOMPARE(calendar->locale().language(), QLocale::Japanese);
            collect(dialog);
        });
        Call_dlg111(nullptr, date);
        // Checking once at the end lists the English texts of all four choosers in a single
        // failure.
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestJapaneseDialogs)
#include "tst_japanese_dialogs.moc"
