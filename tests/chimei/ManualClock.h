#pragma once

#include "core/chimei/ScrollClock.h"

// A clock the test sets by hand.
class ManualClock : public chimei::ScrollClock {
public:
    qint64 nowMs() const override { return now; }
    qint64 now = 0;
};
