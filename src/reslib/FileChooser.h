#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Name filters of a file chooser from pairs of description and pattern
// ("ビットマップ(*.bmp)", "*.bmp", ...). A description that already ends
// with its pattern in brackets is used as it is.
QStringList fileChooserFilters(const QStringList &filterPairs);

// Lets the operator choose an existing file. Returns its path, or an empty
// text when the chooser was cancelled or no file was chosen.
QString MizoreFileDlg(QWidget *owner, const QStringList &filterPairs, const QString &title);
