#pragma once

class QStyle;

// The program's widget style: Fusion, with the group-box frame drawn rather
// than taken from Fusion's picture, whose reading would load every image
// plug-in at start-up before any panel picture is set.
QStyle *makeAppStyle();
