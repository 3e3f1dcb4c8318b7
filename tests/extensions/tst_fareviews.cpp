#include "core/extensions/FareViews.h"
#include "core/operation/StopCells.h"

#include <QTest>

Q_DECLARE_METATYPE(QVector<int>)

namespace {

using Fares = QVector<QPair<int, int>>; // column, fare

FareRecord recordWith(const Fares &fares)
{
    FareRecord r;
    for (const auto &[column, fare] : fares)
        r.Fare[size_t(column - 1)] = qint16(fare);
    return r;
}

// The texts the cells would be given, "-" for a cell left alone.
QStringList cellTexts(const route::CellValues &cells)
{
    QStringList out;
    for (const auto &v : cells)
        out << (v ? v->toText() : QStringLiteral("-"));
    return out;
}

QString views(const QVector<ext::FareView> &list)
{
    QStringList out;
    for (const ext::FareView &v : list)
        out << QStringLiteral("%1%2").arg(ext::fareKindText(v.kind)).arg(v.page);
    return out.join(u' ');
}

} // namespace

class TestFareViews : public QObject {
    Q_OBJECT
private slots:
    void childFare_data()
    {
        QTest::addColumn<int>("adult");
        QTest::addColumn<int>("child");
        QTest::newRow("even hundreds") << 200 << 100;
        QTest::newRow("half is whole tens") << 220 << 110;
        QTest::newRow("half has five yen: up") << 230 << 120;
        QTest::newRow("odd fare") << 235 << 120;
        QTest::newRow("one yen") << 1 << 10;
        QTest::newRow("ten yen") << 10 << 10;
        QTest::newRow("-1 unchanged") << -1 << -1;
        QTest::newRow("0 unchanged") << 0 << 0;
        QTest::newRow("other negative unchanged") << -5 << -5;
        QTest::newRow("largest") << 32767 << 16390;
    }
    void childFare()
    {
        QFETCH(int, adult);
        QFETCH(int, child);
        QCOMPARE(int(ext::childFare(qint16(adult))), child);
    }

    void pages_data()
    {
        QTest::addColumn<Fares>("fares");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("paging");
        QTest::addColumn<QVector<int>>("data");
        QTest::addColumn<QVector<int>>("pages");
        const QVector<int> none;
        QTest::newRow("paging off") << Fares { { 30, 500 } } << 1 << false << none << QVector<int> { 0 };
        QTest::newRow("nothing past 24") << Fares { { 24, 500 } } << 1 << true << none << QVector<int> { 0 };
        QTest::newRow("25 starts page 1")
            << Fares { { 25, 500 } } << 1 << true << none << QVector<int> { 0, 1 };
        QTest::newRow("48 is still page 1")
            << Fares { { 48, 500 } } << 1 << true << none << QVector<int> { 0, 1 };
        QTest::newRow("49 is page 2")
            << Fares { { 49, 500 } } << 1 << true << none << QVector<int> { 0, 1, 2 };
        QTest::newRow("column 150: seven pages")
            << Fares { { 150, 500 } } << 1 << true << none << QVector<int> { 0, 1, 2, 3, 4, 5, 6 };
        QTest::newRow("-1 and 0 are no fares")
            << Fares { { 30, -1 }, { 31, 0 } } << 1 << true << none << QVector<int> { 0 };
        QTest::newRow("section past 24 starts at its page")
            << Fares { { 60, 500 } } << 30 << true << none << QVector<int> { 1, 2 };
        QTest::newRow("fare below the section does not count")
            << Fares { { 30, 500 } } << 40 << true << none << QVector<int> { 0 };
        QTest::newRow("data column does not count")
            << Fares { { 150, 2 } } << 1 << true << QVector<int> { 150 } << QVector<int> { 0 };
    }
    void pages()
    {
        QFETCH(Fares, fares);
        QFETCH(int, section);
        QFETCH(bool, paging);
        QFETCH(QVector<int>, data);
        QFETCH(QVector<int>, pages);
        QCOMPARE(ext::pagesOf(recordWith(fares), section, paging, data), pages);
    }

