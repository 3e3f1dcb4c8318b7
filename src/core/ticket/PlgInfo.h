#pragma once

#include <QtGlobal>

// What a ticket plug-in says about itself: the record the options page
// shows and the control panel sizes its preview by. Fourteen 32-bit fields
// in this order; a plug-in that leaves one out gives 0.
struct PlgInfo {
    qint32 Reserved = 0;
    qint32 PrevWidth = 0; // ticket picture, pixels
    qint32 PrevHeight = 0;
    qint32 CanDate = 0; // 1: prints the date
    qint32 CanTime = 0;
    qint32 CanRouteNo = 0;
    qint32 CanStopName = 0;
    qint32 CanBarcode = 0; // 1: prints a bar code; the next five fields count only then
    qint32 BarcodeCount = 0;
    qint32 RouteMax = 0; // highest route number the bar code carries
    qint32 BarcodeMode = 0; // 1 serial numbering, else route number plus direction flag
    qint32 StopFrom = 0; // stop numbers the bar code recognises
    qint32 StopTo = 0;
    qint32 CorpCount = 0; // company names offered
};
