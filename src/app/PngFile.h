#pragma once

#include <QString>

class QImage;

// Writes `image` as a PNG through the safe writer, as every file the user
// names: a FIFO or device given as the picture is refused, not replaced.
// `quality` as QImage::save (-1: its default). Empty when written, else
// why not, in Japanese. Safe to call from any thread.
QString savePng(const QImage &image, const QString &path, int quality = -1);

// savePng, false after telling why on standard error.
bool writePng(const QImage &image, const QString &path, int quality = -1);
