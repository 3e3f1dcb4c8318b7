#pragma once

#include <QString>
#include <QtGlobal>

// One announcement of a route's tape: what to say, whether stepping onto it
// also steps the fare data, and which pre-announcement sound comes first.
struct TapeItem {
    QString Text;
    qint16 LinkFlag = 0; // 1: step the fare data with the tape
    qint16 SoundFlag = 0; // 1, 2, 3: txtSelectSound(4), (5), (6)
};
