/*
 * Checks the route rules as plain functions and the action queue by its order of runs. In the
 * table-driven pairs, Qt Test calls the _data slot first, then runs the slot of the same name once
 * per row, and QFETCH reads the row's columns by name. The last two slots drive an ActionQueue,
 * one through the event loop and one with direct calls.
 */
#include "core/operation/ActionQueue.h"
#include "core/operation/RouteRules.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestRouteRules : public QObject {
    Q_OBJECT
private slots:
    // Empty text and 0 are raised to 1 and numbers above 300 are lowered to 300, so these inputs
    // stay within 1 to 300.
    void section_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("section");
        QTest::newRow("empty is 1") << "" << 1;
        QTest::newRow("0 is 1") << "0" << 1;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("300 kept") << "300" << 300;
        QTest::newRow("301 is 300") << "301" << 300;
        QTest::newRow("999 is 300") << "999" << 300;
    }
    void section()
    {
        QFETCH(QString, text);
        QFETCH(int, section);
        QCOMPARE(int(route::sectionFromText(text)), section);
    }

    // Leading zeros go, but one digit must stay: empty text and "00000" both give "0", not an
    // empty file name.
    void routeName_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("leading zeros dropped") << "007"
                                               << "7";
        QTest::newRow("five digits") << "00012"
                                     << "12";
        QTest::newRow("empty is 0") << ""
                                    << "0";
        QTest::newRow("all zeros") << "00000"
                                   << "0";
        QTest::newRow("largest keyed") << "99999"
                                       << "99999";
    }
    void routeName()
    {
        QFETCH(QString, entered);
        QFETCH(QString, fileName);
        QCOMPARE(route::routeFileName(entered), fileName);
    }

    // A backslash also counts as a closing separator, so "C:\Data\" gets no slash after it. Empty
    // text stays empty, because a lone "/" would name the root folder.
    void separator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("appended") << "/data"
                                  << "/data/";
        QTest::newRow("slash kept") << "/data/"
                                    << "/data/";
        QTest::newRow("backslash kept") << "C:\\Data\\"
                                        << "C:\\Data\\";
    }
    void separator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(route::withSeparator(folder), expected);
    }

    // Doubling is held within 16 bits: 16383 gives 32766, while 16384 would give 32768 and is held
    // at 32767. On the negative side -16384 still fits, at -32768. Of the negatives only -1 passes
    // through unchanged; -2 becomes -4.
    void lateNight_data()
    {
        QTest::addColumn<int>("fare");
        QTest::addColumn<int>("shown");
        QTest::newRow("doubled") << 210 << 420;
        QTest::newRow("-1 unchanged") << -1 << -1;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("-2 doubled") << -2 << -4;
        QTest::newRow("largest doubling") << 16383 << 32766;
        QTest::newRow("held at the largest") << 16384 << 32767;
        QTest::newRow("held at the largest, max") << 32767 << 32767;
        QTest::newRow("smallest doubling") << -16384 << -32768;
        QTest::newRow("held at the smallest") << -16385 << -32768;
        QTest::newRow("held at the smallest, min") << -32768 << -32768;
    }
    void lateNight()
    {
        QFETCH(int, fare);
        QFETCH(int, shown);
        QCOMPARE(int(route::lateNightFare(qint16(fare))), shown);
    }

    // Day 31 cannot be a month, so a swapped order would show.
    void systemDate() { QCOMPARE(route::systemDateText(QDate(2008, 12, 31)), QStringLiteral("12-31-2008")); }

    // The digits come back in the fixed order stop, ticket, route, data column, each with a cell
    // one above its list index. The order matters to whoever writes them out, since two digits may
    // name the same cell.
    void infoDigitsInOrder()
    {
        OptionsModel options;
        options.infoDigitChecks = { 1, 1, 1, 1, 0 };
        options.infoDigitLists = { 4, 4, 6, 7, 149 }; // cells 5, 5, 7, 8; column 150
        FareRecord record;
        record.SeiriNum = 9;
        // List index 149 selects Fare[149], so the fourth digit is this 2, in cell 7 + 1 = 8.
        record.Fare[149] = 2;
        const auto digits = route::infoDigits(options, record, 3, QStringLiteral("012"));
        QCOMPARE(digits.size(), 4);
        // The ticket number comes after the stop number, so it wins cell 5.
        QCOMPARE(digits[0].cell, 5);
        QCOMPARE(digits[0].value, TaggedValue(3));
        QCOMPARE(digits[1].cell, 5);
        QCOMPARE(digits[1].value, TaggedValue(9));
        QCOMPARE(digits[2].value, TaggedValue(QStringLiteral("012")));
        QCOMPARE(digits[3].cell, 8);
        QCOMPARE(digits[3].value, TaggedValue(2));

        // The fifth check makes stops count from 0, so stop 1 gives 1 - 1 = 0. With the other
        // three off, first() is the stop number.
        options.infoDigitChecks = { 1, 0, 0, 0, 1 };
        QCOMPARE(route::infoDigits(options, record, 1, QString()).first().value, TaggedValue(0));
    }

    // Choice 0 takes sound slot 7 whatever the data holds. Otherwise data 1 to 3 takes slot 7 +
    // data, so 2 gives slot 9, while 0 and 7 give no sound.
    void stepSound_data()
    {
        QTest::addColumn<int>("choice"); // the selected Option2 button, -1 none
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("plays");
        QTest::newRow("always") << 0 << 0 << "always.wav" << true;
        QTest::newRow("by data 1") << 1 << 1 << "one.wav" << true;
        QTest::newRow("by data 2") << 1 << 2 << "two.wav" << true;
        QTest::newRow("by data 3") << 1 << 3 << "three.wav" << true;
        QTest::newRow("by data 0") << 1 << 0 << "" << false;
        QTest::newRow("by data 7") << 1 << 7 << "" << false;
        // Option2(0) not selected: by data, as when Option2(1) is.
        QTest::newRow("none selected, data 2") << -1 << 2 << "two.wav" << true;
        QTest::newRow("none selected, data 0") << -1 << 0 << "" << false;
    }
    void stepSound()
    {
        QFETCH(int, choice);
        QFETCH(int, value);
        QFETCH(QString, sound);
        QFETCH(bool, plays);
        OptionsModel options;
        options.soundFiles[7] = "always.wav";
        options.soundFiles[8] = "one.wav";
        options.soundFiles[9] = "two.wav";
        options.soundFiles[10] = "three.wav";
        options.stepSoundChoice = choice;
        options.stepSoundColumn = 149;
        FareRecord record;
        record.Fare[149] = qint16(value);
        const auto chosen = route::stepSoundFor(options, record);
        QCOMPARE(chosen.has_value(), plays);
        if (plays)
            QCOMPARE(*chosen, sound);
    }

    void queueRunsLaterInputAfterAWait()
    {
        ActionQueue queue;
        QStringList log;
        // The queue is idle, so this action starts before post returns and stays current until
        // done is called. The timer's lambda copies done because the parameter is gone when the
        // timer fires.
        queue.post([&](Continuation done) {
            log << "wait starts";
            QTimer::singleShot(50, [&log, done]() {
                log << "wait ends";
                done();
            });
        });
        QVERIFY(queue.busy());
        queue.postNow([&]() { log << "first press"; });
        queue.postNow([&]() { log << "second press"; });
        QCOMPARE(log, QStringList { "wait starts" });
        // The timer needs the event loop, which first runs inside wait, so the spy is listening
        // before idle can be emitted.
        QSignalSpy idle(&queue, &ActionQueue::idle);
        QVERIFY(idle.wait(2000));
        QCOMPARE(log, (QStringList { "wait starts", "wait ends", "first press", "second press" }));
        QVERIFY(!queue.busy());
    }

    void queueIgnoresASecondDone()
    {
        ActionQueue queue;
        int runs = 0;
        Continuation kept;
        queue.post([&](Continuation done) {
            kept = done;
            done();
        });
        // The first action ended inside its own call, so this one starts at once and stays
        // current. If the stale done counted for whichever action is current, busy() would turn
        // false.
        queue.post([&](Continuation) { ++runs; }); // never finishes
        kept(); // must not end the second action
        QVERIFY(queue.busy());
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestRouteRules)
#include "tst_routerules.moc"
