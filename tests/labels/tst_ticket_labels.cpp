/*
 * Checks that a chosen ticket-number style reaches the real labels of the panel window: text,
 * font, colour and visibility. Every test gets a fresh panel in headless mode with the message
 * record emptied, so a report found at the end comes from that test. Most tests build
 * TicketNumberLabels on the panel; one hands it a lookup function instead, to leave a label out.
 * The last test reads the same labels back through their JSON state.
 */
#include "panel/Form1.h"
#include "panel/TicketNumberLabels.h"
#include "reslib/Interaction.h"

#include <QFontInfo>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <memory>

// The ticket-number labels of the panel window as the options set them.
class TestTicketLabels : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> panel;

    // Starts at label 1, so index 0 of the list is label 1; label 0 is left out.
    QStringList texts() const
    {
        QStringList t;
        for (int k = 1; k <= 24; ++k)
            t << panel->lblSeiriNum(k)->text();
        return t;
    }

private slots:
    // Runs before every test, as cleanup() does after it. Without clearRecords() a message from an
    // earlier test would fail the checks for an empty or single-entry record.
    void init()
    {
        interaction::setHeadless(true);
        interaction::clearRecords();
        panel = std::make_unique<Form1>();
    }
    void cleanup() { panel.reset(); }

    void laysOutTheStyleOnThePanel()
    {
        TicketNumberLabels labels(*panel);
        // Style 5 with the flag: the word on label 1, then ０２ on label 2, up to ２４.
        labels.SeirikenNumSet(5, 1);
        QCOMPARE(texts().mid(0, 3), QStringList({ "無 券", "０２", "０３" }));
        QCOMPARE(texts().last(), QStringLiteral("２４"));
        QLabel *first = panel->lblSeiriNum(1);
        QCOMPARE(first->font().pointSizeF(), 10.0);
        QVERIFY(first->font().bold()); // bold as designed
        QCOMPARE(QFontInfo(first->font()).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(panel->lblSeiriNum(2)->font().pointSizeF(), 11.25); // the others keep their design size

        // Going back to a number style on the same labels must undo the word's smaller size, and
        // the bold must outlast both changes.
        labels.SeirikenNumSet(0, 0);
        QCOMPARE(first->text(), QStringLiteral("１"));
        QCOMPARE(first->font().pointSizeF(), 11.0);
        QVERIFY(first->font().bold());
        QVERIFY(interaction::messages().isEmpty());
    }

    void leavesVisibilityAndColourAlone()
    {
        panel->lblSeiriNum(4)->hide();
        TicketNumberLabels labels(*panel);
        // The colour has red in its lowest byte: 0x0000FF is pure red, QColor(255, 0, 0).
        labels.setForeColor(0x0000FF);
        labels.SeirikenNumSet(1, 0);
        // isHidden() tells whether the label itself was hidden. isVisible() would be false for
        // every label while the panel is not shown.
        QVERIFY(panel->lblSeiriNum(4)->isHidden());
        QVERIFY(!panel->lblSeiriNum(5)->isHidden());
        QCOMPARE(panel->lblSeiriNum(9)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(panel->lblSeiriNum(0)->text(), QStringLiteral("１")); // label 0 is never used
    }

    void missingLabelIsReported()
    {
        // A panel whose label 5 is gone: labels before it take the new
        // texts, the rest keep theirs.
        std::array<std::unique_ptr<QLabel>, 25> owned;
        // Index and label number agree here, so the array has 25 places; 0 and 5 stay null.
        for (int k = 1; k <= 24; ++k)
            if (k != 5)
                owned[k] = std::make_unique<QLabel>(QStringLiteral("old%1").arg(k));
        // The lookup refers to the local array, which is declared first and so outlives the object
        // using it.
        TicketNumberLabels labels([&](int k) { return owned[k].get(); });
        labels.SeirikenNumSet(0, 0);
        QCOMPARE(owned[1]->text(), QStringLiteral("１"));
        QCOMPARE(owned[4]->text(), QStringLiteral("４"));
        QCOMPARE(owned[6]->text(), QStringLiteral("old6"));
        QCOMPARE(owned[24]->text(), QStringLiteral("old24"));
        const QJsonArray messages = interaction::messages();
        // One message only: the work stops at label 5 and does not go on to report or write later
        // ones.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].toObject()["title"].toString(), QString::fromUtf8("エラー！"));
        QCOMPARE(messages[0].toObject()["text"].toString(),
            QString::fromUtf8(
                "エラーです！\n\nコード：340\n\n内容：コントロール配列の要素 5 は存在しません。\n\n"
                "モジュール：IniIO-SeirikenNumSet( )"));
    }

    void visibilityAndColour()
    {
        TicketNumberLabels labels(*panel);
        labels.setVisible(false);
        for (int k = 1; k <= 24; ++k)
            QVERIFY(panel->lblSeiriNum(k)->isHidden());
        QVERIFY(panel->lblSeiriNum(0)->isHidden());
        labels.setVisible(true);
        // Blue, green, red from the top byte down: 0x80C0FF is red FF, green C0, blue 80.
        labels.setForeColor(0x80C0FF);
        for (int k = 1; k <= 24; ++k) {
            QVERIFY(!panel->lblSeiriNum(k)->isHidden());
            QCOMPARE(panel->lblSeiriNum(k)->palette().color(QPalette::WindowText), QColor(0xFF, 0xC0, 0x80));
        }
        // Showing the labels again covers 1 to 24; label 0 stays hidden.
        QVERIFY(panel->lblSeiriNum(0)->isHidden());
    }

    void headlessState()
    {
        TicketNumberLabels labels(*panel);
        labels.SeirikenNumSet(2, 0);
        panel->lblSeiriNum(3)->hide();
        labels.setForeColor(0x00FF00);
        const QJsonArray state = labelsState(*panel);
        QCOMPARE(state.size(), 24);
        const QJsonObject first = state[0].toObject();
        // QJsonObject keeps its keys sorted, so this order is alphabetical.
        QCOMPARE(first.keys(), QStringList({ "color", "pointSize", "text", "visible" }));
        QCOMPARE(first["text"].toString(), QString::fromUtf8("な し"));
        QCOMPARE(first["pointSize"].toDouble(), 10.0);
        QCOMPARE(first["color"].toString(), QStringLiteral("#00ff00"));
        // True although the test has not shown the panel: the state follows the label's own
        // setting.
        QCOMPARE(first["visible"].toBool(), true);
        QCOMPARE(state[2].toObject()["visible"].toBool(), false);
        // Index 2 is label 3, which style 2 numbers 2. Its text is reported even while it is
        // hidden.
        QCOMPARE(state[2].toObject()["text"].toString(), QString::fromUtf8("２"));
        QCOMPARE(state[23].toObject()["pointSize"].toDouble(), 11.25);
    }
};

QTEST_MAIN(TestTicketLabels)
#include "tst_ticket_labels.moc"
