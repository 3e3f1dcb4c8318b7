/*
 * Checks the calculations behind the fare views on records and settings built in memory, with no
 * panel or clock. Settings and records go into ext::fareViews, which gives a list of kinds and
 * pages; ext::viewMs and ext::pageOfViews then work from an index into such a list. For the cells,
 * ext::viewFares gives the fares of one kind and route::stopCells lays out 24 of them from a
 * page's first column. Small helpers turn fares, cells and views into short forms that a table row
 * can state. The tests share no state, so their order does not matter.
 */
#include "core/extensions/FareViews.h"
#include "core/operation/StopCells.h"

#include <QTest>

// The data and pages columns of the pages test hold this type, and QTest::addColumn and QFETCH
// work only with types Qt's metatype system knows.
Q_DECLARE_METATYPE(QVector<int>)

namespace {

using Fares = QVector<QPair<int, int>>; // column, fare

// Columns count from 1 and the Fare array from 0, so column 25 lands in Fare[24]. Columns must lie
// in 1 to 150 and fares must fit a qint16, as neither is checked here. Columns not listed keep
// what a new FareRecord holds, which the cells test expects to read as 0.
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
    // The optional is tested before it is read. A cell left alone gives "-", which keeps it apart
    // from a cell that is given an empty text.
    for (const auto &v : cells)
        out << (v ? v->toText() : QStringLiteral("-"));
    return out;
}

