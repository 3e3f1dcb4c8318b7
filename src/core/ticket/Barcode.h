#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace ticket {

// The bar codes a ticket can carry. Each is encoded by zint; none is encoded
// here by hand.
enum class Symbology { Code128, Interleaved2of5, Codabar, Code39, Ean13, QrCode, DataMatrix };

// The symbology a plug-in names ("code128", "itf", "nw7", ...), if known.
std::optional<Symbology> symbologyNamed(const QString &name);

// A linear code is one row of bars that may be stretched to any height; a
// matrix code is square modules.
bool isLinear(Symbology symbology);

// The modules of `data` in `symbology`, with the quiet zones the code
// requires: one pixel per module, set pixels are bars (Format_Mono, index 1
// set). A linear code is one pixel high. Nothing when zint is not installed
// or the data cannot be encoded in that symbology.
std::optional<QImage> encodeBarcode(Symbology symbology, const QByteArray &utf8Data);

// True when the bar-code library could be loaded (it is loaded on first use).
bool barcodeLibraryAvailable();

} // namespace ticket
