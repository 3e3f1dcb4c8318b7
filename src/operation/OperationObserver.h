#pragma once

#include <QString>

// What the control panel tells about its operation to those who add to the
// display (paging, child and IC fares, the stop-request lamp). Each call
// comes after the control panel has done its own part.
class OperationObserver {
public:
    virtual ~OperationObserver() = default;

    // A route was loaded from `fareFolder` + `routeName` + ".hy3"; the lamp
    // test follows.
    virtual void routeLoaded(const QString &fareFolder, const QString &routeName) = 0;
    // DispData has written the cells of stop `row` (1-based).
    virtual void stopShown(int row) = 0;
    // "データ送り" moves to the next stop (before its sound and display).
    virtual void steppingForward() = 0;
    virtual void displayBlanked(bool blank) = 0;
};
