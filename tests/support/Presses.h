#pragma once

// Presses as the command line's --press does, for tests that drive the
// control panel or the whole program.

#include "app/PressDriver.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

namespace testpress {

// Runs `tokens` through `driver` and waits until the last press completed;
// false for a token that names nothing or a run that did not finish.
inline bool run(PressDriver &driver, const QStringList &tokens, int timeoutMs = 10000)
{
    if (const Result<void> prepared = driver.prepare(tokens); !prepared) {
        qWarning() << prepared.error();
        return false;
    }
    bool finished = false;
    driver.run([&finished]() { finished = true; });
    QElapsedTimer clock;
    clock.start();
    while (!finished && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return finished;
}

// The keypad presses that set `route` and `section` and press リセット.
inline QStringList keyRoute(const QString &route, const QString &section)
{
    QStringList keys { QStringLiteral("系統") };
    for (QChar c : route)
        keys << QString(c);
    keys << QStringLiteral("区間");
    for (QChar c : section)
        keys << QString(c);
    keys << QStringLiteral("リセット");
    return keys;
}

} // namespace testpress
