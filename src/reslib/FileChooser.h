#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Name filters of a file chooser from pairs of description and pattern
// ("ビットマップ(*.bmp)", "*.bmp", ...). A description that already ends
// with its pattern in brackets is used as it is.
QStringList fileChooserFilters(const QStringList &filterPairs);

// Lets the operator choose an existing file, starting in the folder of
// `current` (the file chosen so far) when there is one, else in the home
// folder. Returns its path, or an empty text when the chooser was cancelled
// or no file was chosen.
QString MizoreFileDlg(
    QWidget *owner, const QStringList &filterPairs, const QString &title, const QString &current = QString());

// The folder a chooser starts in for `current`, a file or a folder: the
// folder itself, the file's folder, or the home folder when neither exists.
QString chooserStartFolder(const QString &current);
