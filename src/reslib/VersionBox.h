#pragma once

#include <QString>

class QWidget;

// The version box: shows a multi-line text over `owner` until closed.
// `style` is kept for callers that pass the device's style number (1).
int Call_dlg110(QWidget *owner, int style, const QString &text);