    void viewOrder_data()
    {
        QTest::addColumn<bool>("paging");
        QTest::addColumn<int>("child");
        QTest::addColumn<bool>("ic");
        QTest::addColumn<bool>("icRecord");
        QTest::addColumn<QString>("views");
        QTest::newRow("all off") << false << 0 << false << true << "cash0";
        QTest::newRow("paging") << true << 0 << false << true << "cash0 cash1";
        QTest::newRow("child alternate") << false << 1 << false << true << "cash0 child0";
        QTest::newRow("child only") << false << 2 << false << true << "child0";
        QTest::newRow("child only ignores IC") << false << 2 << true << true << "child0";
        QTest::newRow("ic") << false << 0 << true << true << "cash0 ic0";
        QTest::newRow("ic without a record") << false << 0 << true << false << "cash0";
        QTest::newRow("everything") << true << 1 << true << true << "cash0 cash1 child0 child1 ic0";
    }
    void viewOrder()
    {
        QFETCH(bool, paging);
        QFETCH(int, child);
        QFETCH(bool, ic);
        QFETCH(bool, icRecord);
        QFETCH(QString, views);
        ext::ExtensionSettings s;
        s.paging = paging;
        s.childFare = ext::ChildFare(child);
        s.icFare = ic;
        const FareRecord cash = recordWith({ { 1, 200 }, { 30, 900 } });
        const FareRecord icFares = recordWith({ { 1, 190 } });
        QCOMPARE(::views(ext::fareViews(s, cash, icRecord ? &icFares : nullptr, 1)), views);
    }

    // Every page of fares that have several stays the paging time, whatever
    // comes after it; fares of one page stay the alternating time.
    void viewTimes_data()
    {
        QTest::addColumn<QString>("views");
        QTest::addColumn<QList<int>>("seconds");
        QTest::newRow("pages, then fares of one page") << "cash0 cash1 child0" << QList<int> { 2, 2, 5 };
        QTest::newRow("paged child fares alternating")
            << "cash0 cash1 child0 child1" << QList<int> { 2, 2, 2, 2 };
        QTest::newRow("one page each") << "cash0 child0 ic0" << QList<int> { 5, 5, 5 };
        QTest::newRow("pages only") << "cash0 cash1 cash2" << QList<int> { 2, 2, 2 };
    }
    void viewTimes()
    {
        QFETCH(QString, views);
        QFETCH(QList<int>, seconds);
        ext::ExtensionSettings s;
        s.pagingSeconds = 2;
        s.alternateSeconds = 5;
        QVector<ext::FareView> list;
        for (const QString &v : views.split(u' ')) {
            const QString kind = v.chopped(1);
            list.append({ kind == "cash" ? ext::FareKind::Cash
                    : kind == "child"    ? ext::FareKind::Child
                                         : ext::FareKind::Ic,
                v.right(1).toInt() });
        }
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(ext::viewMs(s, list, i), seconds[i] * 1000);
    }

    void cells_data()
    {
        QTest::addColumn<Fares>("fares");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("lateNight");
        QTest::addColumn<QStringList>("first"); // cells 1..4
        QTest::addColumn<QString>("last"); // cell 24
        const Fares f { { 1, 230 }, { 2, -1 }, { 3, 0 }, { 4, 20000 }, { 24, 150 }, { 25, 310 }, { 26, 235 },
            { 145, 990 }, { 148, 777 } };
        QTest::newRow("cash page 0") << f << 0 << 0 << 1 << false << QStringList { "230", "-1", "0", "20000" }
                                     << "150";
        QTest::newRow("cash page 1") << f << 0 << 1 << 1 << false << QStringList { "310", "235", "0", "0" }
                                     << "0";
        QTest::newRow("child: halved, -1 and 0 kept, odd up")
            << f << 1 << 0 << 1 << false << QStringList { "120", "-1", "0", "10000" } << "80";
        QTest::newRow("child page 1")
            << f << 1 << 1 << 1 << false << QStringList { "160", "120", "0", "0" } << "0";
        QTest::newRow("late night doubles, overflow held")
            << f << 0 << 0 << 1 << true << QStringList { "460", "-1", "0", "32767" } << "300";
        QTest::newRow("late night child: doubled, then halved")
            << f << 1 << 0 << 1 << true << QStringList { "230", "-1", "0", "16390" } << "150";
        QTest::newRow("last page: columns past 150 are blank")
            << f << 0 << 6 << 1 << false << QStringList { "990", "0", "0", "777" } << "";
        QTest::newRow("section keeps cells below it")
            << f << 0 << 0 << 3 << false << QStringList { "-", "-", "0", "20000" } << "150";
        QTest::newRow("section 26 on page 1")
            << f << 0 << 1 << 26 << false << QStringList { "-", "235", "0", "0" } << "0";
    }
    void cells()
    {
        QFETCH(Fares, fares);
        QFETCH(int, kind);
        QFETCH(int, page);
        QFETCH(int, section);
        QFETCH(bool, lateNight);
        QFETCH(QStringList, first);
        QFETCH(QString, last);
        const FareRecord record = recordWith(fares);
        const OptionsModel options;
        const route::CellValues cells = route::stopCells(ext::firstColumnOf(page),
            ext::viewFares(ext::FareKind(kind), record, nullptr, lateNight), section, options, record, 1,
            "12");
        const QStringList texts = cellTexts(cells);
        QCOMPARE(texts.mid(0, 4), first);
        QCOMPARE(texts.at(23), last);
    }

