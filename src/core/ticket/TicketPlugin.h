#pragma once

#include "core/ticket/Barcode.h"
#include "core/ticket/PlgInfo.h"
#include "core/ticket/TicketTemplate.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <variant>

// A ticket plug-in (*.4SP): a UTF-8 JSON document that describes a ticket.
// Nothing in it is ever run; the format is described in
// docs/ticket-plugin.md.
namespace ticket {

constexpr qint64 kMaxPluginBytes = 1 << 20;
constexpr int kMaxPreviewSize = 2000; // PrevWidth and PrevHeight, pixels

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextElement {
    QRect box;
    TicketTemplate text;
    bool mincho = false; // else Gothic
    int pixelSize = 12;
    bool bold = false;
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    QColor color = Qt::black;
    bool vertical = false; // top to bottom, one character under the other
};

struct LineElement {
    QLine line;
    int width = 1;
    QColor color = Qt::black;
};

struct RectElement {
    QRect box;
    std::optional<QColor> outline;
    std::optional<QColor> fill;
    int width = 1;
};

struct PictureElement {
    QRect box;
    QImage image; // null when the file is missing or unreadable: draws nothing
};

struct BarcodeElement {
    QRect box;
    Symbology symbology = Symbology::Code128;
    TicketTemplate data;
    QColor color = Qt::black;
};

using Element = std::variant<TextElement, LineElement, RectElement, PictureElement, BarcodeElement>;

struct TicketPlugin {
    PlgInfo info; // CorpCount is the number of companies
    QString notes;
    QStringList companies;
    QVector<Element> elements;
};

// A plug-in read, or why it is not a usable one.
struct PluginRead {
    std::optional<TicketPlugin> plugin;
    QString error; // why it was refused, for the plug-in's author; empty when read

    bool ok() const { return plugin.has_value(); }
};

// Reads the plug-in file at `path`: a regular file of at most
// kMaxPluginBytes. Pictures are read from the plug-in's folder.
PluginRead readTicketPlugin(const QString &path);

// The same from the file's bytes; `folder` is where pictures are looked for
// (none are read when it is empty).
PluginRead parseTicketPlugin(const QByteArray &bytes, const QString &folder);

} // namespace ticket
