#include "core/ticket/Barcode.h"

#include <dlfcn.h>
#include <zint.h>

namespace ticket {

namespace {

// zint is opened on the first bar code drawn, not linked: a simulator that
// never shows a bar code pays nothing for it at start-up.
struct Zint {
    decltype(&ZBarcode_Create) create = nullptr;
    decltype(&ZBarcode_Delete) destroy = nullptr;
    decltype(&ZBarcode_Encode_and_Buffer) encodeAndBuffer = nullptr;
    bool loaded = false;

    Zint()
    {
        void *handle = dlopen(MICHIKAZE_ZINT_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        create = reinterpret_cast<decltype(create)>(dlsym(handle, "ZBarcode_Create"));
        destroy = reinterpret_cast<decltype(destroy)>(dlsym(handle, "ZBarcode_Delete"));
        encodeAndBuffer
            = reinterpret_cast<decltype(encodeAndBuffer)>(dlsym(handle, "ZBarcode_Encode_and_Buffer"));
        loaded = create && destroy && encodeAndBuffer;
    }
};

const Zint &zint()
{
    static const Zint library;
    return library;
}

struct Entry {
    const char *name;
    Symbology symbology;
};

// Several names for one code, as Japanese and international usage name them.
constexpr Entry kNames[] = {
    { "code128", Symbology::Code128 },
    { "itf", Symbology::Interleaved2of5 },
    { "interleaved2of5", Symbology::Interleaved2of5 },
    { "codabar", Symbology::Codabar },
    { "nw7", Symbology::Codabar },
    { "code39", Symbology::Code39 },
    { "ean13", Symbology::Ean13 },
    { "jan13", Symbology::Ean13 },
    { "qr", Symbology::QrCode },
    { "datamatrix", Symbology::DataMatrix },
};

int zintId(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code128:
        return BARCODE_CODE128;
    case Symbology::Interleaved2of5:
        return BARCODE_C25INTER;
    case Symbology::Codabar:
        return BARCODE_CODABAR;
    case Symbology::Code39:
        return BARCODE_CODE39;
    case Symbology::Ean13:
        return BARCODE_EANX;
    case Symbology::QrCode:
        return BARCODE_QRCODE;
    case Symbology::DataMatrix:
        return BARCODE_DATAMATRIX;
    }
    return BARCODE_CODE128;
}

} // namespace

std::optional<Symbology> symbologyNamed(const QString &name)
{
    for (const Entry &e : kNames)
        if (name == QLatin1String(e.name))
            return e.symbology;
    return std::nullopt;
}

bool isLinear(Symbology symbology)
{
    return symbology != Symbology::QrCode && symbology != Symbology::DataMatrix;
}

bool barcodeLibraryAvailable()
{
    return zint().loaded;
}

std::optional<QImage> encodeBarcode(Symbology symbology, const QByteArray &utf8Data)
{
    const Zint &z = zint();
    if (!z.loaded || utf8Data.isEmpty())
        return std::nullopt;
    zint_symbol *symbol = z.create();
    if (!symbol)
        return std::nullopt;
    symbol->symbology = zintId(symbology);
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    // Half the default scale is one pixel per module; the bitmap holds '1'
    // for a bar and '0' for a space.
    symbol->scale = 0.5f;
    symbol->output_options = BARCODE_QUIET_ZONES | OUT_BUFFER_INTERMEDIATE;
    const int status = z.encodeAndBuffer(
        symbol, reinterpret_cast<const unsigned char *>(utf8Data.constData()), int(utf8Data.size()), 0);
    std::optional<QImage> modules;
    if (status < ZINT_ERROR && symbol->bitmap && symbol->bitmap_width > 0 && symbol->bitmap_height > 0) {
        const int width = symbol->bitmap_width;
        const bool linear = isLinear(symbology);
        const int height = linear ? 1 : symbol->bitmap_height;
        // Every row of a linear code is the same; the middle one is clear
        // of any bearer bar or text.
        const int firstRow = linear ? symbol->bitmap_height / 2 : 0;
        QImage image(width, height, QImage::Format_Mono);
        image.setColorTable({ qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255) });
        for (int y = 0; y < height; ++y) {
            const unsigned char *row = symbol->bitmap + size_t(firstRow + y) * size_t(width);
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, row[x] == '1' ? 1 : 0);
        }
        modules = image;
    }
    z.destroy(symbol);
    return modules;
}

} // namespace ticket
