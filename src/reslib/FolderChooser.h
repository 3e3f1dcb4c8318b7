#pragma once

#include <QString>

class QWidget;

// Lets the operator choose a folder; `prompt` says what for. Returns the
// folder, or an empty text when the chooser was cancelled.
QString MizoreFolderDlg(QWidget *owner, const QString &prompt);
