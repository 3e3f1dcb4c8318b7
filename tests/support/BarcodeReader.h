#pragma once

// Reads bar codes back from a picture with zbar, so that tests check what a
// scanner would read, not what the encoder was asked for. Test-only.

#include <QImage>
#include <QStringList>
#include <zbar.h>

namespace testbarcode {

using namespace zbar;

// Every code zbar finds in `image`, as "TYPE:data" (TYPE as zbar names it:
// CODE-128, I2/5, CODABAR, QR-Code, ...).
inline QStringList decode(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    pixels.reserve(gray.width() * gray.height());
    for (int y = 0; y < gray.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(gray.constScanLine(y)), gray.width());

    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *picture = zbar_image_create();
    zbar_image_set_format(picture, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(picture, unsigned(gray.width()), unsigned(gray.height()));
    zbar_image_set_data(picture, pixels.constData(), unsigned(pixels.size()), nullptr);
    QStringList found;
    if (zbar_scan_image(scanner, picture) > 0)
        for (const zbar_symbol_t *s = zbar_image_first_symbol(picture); s; s = zbar_symbol_next(s))
            found << QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))) + QLatin1Char(':')
                    + QString::fromUtf8(zbar_symbol_get_data(s));
    zbar_image_destroy(picture);
    zbar_image_scanner_destroy(scanner);
    return found;
}

} // namespace testbarcode
