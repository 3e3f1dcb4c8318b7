#pragma once

#include "core/value/OleColor.h"

#include <QVariantMap>
#include <QtGlobal>

namespace chimei {

// The properties the host keeps with its design, under these keys.
struct ChimeiProperties {
    OleColor backColor = 8421504; // grey 128
    OleColor foreColor = 48895; // amber: red 255, green 190
    qint16 speed = 5;
    qint32 scrollStartWait = 1500; // ms
    qint16 mode = 2;
    qint16 appearance = 1; // 0 flat, 1 three-dimensional
    qint16 fontMode = 0;
    bool fontBold = false;

    // What an absent key means.
    static ChimeiProperties defaults() { return {}; }
    // A control placed new, before any design is stored: the colours of its
    // drawing surfaces (dark grey, light amber).
    static ChimeiProperties placedNew();

    // Reads the keys without regard to case; an absent or unreadable key
    // gives its default.
    static ChimeiProperties fromDesign(const QVariantMap &design);
    // The keys whose values differ from their defaults.
    QVariantMap toDesign() const;

    bool operator==(const ChimeiProperties &o) const;
};

} // namespace chimei
