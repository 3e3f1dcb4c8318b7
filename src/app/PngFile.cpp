/*
 * Encodes the picture in memory first and hands only the finished bytes to the safe writer, so a
 * failed encoding leaves whatever stands at the path untouched.
 */
#include "app/PngFile.h"

#include "core/files/SafeFile.h"

#include <QBuffer>
#include <QImage>
#include <cstdio>

bool writePng(const QImage &image, const QString &path, int quality)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    const safefile::Problem problem = safefile::writeFile(path, png);
    if (!problem.ok()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(problem.description()));
        return false;
    }
    return true;
}