// Writes a list of views as kind and page joined by spaces, such as "cash0 cash1 child0", so that
// one comparison covers kinds, pages and order together.
QString views(const QVector<ext::FareView> &list)
{
    QStringList out;
    for (const ext::FareView &v : list)
        out << QStringLiteral("%1%2").arg(ext::fareKindText(v.kind)).arg(v.page);
    return out.join(u' ');
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data at its end.
// QFETCH finds a column by the variable's name, so the names given to addColumn must match the
// variables exactly.
class TestFareViews : public QObject {
    Q_OBJECT
private slots:
    // The child fare is half the adult fare, rounded up to whole tens. 230 gives 115 and so 120;
    // 235 gives 117.5 and also 120; 1 still gives 10. Fares of 0 or less come back as they are.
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
        // The largest qint16: half is 16383.5, which goes up to 16390 and still fits.
        QTest::newRow("largest") << 32767 << 16390;
    }
    void childFare()
    {
        QFETCH(int, adult);
        QFETCH(int, child);
        QCOMPARE(int(ext::childFare(qint16(adult))), child);
    }

    // A page holds 24 columns, so a column is on page (column - 1) / 24: 24 is on page 0, 25 and
    // 48 on page 1, 49 on page 2 and 150 on page 6.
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
        // Page 1 has no fare here but is listed all the same: the pages run without gaps up to the
        // last one with a fare.
        QTest::newRow("49 is page 2")
            << Fares { { 49, 500 } } << 1 << true << none << QVector<int> { 0, 1, 2 };
        QTest::newRow("column 150: seven pages")
            << Fares { { 150, 500 } } << 1 << true << none << QVector<int> { 0, 1, 2, 3, 4, 5, 6 };
        QTest::newRow("-1 and 0 are no fares")
            << Fares { { 30, -1 }, { 31, 0 } } << 1 << true << none << QVector<int> { 0 };
        // Section 30 is on page 29 / 24 = 1 and column 60 on page 59 / 24 = 2, so page 0 is left
        // out.
        QTest::newRow("section past 24 starts at its page")
            << Fares { { 60, 500 } } << 30 << true << none << QVector<int> { 1, 2 };
        // Section 40 is itself on page 1, yet with no fare from there on the list falls back to
        // page 0 alone.
        QTest::newRow("fare below the section does not count")
            << Fares { { 30, 500 } } << 40 << true << none << QVector<int> { 0 };
        // The value in column 150 is data and not a fare; counted as one, it would bring seven
        // pages.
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

    // The child column is cast to ext::ChildFare: 0 is off, 1 alternates with the adult fares and
    // 2 shows child fares only. The icRecord column says whether the stop has an IC record, apart
    // from whether IC fares are switched on.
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
        // Child only drops both adult views, cash and IC, and leaves the child view of each.
        QTest::newRow("child only with IC: child cash and child IC")
            << false << 2 << true << true << "child0 childIc0";
        QTest::newRow("ic") << false << 0 << true << true << "cash0 ic0";
        QTest::newRow("ic without a record") << false << 0 << true << false << "cash0";
        // The cash fare in column 30 gives cash a page 1, and the child fares, halved from cash,
        // get one too. The IC record ends at column 1, so both IC kinds have one page.
        QTest::newRow("everything") << true << 1 << true << true << "cash0 cash1 child0 child1 ic0 childIc0";
        QTest::newRow("child and IC: the four views")
            << false << 1 << true << true << "cash0 child0 ic0 childIc0";
        // Child IC fares would be halved from the IC record, so without it both IC views go.
        QTest::newRow("child and IC without an IC record") << false << 1 << true << false << "cash0 child0";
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
        // The leading :: reaches the helper function, because the fetched QString of the same name
        // hides it here.
        QCOMPARE(::views(ext::fareViews(s, cash, icRecord ? &icFares : nullptr, 1)), views);
    }

    // The four views in the cycle's order; the child IC view comes from
    // the stop's child IC record when there is one, else from its IC record.
    void cycle_data()
    {
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<int>("child");
        QTest::addColumn<bool>("ic");
        QTest::addColumn<QString>("records"); // of "ic", "child", "icChild"
        QTest::addColumn<QString>("views");
        QTest::newRow("order chosen") << "childIc, ic, cash, child" << 1 << true << "ic"
                                      << "childIc0 ic0 cash0 child0";
        // The child IC record reaches column 40, which is on page 39 / 24 = 1, so its view has two
        // pages although cash has one. The missing IC record takes away only the IC view.
        QTest::newRow("child IC from its own record without an IC record")
            << "cash, child, ic, childIc" << 1 << true << "icChild"
            << "cash0 child0 childIc0 childIc1";
        QTest::newRow("child IC record pages: its own")
            << "cash, child, ic, childIc" << 1 << true << "ic icChild"
            << "cash0 child0 ic0 childIc0 childIc1";
        QTest::newRow("IC off: no IC view, however ordered")
            << "ic, childIc, child, cash" << 1 << false << "ic icChild"
            << "child0 cash0";
        QTest::newRow("child off: no child IC view")
            << "childIc, ic, cash, child" << 0 << true << "ic icChild"
            << "ic0 cash0";
        // Taking out the adult views does not disturb the order of the rest: childIc still comes
        // before child.
        QTest::newRow("child only: the child views in their order")
            << "childIc, ic, cash, child" << 2 << true << "ic"
            << "childIc0 child0";
        QTest::newRow("nothing beside cash") << "childIc, ic, child, cash" << 0 << false << ""
                                             << "cash0";
    }
    void cycle()
    {
        QFETCH(QString, cycle);
        QFETCH(int, child);
        QFETCH(bool, ic);
        QFETCH(QString, records);
        QFETCH(QString, views);
        ext::ExtensionSettings s;
        s.paging = true;
        s.childFare = ext::ChildFare(child);
        s.icFare = ic;
        // A cycle text that is not accepted stops the test here, rather than showing up below as a
        // puzzling wrong order.
        QVERIFY(s.set("fareCycle", cycle).ok());
        const FareRecord cash = recordWith({ { 1, 200 } });
        const FareRecord icFares = recordWith({ { 1, 190 } });
        const FareRecord icChild = recordWith({ { 1, 90 }, { 40, 300 } });
        // Skipping empty parts makes an empty column mean no side records. The list compares whole
        // entries, so "icChild" alone does not count as "ic", which a search in the plain string
        // could confuse.
        const QStringList have = records.split(u' ', Qt::SkipEmptyParts);
        ext::SideRecords side;
        side.ic = have.contains("ic") ? &icFares : nullptr;
        side.icChild = have.contains("icChild") ? &icChild : nullptr;
        QCOMPARE(::views(ext::fareViews(s, cash, side, 1)), views);
    }

    // A view of one page stays its own time, or the alternating time when it
    // has none; pages stay the paging time.
    void cycleTimes_data()
    {
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<QList<int>>("seconds"); // of the views, cash page 1 included
        // The views are ic0, cash0, cash1, childIc0 and child0. Cash has two pages and takes the
        // paging time of 4 seconds for each; the others use the times written in the cycle.
        QTest::newRow("own times") << "ic:7, cash, childIc:2, child:9" << QList<int> { 7, 4, 4, 2, 9 };
        QTest::newRow("none of their own") << "cash, child, ic, childIc" << QList<int> { 4, 4, 5, 5, 5 };
        QTest::newRow("the cash pages ignore their own time")
            << "cash:1, child:1, ic:1, childIc:1" << QList<int> { 4, 4, 1, 1, 1 };
    }
    void cycleTimes()
    {
        QFETCH(QString, cycle);
        QFETCH(QList<int>, seconds);
        ext::ExtensionSettings s;
        s.paging = true;
        s.pagingSeconds = 4;
        s.alternateSeconds = 5;
        s.childFare = ext::ChildFare::Alternate;
        s.icFare = true;
        QVERIFY(s.set("fareCycle", cycle).ok());
        const FareRecord cash = recordWith({ { 1, 200 }, { 30, 400 } });
        const FareRecord icFares = recordWith({ { 1, 190 } });
        // The child fares need a record of one page. Halved from cash they would also have a page
        // 1, and then the paging time would replace the child view's own time.
        const FareRecord child = recordWith({ { 1, 100 } });
        const QVector<ext::FareView> list = ext::fareViews(s, cash, { &icFares, &child, nullptr }, 1);
        // The sizes are compared first, because the loop uses the same index for both lists.
        QCOMPARE(list.size(), seconds.size());
        for (int i = 0; i < list.size(); ++i)
            QVERIFY2(
                ext::viewMs(s, list, i) == seconds[i] * 1000, qPrintable(::views(list) + QString::number(i)));
    }

    // The index counts from 0 through the whole list, while at counts from 1 among the views of
    // the same kind, as the page indicator shows it.
    void pageOfViews_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        // cash0 cash1 cash2 child0 ic0 ic1
        QTest::newRow("first of three") << 0 << 1 << 3;
        QTest::newRow("last of three") << 2 << 3 << 3;
        QTest::newRow("a single page") << 3 << 1 << 1;
        QTest::newRow("second of two") << 5 << 2 << 2;
    }
    void pageOfViews()
    {
        QFETCH(int, index);
        QFETCH(int, at);
        QFETCH(int, count);
        using K = ext::FareKind;
        // The IC pages start at 1 here, as they can when the section is past column 24. Index 5 is
        // page 2 but the second of two, so the position must come from the list and not from the
        // page number.
        const QVector<ext::FareView> list { { K::Cash, 0 }, { K::Cash, 1 }, { K::Cash, 2 }, { K::Child, 0 },
            { K::Ic, 1 }, { K::Ic, 2 } };
        QCOMPARE(ext::pageOfViews(list, index), qMakePair(at, count));
    }

    // Child IC fares: the stop's child IC record as it stands (doubled late
    // at night), else half the IC fares by the child rule.
    void childIcFares_data()
    {
        QTest::addColumn<bool>("ownRecord");
        QTest::addColumn<bool>("lateNight");
        QTest::addColumn<QStringList>("cells"); // 1..3
        // 195 halves to 97.5 and goes up to 100; 235 halves to 117.5 and goes up to 120; -1 stays.
        QTest::newRow("half the IC fare") << false << false << QStringList { "100", "-1", "120" };
        // Doubling comes first: 195 becomes 390, half is 195, rounded up to 200. Halving first
        // would also give 200 here, but the third cell follows the same path from 235 through 470
        // and 235 to 240.
        QTest::newRow("half the doubled IC fare") << false << true << QStringList { "200", "-1", "240" };
        QTest::newRow("its own record") << true << false << QStringList { "80", "0", "95" };
        // The fares are only doubled, with no rounding: 95 gives 190.
        QTest::newRow("its own record doubled, not halved")
            << true << true << QStringList { "160", "0", "190" };
    }
    void childIcFares()
    {
        QFETCH(bool, ownRecord);
        QFETCH(bool, lateNight);
        QFETCH(QStringList, cells);
        // Half of these cash fares would put 110 in cells 1 and 2, so a view taken from cash by
        // mistake cannot match the expected texts.
        const FareRecord cash = recordWith({ { 1, 210 }, { 2, 220 }, { 3, 230 } });
        const FareRecord ic = recordWith({ { 1, 195 }, { 2, -1 }, { 3, 235 } });
        const FareRecord icChild = recordWith({ { 1, 80 }, { 2, 0 }, { 3, 95 } });
        const OptionsModel options;
        const ext::SideRecords side { &ic, nullptr, ownRecord ? &icChild : nullptr };
        const auto shown = route::stopCells(
            1, ext::viewFares(ext::FareKind::ChildIc, cash, side, lateNight), 1, options, cash, 1, QString());
        QCOMPARE(cellTexts(shown).mid(0, 3), cells);
    }

    // Every page of fares that have several stays the paging time, whatever
    // comes after it; fares of one page stay the alternating time.
    void viewTimes_data()
    {
        QTest::addColumn<QString>("views");
        QTest::addColumn<QList<int>>("seconds");
        QTest::newRow("pages, then fares of one page") << "cash0 cash1 child0" << QList<int> { 2, 2, 5 };
        // Being paged is judged for each kind: child fares have two pages of their own here, so
        // they too take the paging time.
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
        // The last character is the page, so pages here must be single digits. A kind other than
        // cash or child is taken as IC.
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

    // The kind column is cast to ext::FareKind, with 0 for cash and 1 for child.
    void cells_data()
    {
        QTest::addColumn<Fares>("fares");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("lateNight");
        QTest::addColumn<QStringList>("first"); // cells 1..4
        QTest::addColumn<QString>("last"); // cell 24
        // Columns 25 and 26 are cells 1 and 2 of page 1; columns 145 and 148 are cells 1 and 4 of
        // page 6, since 6 * 24 + 1 = 145.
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
        // 20000 doubled is 40000, more than a qint16 can hold, so the fare stops at 32767 instead
        // of wrapping to a negative number.
        QTest::newRow("late night doubles, overflow held")
            << f << 0 << 0 << 1 << true << QStringList { "460", "-1", "0", "32767" } << "300";
        // The order matters: 230 doubled is 460 and half of that 230, while halving first would
        // give 120 and then 240. The held 32767 halves to 16390.
        QTest::newRow("late night child: doubled, then halved")
            << f << 1 << 0 << 1 << true << QStringList { "230", "-1", "0", "16390" } << "150";
        // Cell 24 would be column 168. It is given an empty text, which differs from the 0 of a
        // column that exists without a fare.
        QTest::newRow("last page: columns past 150 are blank")
            << f << 0 << 6 << 1 << false << QStringList { "990", "0", "0", "777" } << "";
        QTest::newRow("section keeps cells below it")
            << f << 0 << 0 << 3 << false << QStringList { "-", "-", "0", "20000" } << "150";
        // Cell 1 of page 1 is column 25, just below section 26, so it is left alone; the section
        // is compared with the column and not with the cell.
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
        // The record goes in twice: through viewFares as the fares to show, and by itself as the
        // stop's cash record.
        const route::CellValues cells = route::stopCells(ext::firstColumnOf(page),
            ext::viewFares(ext::FareKind(kind), record, nullptr, lateNight), section, options, record, 1,
            "12");
        const QStringList texts = cellTexts(cells);
        QCOMPARE(texts.mid(0, 4), first);
        QCOMPARE(texts.at(23), last);
    }

    // 195 doubled late at night is 390; the cash fare of 200 would have given 400, so the result
    // shows which record was used.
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
        // Columns 24 and 48 both fall in cell 24, on pages 0 and 1, so each page has a fare
        // competing with the stop number 7 for that cell.
        const FareRecord record = recordWith({ { 24, 500 }, { 48, 600 } });
        for (int page : { 0, 1 }) {
            const auto cells = route::stopCells(ext::firstColumnOf(page),
                ext::viewFares(ext::FareKind::Cash, record, nullptr, false), 1, options, record, 7,
                QString());
            QCOMPARE(cells[23]->toText(), QStringLiteral("7"));
        }
    }

    // The labels are numbered on from page to page in full-width digits. Styles 0 and 3 give label
    // k of page 1 the number 24 + k, styles 1 and 2 one less.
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
        // Numbers run one behind the columns in this style, so column 145 is labelled 144. The
        // limit still goes by the column: label 24 would be column 168 and stays empty.
        QTest::newRow("style 1 page 6") << 1 << 0 << 6 << "１４４"
                                        << "１４５"
                                        << "";
        QTest::newRow("style 1 page 1") << 1 << 0 << 1 << "２４"
                                        << "２５"
                                        << "４７";
        // The word takes the place of a number on page 0 only, and label 2 starts at 1. On page 1
        // label 1 is an ordinary number, 24.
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
        // The current texts are passed in empty, so a text found in the result was put there by
        // the style.
        const labels::LabelTexts texts = ext::pageLabelTexts(style, leadingZero, page, {});
        QCOMPARE(texts[0], label1);
        QCOMPARE(texts[1], label2);
        QCOMPARE(texts[23], label24);
        // Labels past column 150 stay empty; the column before shows its number.
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(texts[size_t(k - 1)].isEmpty(), page * 24 + k > 150);
    }

    // Style 20 is not in the list, so the texts passed in come back, even for page 1 where other
    // styles would number them afresh.
    void styleOutsideTheListKeepsLabels()
    {
        labels::LabelTexts current;
        current.fill(QStringLiteral("x"));
        const labels::LabelTexts texts = ext::pageLabelTexts(20, 0, 1, current);
        QCOMPARE(texts[1], QStringLiteral("x"));
    }
};

// The test class is declared in this source file and not in a header, so the moc file must be
// included after it for the Q_OBJECT code to be built.
QTEST_MAIN(TestFareViews)
#include "tst_fareviews.moc"