    void icFaresComeFromTheIcRecord()
    {
        const FareRecord cash = recordWith({ { 1, 200 } });
        const FareRecord ic = recordWith({ { 1, 195 } });
        const OptionsModel options;
        const auto cells = route::stopCells(
            1, ext::viewFares(ext::FareKind::Ic, cash, &ic, true), 1, options, cash, 1, QString());
        QCOMPARE(cells[0]->toText(), QStringLiteral("390"));
    }

    void infoDigitsStayOnEveryPage()
    {
        OptionsModel options;
        options.infoDigitChecks[0] = 1; // the stop number
        options.infoDigitLists[0] = 23; // in cell 24
        const FareRecord record = recordWith({ { 24, 500 }, { 48, 600 } });
        for (int page : { 0, 1 }) {
            const auto cells = route::stopCells(ext::firstColumnOf(page),
                ext::viewFares(ext::FareKind::Cash, record, nullptr, false), 1, options, record, 7,
                QString());
            QCOMPARE(cells[23]->toText(), QStringLiteral("7"));
        }
    }

    void pageLabels_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("leadingZero");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("label24");
        QTest::newRow("style 0 page 0") << 0 << 0 << 0 << "１"
                                        << "２"
                                        << "２４";
        QTest::newRow("style 0 page 1") << 0 << 0 << 1 << "２５"
                                        << "２６"
                                        << "４８";
        // The last page: tickets 145..150, then no labels where no ticket
        // can be.
        QTest::newRow("style 0 page 6") << 0 << 0 << 6 << "１４５"
                                        << "１４６"
                                        << "";
        QTest::newRow("style 1 page 6") << 1 << 0 << 6 << "１４４"
                                        << "１４５"
                                        << "";
        QTest::newRow("style 1 page 1") << 1 << 0 << 1 << "２４"
                                        << "２５"
                                        << "４７";
        QTest::newRow("word style keeps its word on page 0") << 2 << 0 << 0 << "な し"
                                                             << "１"
                                                             << "２３";
        QTest::newRow("even word style numbers label 1 on page 1") << 2 << 0 << 1 << "２４"
                                                                   << "２５"
                                                                   << "４７";
        QTest::newRow("odd word style page 1") << 3 << 0 << 1 << "２５"
                                               << "２６"
                                               << "４８";
        QTest::newRow("leading zero has no effect past 9") << 0 << 1 << 1 << "２５"
                                                           << "２６"
                                                           << "４８";
    }
    void pageLabels()
    {
        QFETCH(int, style);
        QFETCH(int, leadingZero);
        QFETCH(int, page);
        QFETCH(QString, label1);
        QFETCH(QString, label2);
        QFETCH(QString, label24);
        const labels::LabelTexts texts = ext::pageLabelTexts(style, leadingZero, page, {});
        QCOMPARE(texts[0], label1);
        QCOMPARE(texts[1], label2);
        QCOMPARE(texts[23], label24);
        // Labels past column 150 stay empty; the column before shows its number.
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(texts[size_t(k - 1)].isEmpty(), page * 24 + k > 150);
    }

    void styleOutsideTheListKeepsLabels()
    {
        labels::LabelTexts current;
        current.fill(QStringLiteral("x"));
        const labels::LabelTexts texts = ext::pageLabelTexts(20, 0, 1, current);
        QCOMPARE(texts[1], QStringLiteral("x"));
    }
};

QTEST_MAIN(TestFareViews)
#include "tst_fareviews.moc"
