#pragma once

#include <QString>

class QWidget;

// Lets the operator choose a folder; `prompt` says what for. It starts in
// `current`, the folder set so far, when that exists (else the home folder).
// Returns the folder, or an empty text when the chooser was cancelled.
QString MizoreFolderDlg(QWidget *owner, const QString &prompt, const QString &current = QString());
