/*
 * Encodes the picture to PNG in memory first and hands over finished bytes, so a failed encoding
 * never touches the file at the path.
 */
#include "app/PngFile.h"

#include "core/files/SafeFile.h"

#include <QBuffer>
#include <QImage>
#include <cstdio>

QString savePng(const QImage &image, const QString &path, int quality)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", quality))
        return QStringLiteral("PNG 画像を作れません");
    // writePng takes any text as failure, so a successful write must give an empty description.
    return safefile::writeFile(path, png).description();
}

bool writePng(const QImage &image, const QString &path, int quality)
{
    const QString why = savePng(image, path, quality);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(why));
        return false;
    }
    return true;
}
