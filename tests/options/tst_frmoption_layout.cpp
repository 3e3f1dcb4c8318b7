/*
 * Pins down the options dialog as the user meets it: its captions, places, frames, lists and page
 * switching. Controls are looked up by object name, with the index as part of the name, as in
 * "Option3(7)", so a renamed control fails here. The tables cover what is fixed when the dialog is
 * built, and the later tests press buttons and set values through the fixture. Nearly all of it
 * runs with the dialog hidden, which is why visibility is read through isHidden().
 */
#include "OptionsFixture.h"
#include "controls/degit/M_Degit.h"
#include "options/ColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {
// Button, group box and label keep their caption under different names, so the widget's class
// decides which one is read. Check boxes and option buttons are covered by the button case. The
// fallback is a visible text and not an empty one, because an empty caption is a valid result:
// Frame3 is expected to have one.
QString captionOf(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QStringLiteral("<no caption>");
}
} // namespace

class TestFrmOptionLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<OptionsFixture> f;

private slots:
    void init()
    {
        interaction::setHeadless(true);
        // The dialog remembers its page and its values, so each test gets a new one; otherwise the
        // result would depend on which test ran before.
        f = std::make_unique<OptionsFixture>();
    }
    void cleanup() { f.reset(); }

    void window()
    {
        frmOption &d = *f->dialog;
        QCOMPARE(d.objectName(), QStringLiteral("frmOption"));
        QCOMPARE(d.windowTitle(), QString::fromUtf8("オプション"));
        // The title bar may offer no button or menu that closes or resizes the window, which
        // leaves OK as the way out.
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(d.size(), QSize(638, 374));
        QVERIFY(d.isHidden()); // created hidden
    }

    void noWayOutButOk()
    {
        // Escape normally rejects a dialog, and close() returns false when the window refuses to
        // close, so both ordinary ways out are tried and the dialog must still be visible after
        // each. Command4, the OK button, then has to hide it. The wait comes first because showing
        // a window is asynchronous, and the key should reach a window that is really up.
        frmOption &d = *f->dialog;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QVERIFY(!d.close());
        QVERIFY(d.isVisible());
        QVERIFY(f->press("Command4"));
        QVERIFY(!d.isVisible());
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Option1(0)") << "Option1(0)" << QString::fromUtf8("運賃データと\u3000放送用データ");
        QTest::newRow("Option1(1)") << "Option1(1)"
                                    << "パネルと整理券番号表示";
        QTest::newRow("Option1(2)") << "Option1(2)"
                                    << "デジタル部品と情報用数字";
        QTest::newRow("Option1(3)") << "Option1(3)"
                                    << "停名の設定";
        QTest::newRow("Option1(4)") << "Option1(4)"
                                    << "サウンド";
        QTest::newRow("Option1(5)") << "Option1(5)"
                                    << QString::fromUtf8("\u3000\u3000整理券\u3000\u3000\u3000プレビュー");
        QTest::newRow("Command4") << "Command4"
                                  << "OK";
        QTest::newRow("Frame1(0)") << "Frame1(0)"
                                   << "運賃データと放送用データ";
        QTest::newRow("Frame1(1)") << "Frame1(1)"
                                   << "パネルと整理券番号表示";
        QTest::newRow("Frame1(2)") << "Frame1(2)"
                                   << "デジタル部品と情報用数字";
        QTest::newRow("Frame1(3)") << "Frame1(3)"
                                   << "停名の設定";
        QTest::newRow("Frame1(4)") << "Frame1(4)"
                                   << "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）";
        QTest::newRow("Frame1(5)") << "Frame1(5)"
                                   << "整理券プレビュー";
        QTest::newRow("Label3(0)") << "Label3(0)"
                                   << "運賃データ(*.hy3)のあるフォルダー：";
        QTest::newRow("Label3(1)") << "Label3(1)"
                                   << "放送用データ(*****Tp.csv)のあるフォルダー：";
        QTest::newRow("Command10(0)") << "Command10(0)"
                                      << "上記運賃データの場所をエクスプローラで開く";
        QTest::newRow("Command10(1)") << "Command10(1)"
                                      << "上記放送用データの場所をエクスプローラで開く";
        QTest::newRow("Command3(1)") << "Command3(1)"
                                     << "...";
        QTest::newRow("Check1") << "Check1"
                                << "整理券番号自動表示機能を使用";
        // The empty caption is checked on purpose: this frame shows no title and serves to group
        // its controls, so that they can be disabled together.
        QTest::newRow("Frame3") << "Frame3"
                                << "";
        QTest::newRow("Label15")
            << "Label15"
            << "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。";
        QTest::newRow("Label4(1)") << "Label4(1)"
                                   << "整理券番号のバックライトカラー(文字色)";
        QTest::newRow("Label4(2)") << "Label4(2)"
                                   << "OFF：";
        QTest::newRow("Label4(3)") << "Label4(3)"
                                   << "ON1：";
        QTest::newRow("Label4(4)") << "Label4(4)"
                                   << "ON2：";
        QTest::newRow("Label4(5)") << "Label4(5)"
                                   << "整理券番号表示設定";
        QTest::newRow("Check2") << "Check2"
                                << "数字が1桁の番号は頭に0を付け足す";
        QTest::newRow("Frame4") << "Frame4"
                                << "本体パネル";
        QTest::newRow("Option3(0)") << "Option3(0)"
                                    << "内蔵しているパネルを自動で割り当てる";
        QTest::newRow("Option3(1)") << "Option3(1)"
                                    << "個別に設定する";
        QTest::newRow("Frame6(0)") << "Frame6(0)"
                                   << "バックライトOFF時の画像：";
        QTest::newRow("Frame6(1)") << "Frame6(1)"
                                   << "ON1の画像：";
        QTest::newRow("Frame6(2)") << "Frame6(2)"
                                   << "ON2の画像：";
        // The index does not follow the order of the frames: Option3(7) lies in Frame6(0), while
        // Option3(2) lies in Frame6(1). The buttons for the built-in picture are therefore listed
        // one by one, and those for the user's picture in the next loop.
        for (int i : { 7, 3, 4 })
            QTest::newRow(qPrintable(QString("Option3(%1)").arg(i)))
                << QString("Option3(%1)").arg(i) << "内蔵";
        for (int i : { 6, 2, 5 })
            QTest::newRow(qPrintable(QString("Option3(%1)").arg(i)))
                << QString("Option3(%1)").arg(i) << "ユーザーパネル";
        QTest::newRow("Label5(1)")
            << "Label5(1)"
            << "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ"
               "出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部"
               "分はグレーになりますのでご注意ください。";
        QTest::newRow("Frame5(0)")
            << "Frame5(0)"
            << "デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）";
        QTest::newRow("Label6(1)") << "Label6(1)"
                                   << "未発光時の文字色：";
        QTest::newRow("Label6(2)") << "Label6(2)"
                                   << "発光時の文字色：";
        QTest::newRow("Label6(3)") << "Label6(3)"
                                   << "プレビュー";
        QTest::newRow("Frame5(1)") << "Frame5(1)"
                                   << "情報用数字の設定";
        QTest::newRow("Check3(4)") << "Check3(4)"
                                   << "0から数える";
        QTest::newRow("Label7")
            << "Label7"
            << "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。ま"
               "た、これら情報用数字は運賃の表示よりも優先されます。";
        QTest::newRow("Label8(0)") << "Label8(0)"
                                   << "背景色：";
        QTest::newRow("Label8(1)") << "Label8(1)"
                                   << "文字色：";
        QTest::newRow("Label9") << "Label9"
                                << "フォントオプション：";
        QTest::newRow("Check4") << "Check4"
                                << "太字（表示の不具合はサポート対象外）";
        QTest::newRow("Label1(0)") << "Label1(0)"
                                   << "系統設定時のサウンド：";
        QTest::newRow("Label1(1)") << "Label1(1)"
                                   << "リセット時のサウンド：";
        QTest::newRow("Option5(1)") << "Option5(1)"
                                    << "送り・戻し時のサウンド...";
        QTest::newRow("Option5(0)") << "Option5(0)"
                                    << "放送前のサウンド...";
        QTest::newRow("Frame2(1)") << "Frame2(1)"
                                   << "送り・戻し時のサウンド";
        QTest::newRow("Frame8") << "Frame8"
                                << "再生方法";
        QTest::newRow("Option6(0)") << "Option6(0)"
                                    << "同期再生(サウンドが完全に再生された後で運賃切り替え)";
        QTest::newRow("Option6(1)") << "Option6(1)"
                                    << "非同期再生(サウンドを再生しながら運賃切り替え)";
        QTest::newRow("Option2(0)") << "Option2(0)"
                                    << "常に右記のサウンドを鳴らす";
        QTest::newRow("Option2(1)")
            << "Option2(1)"
            << "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定"
               "した列のデータの内容が1～3以外の場合はサウンドは鳴りません）";
        QTest::newRow("Label1(3)") << "Label1(3)"
                                   << "「1」の場合";
        QTest::newRow("Label1(4)") << "Label1(4)"
                                   << "「2」の場合";
        QTest::newRow("Label1(5)") << "Label1(5)"
                                   << "「3」の場合";
        QTest::newRow("Frame2(0)")
            << "Frame2(0)"
            << "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。";
        QTest::newRow("Frame9") << "Frame9"
                                << "再生方法";
        QTest::newRow("Option7(0)") << "Option7(0)"
                                    << "同期再生(サウンドが完全に再生された後で放送開始)";
        QTest::newRow("Option7(1)") << "Option7(1)"
                                    << "非同期再生(サウンドを再生しながら放送開始)";
        QTest::newRow("Option2(2)") << "Option2(2)"
                                    << "常に右記のサウンドを鳴らす";
        QTest::newRow("Option2(3)")
            << "Option2(3)"
            << "放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの"
               "内容が1～3以外の場合はサウンドは鳴りません）";
        QTest::newRow("Label1(9)") << "Label1(9)"
                                   << "「1」の場合";
        QTest::newRow("Label1(10)") << "Label1(10)"
                                    << "「2」の場合";
        QTest::newRow("Label1(11)") << "Label1(11)"
                                    << "「3」の場合";
        QTest::newRow("Label1(7)")
            << "Label1(7)"
            << "「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじ"
               "めご了承ください。";
        QTest::newRow("chkUseSeiriPrev") << "chkUseSeiriPrev"
                                         << "整理券プレビュー機能を使用する";
        QTest::newRow("Frame10") << "Frame10"
                                 << "整理券プラグイン設定";
        QTest::newRow("Label2")
            << "Label2"
            << "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：";
        QTest::newRow("Label11") << "Label11"
                                 << "上記プラグインのプロパティ：";
        QTest::newRow("Label13") << "Label13"
                                 << "上記プラグインの特記事項：";
        QTest::newRow("Frame7") << "Frame7"
                                << "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）";
        QTest::newRow("Option4(0)") << "Option4(0)"
                                    << "システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）";
        QTest::newRow("Option4(1)") << "Option4(1)"
                                    << "システムの日付を使用（系統設定した時点の日付を保持）";
        QTest::newRow("Label14")
            << "Label14"
            << "系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日"
               "付変更を行いません。";
        QTest::newRow("Option4(2)") << "Option4(2)"
                                    << "右記の日付に固定";
        QTest::newRow("Command7") << "Command7"
                                  << "日付選択...";
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QWidget *w = f->control(name);
        // Without this check a control that does not exist would go on to captionOf, which gives
        // "<no caption>" for null, and the report would speak of a wrong caption instead of a
        // missing control.
        QVERIFY(w);
        QCOMPARE(captionOf(w), caption);
    }

    void everyIndexedControlExists()
    {
        QStringList names;
        // The list of indexes skips 2, because the numbering of the sounds has a gap there. A loop
        // from 0 to 10 would look for controls that do not exist.
        for (int i : { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10 })
            names << QString("txtSelectSound(%1)").arg(i) << QString("cmdSelectSound(%1)").arg(i);
        for (int i = 0; i < 3; ++i)
            names << QString("txtSelectPanel(%1)").arg(i) << QString("Command6(%1)").arg(i)
                  << QString("Command5(%1)").arg(i) << QString("Command8(%1)").arg(i);
        for (int i = 0; i < 5; ++i)
            names << QString("Check3(%1)").arg(i) << QString("Combo4(%1)").arg(i);
        names << "Text2(0)"
              << "Text2(1)"
              << "Command3(0)"
              << "Command9(0)"
              << "Command9(1)"
              << "Combo1"
              << "Combo2"
              << "Combo3"
              << "Label12"
              << "M_Degit1"
              << "txtSeiriPlgDir"
              << "Command1"
              << "Command11"
              << "List1"
              << "txtPlginComment"
              << "Label10"
              << "Label1(2)";
        // The name is the failure text, since the loop would otherwise not tell which control was
        // missing. The test ends at the first one not found.
        for (const QString &name : names)
            QVERIFY2(f->control(name), qPrintable(name));
        // There is no sound 2.
        QVERIFY(!f->dialog->findChild<QWidget *>("txtSelectSound(2)"));
        // Both lookups go to findChild directly, because the fixture's control() logs a warning
        // when it finds nothing, and here nothing is the right result.
        QVERIFY(!f->dialog->findChild<QWidget *>("cmdSelectSound(2)"));
    }

    // A geometry is relative to the direct parent, not to the dialog, and so some row names say
    // which frame the control lies in. Moving a control to another frame would change its numbers
    // even if it stayed at the same spot on the screen. The values are x, y, width and height in
    // pixels.
    void places_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("Option1(0)") << "Option1(0)" << QRect(6, 3, 83, 55);
        QTest::newRow("Option1(5)") << "Option1(5)" << QRect(6, 284, 83, 55);
        QTest::newRow("Frame1(4)") << "Frame1(4)" << QRect(97, 5, 533, 333);
        QTest::newRow("Command4") << "Command4" << QRect(533, 343, 92, 25);
        QTest::newRow("Text2(0) in its page") << "Text2(0)" << QRect(31, 53, 443, 21);
        QTest::newRow("Command5(2) in Frame3") << "Command5(2)" << QRect(150, 97, 64, 18);
        QTest::newRow("txtSelectPanel(1) in Frame6(1)") << "txtSelectPanel(1)" << QRect(7, 34, 217, 19);
        QTest::newRow("M_Degit1 in Frame5(0)") << "M_Degit1" << QRect(453, 26, 52, 20);
        QTest::newRow("Combo4(4) in Frame5(1)") << "Combo4(4)" << QRect(94, 125, 55, 20);
        QTest::newRow("Option6(1) in Frame8") << "Option6(1)" << QRect(271, 14, 208, 26);
        QTest::newRow("Label10 in Frame7") << "Label10" << QRect(149, 84, 89, 19);
    }
    void places()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        QCOMPARE(f->control(name)->geometry(), pixels);
    }

    void frames()
    {
        // Controls of a frame are its children, so disabling a frame
        // disables them and option buttons group by frame.
        const QList<QPair<QString, QString>> membership = {
            { "Label15", "Frame3" },
            { "Command5(0)", "Frame3" },
            { "Combo2", "Frame3" },
            { "Check2", "Frame3" },
            { "Option3(0)", "Frame4" },
            { "Frame6(2)", "Frame4" },
            { "Option3(7)", "Frame6(0)" },
            { "Option3(2)", "Frame6(1)" },
            { "Command6(2)", "Frame6(2)" },
            { "M_Degit1", "Frame5(0)" },
            { "Combo4(3)", "Frame5(1)" },
            { "Frame8", "Frame2(1)" },
            { "Option6(0)", "Frame8" },
            { "Option2(1)", "Frame2(1)" },
            { "Option7(1)", "Frame9" },
            { "Option2(3)", "Frame2(0)" },
            { "txtSeiriPlgDir", "Frame10" },
            { "Command7", "Frame7" },
            { "Check1", "Frame1(1)" },
            { "Option5(0)", "Frame1(4)" },
        };
        // parentWidget() gives the direct parent, so a nested control is listed under its
        // innermost frame: Option6(0) belongs to Frame8, and Frame8 has a row of its own that puts
        // it in Frame2(1).
        for (const auto &[child, parent] : membership)
            QVERIFY2(f->control(child)->parentWidget()->objectName() == parent, qPrintable(child));
    }

    void lists()
    {
        // The items are compared by index as well as by text, so a changed order fails even when
        // all the texts are still there. The same goes for the fonts in Combo3.
        auto *combo2 = f->control<QComboBox>("Combo2");
        const QStringList styles = {
            "1,2,3... 24 （既定の表示）",
            "0,1,2... 23",
            "「なし」、1,2... 23",
            "「なし」、2,3... 24",
            "「無券」、1,2... 23",
            "「無券」、2,3... 24",
            "「券なし」、1,2... 23",
            "「券なし」、2,3... 24",
            "「券無し」、1,2... 23",
            "「券無し」、2,3... 24",
            "(無地)、1,2... 23",
            "(無地)、2,3... 24",
        };
        QCOMPARE(combo2->count(), 12);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(combo2->itemText(i), styles[i]);

        auto *combo3 = f->control<QComboBox>("Combo3");
        const QStringList fonts = { "ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝",
            "漢字は明朝、それ以外はゴシック", "英数字はゴシック、それ以外は明朝" };
        QCOMPARE(combo3->count(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(combo3->itemText(i), fonts[i]);

        // The texts count from 1 and the indexes from 0: index 9 reads "10", and the last index of
        // a list of 150 is 149 and reads "150". Checking the first, the tenth and the last item
        // catches a list that starts at 0 or is one item short. Each list must also start on its
        // first item, not on an empty selection.
        for (const auto &[name, count] :
            QList<QPair<QString, int>> { { "Combo4(0)", 24 }, { "Combo4(1)", 24 }, { "Combo4(2)", 24 },
                { "Combo4(3)", 24 }, { "Combo4(4)", 150 }, { "Combo1", 150 } }) {
            auto *list = f->control<QComboBox>(name);
            QCOMPARE(list->count(), count);
            QCOMPARE(list->itemText(0), QStringLiteral("1"));
            QCOMPARE(list->itemText(9), QStringLiteral("10"));
            QCOMPARE(list->itemText(count - 1), QString::number(count));
            QCOMPARE(list->currentIndex(), 0);
        }
    }

    // Each caption is a single string with gaps of blanks, and the lists lie over those gaps.
    // There is always one more piece of text than there are lists. The lists are named in reading
    // order, not by index: for Check3(3) the column list Combo4(4) comes before the cell list
    // Combo4(3).
    void infoDigitCaptionsReadAroundTheirLists_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("lists");
        QTest::newRow("Check3(0)") << "Check3(0)"
                                   << QStringList { "停留所の順番（区間・個数）を、", "コマ目に表示する。" }
                                   << QStringList { "Combo4(0)" };
        QTest::newRow("Check3(1)") << "Check3(1)" << QStringList { "整理券番号を、", "コマ目に表示する。" }
                                   << QStringList { "Combo4(1)" };
        QTest::newRow("Check3(2)") << "Check3(2)" << QStringList { "系統番号を、", "コマ目に表示する。" }
                                   << QStringList { "Combo4(2)" };
        QTest::newRow("Check3(3)") << "Check3(3)"
                                   << QStringList { "データの", "列目の値を、", "コマ目に表示する。" }
                                   << QStringList { "Combo4(4)", "Combo4(3)" };
    }
    void infoDigitCaptionsReadAroundTheirLists()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, words);
        QFETCH(QStringList, lists);
        auto *box = f->control<QCheckBox>(check);
        const QString caption = box->text();
        // Only the words show; blanks lie where the lists do.
        QStringList pieces
            = caption.split(QRegularExpression(QString::fromUtf8("[ \u3000]+")), Qt::SkipEmptyParts);
        // The split takes ordinary and full-width spaces alike, so the test does not fix how many
        // blanks of which kind make up a gap. It checks only the words; whether the gaps are wide
        // enough is measured below.
        QCOMPARE(pieces, words);
        const QFontMetrics metrics(box->font());
        // The caption starts after the box and the space beside it. Both widths come from the
        // style in use, because they differ from one style to another.
        const int textStart = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box)
            + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        int from = 0;
        for (int i = 0; i < lists.size(); ++i) {
            // Each search begins where the last one stopped, so a piece of text that also occurs
            // earlier in the caption is not found twice. The result, next, is where the words
            // after this list begin.
            const int wordsEnd = caption.indexOf(words[i], from) + words[i].size();
            const int next = caption.indexOf(words[i + 1], wordsEnd);
            QWidget *list = f->control(lists[i]);
            // The list's right edge is turned into a distance from the start of the caption, so
            // that it can be compared with a text width. This holds because list and check box
            // share a parent. QRect::right() is x + width - 1: Combo4(4), at x 94 and 55 wide,
            // ends at 148.
            const int listRight = list->geometry().right() - box->geometry().left() - textStart;
            // The width is that of everything before the next words, blanks included. If it were
            // less than the list's right edge, the list would cover the beginning of those words.
            // A change of font can bring this about without any change to the caption.
            QVERIFY2(metrics.horizontalAdvance(caption.left(next)) >= listRight, qPrintable(lists[i]));
            from = next;
        }
    }

    // The cell shows a sample value in the colours it starts with. Red is in the low byte of a
    // colour, so 0x72D2F8 is red F8, green D2, blue 72, a light orange, while the other two are
    // greys and read the same either way.
    void previewCell()
    {
        auto *cell = f->control<M_Degit>("M_Degit1");
        QCOMPARE(cell->value().toText(), QStringLiteral("123"));
        QCOMPARE(cell->degitSize(), 0);
        QVERIFY(!cell->userSet());
        QCOMPARE(cell->backColor(), OleColor(0x808080));
        QCOMPARE(cell->baseForeColor(), OleColor(0x969696));
        QCOMPARE(cell->degitForeColor(), OleColor(0x72D2F8));
    }

    // The dialog is not shown here, and a child of a hidden window is never visible, so
    // isVisible() would be false for all pages. isHidden() tells whether the page itself was
    // hidden, which is what switching changes.
    void startsOnTheFirstPage()
    {
        QVERIFY(f->control<QAbstractButton>("Option1(0)")->isChecked());
        QVERIFY(!f->control("Frame1(0)")->isHidden());
        for (int i = 1; i < 6; ++i)
            QVERIFY(f->control(QString("Frame1(%1)").arg(i))->isHidden());
        // The sound page has two groups of its own, and it starts with the one of index 1, not 0:
        // Option5(1) is selected and Frame2(1) is shown.
        QVERIFY(f->control<QAbstractButton>("Option5(1)")->isChecked());
        QVERIFY(!f->control("Frame2(1)")->isHidden());
        QVERIFY(f->control("Frame2(0)")->isHidden());
    }

    void pageButtonsSwitchPages_data()
    {
        QTest::addColumn<int>("page");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void pageButtonsSwitchPages()
    {
        QFETCH(int, page);
        // Adding 3 modulo 6 always gives a different page: 0 gives 3 and 5 gives 2. Pressing that
        // one first makes the second press a real change, even for page 0, which is selected from
        // the start.
        const int other = (page + 3) % 6;
        QVERIFY(f->press(QString("Option1(%1)").arg(other)));
        QVERIFY(f->press(QString("Option1(%1)").arg(page)));
        for (int i = 0; i < 6; ++i) {
            // Every page is checked on every run, so the old page has to be hidden and its button
            // released, not just the new one shown.
            QCOMPARE(f->control(QString("Frame1(%1)").arg(i))->isHidden(), i != page);
            QCOMPARE(f->control<QAbstractButton>(QString("Option1(%1)").arg(i))->isChecked(), i == page);
        }
        // The chosen page lies on top of the others.
        const QObjectList children = f->dialog->children();
        int lastPage = -1;
        // Qt keeps sibling widgets in stacking order in children(), with the topmost last, and
        // raising a widget moves it to the end. The last page met in this loop is therefore the
        // one on top. The prefix "Frame1(" is 7 characters long, so the page digit is at position
        // 7; with the bracket in it, the prefix does not match Frame10.
        for (QObject *child : children)
            if (child->objectName().startsWith("Frame1("))
                lastPage = child->objectName().mid(7, 1).toInt();
        QCOMPARE(lastPage, page);
    }

    // The button and the group with the same index belong together, so Option5(0) shows Frame2(0)
    // and hides Frame2(1). The sound file is entered before the first switch and read after the
    // way back, so a switch that rebuilt or cleared a group would lose it.
    void soundGroupsSwitch()
    {
        QVERIFY(f->set("txtSelectSound(8)", "/s/one.wav"));
        QVERIFY(f->press("Option5(0)"));
        QVERIFY(!f->control("Frame2(0)")->isHidden());
        QVERIFY(f->control("Frame2(1)")->isHidden());
        QVERIFY(f->control<QAbstractButton>("Option5(0)")->isChecked());
        QVERIFY(!f->control<QAbstractButton>("Option5(1)")->isChecked());
        QVERIFY(f->press("Option5(1)"));
        QVERIFY(!f->control("Frame2(1)")->isHidden());
        QVERIFY(f->control("Frame2(0)")->isHidden());
        // The group behind kept its value.
        QCOMPARE(f->control<QLineEdit>("txtSelectSound(8)")->text(), QStringLiteral("/s/one.wav"));
    }

    void reopensOnTheLastPage()
    {
        // The page and the sound group are chosen while the dialog is still hidden, and opening it
        // must not put them back to the first page. The group button is set although its page was
        // only just chosen.
        QVERIFY(f->set("Option1(4)", true));
        QVERIFY(f->set("Option5(0)", true));
        // The refusal is reported by the return value, and the button stays selected, as the shown
        // Frame2(0) confirms at the end. Within a group, selecting another button is what clears
        // this one.
        QVERIFY(!f->set("Option5(0)", false)); // an option button is not cleared on its own
        // The call returns without OK being pressed, so the checks below look at the dialog as it
        // was opened.
        f->dialog->showModal({});
        QVERIFY(f->control<QAbstractButton>("Option1(4)")->isChecked());
        QVERIFY(!f->control("Frame1(4)")->isHidden());
        QVERIFY(!f->control("Frame2(0)")->isHidden());
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates before the first test runs.
QTEST_MAIN(TestFrmOptionLayout)
#include "tst_frmoption_layout.moc"
