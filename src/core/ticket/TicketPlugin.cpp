/*
 * Turns a ticket plug-in, a JSON file, into a checked TicketPlugin or into one reason for refusing
 * it. readTicketPlugin loads the bytes and hands them with the file's folder to parseTicketPlugin,
 * which checks the header, then the info record, notes, companies and elements in that order. The
 * Members objects used on the way report into one shared error text, so the first failure stands
 * and the result is dropped as a whole. Pictures are loaded during parsing; one that cannot be
 * used leaves an empty image instead of refusing the plug-in.
 */
#include "core/ticket/TicketPlugin.h"

#include "core/files/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace ticket {

namespace {

constexpr int kMaxElements = 512;
constexpr int kMaxCompanies = 100;
constexpr int kMaxTextLength = 4000;
// With offsets and sizes both capped here, a box edge reaches at most 10000 + 10000 - 1 = 19999,
// far from overflowing an int.
constexpr int kMaxCoordinate = 10000;
constexpr int kMaxFontPixels = 1000;
constexpr int kMaxLineWidth = 100;
constexpr qint64 kMaxPictureBytes = 16 << 20;
constexpr int kMaxPictureSide = 4000;

// Checks the members of one JSON object as they are taken: an absent
// member gives its default, one of the wrong type or out of its range fails
// the whole plug-in, and the first failure is what is reported.
class Members {
public:
    // Holds references to the object and to the error text, so both must outlive the reader.
    // Readers built on the same error text see each other's failures.
    Members(const QJsonObject &object, QString where, QString &error)
        : object_(object)
        , where_(std::move(where))
        , error_(error)
    {
    }

    bool failed() const { return !error_.isEmpty(); }

    int integer(const char *key, int fallback, qint64 low, qint64 high)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        const double d = v.toDouble();
        if (!v.isDouble() || !std::isfinite(d) || std::floor(d) != d || d < double(low) || d > double(high)) {
            fail(key, QStringLiteral("an integer from %1 to %2").arg(low).arg(high));
            return fallback;
        }
        return int(d);
    }

    bool boolean(const char *key, bool fallback)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(key, QStringLiteral("true or false"));
        return v.toBool(fallback);
    }

    // An absent member with no fallback comes back as a null text, which choice and readElement
    // use to tell "not given" from an unknown value.
    QString text(const char *key, const QString &fallback = QString())
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isString() || v.toString().size() > kMaxTextLength) {
            fail(key, QStringLiteral("a text of at most %1 characters").arg(kMaxTextLength));
            return fallback;
        }
        return v.toString();
    }

    // One of `choices`; the index of the one given.
    int choice(const char *key, std::initializer_list<const char *> choices, int fallback)
    {
        const QString value = text(key);
        if (value.isNull() || failed())
            return fallback;
        int i = 0;
        for (const char *c : choices) {
            if (value == QLatin1String(c))
                return i;
            ++i;
        }
        QStringList names;
        for (const char *c : choices)
            names << QLatin1String(c);
        fail(key, QStringLiteral("one of %1").arg(names.join(QStringLiteral(", "))));
        return fallback;
    }

    std::optional<QColor> color(const char *key, std::optional<QColor> fallback)
    {
        static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        // An explicit null differs from an absent member: null means no colour, while absence
        // takes the fallback. For a rect, "outline": null drops the outline and leaving it out
        // gives a black one.
        if (v.isNull())
            return std::nullopt;
        if (!v.isString() || !rgb.match(v.toString()).hasMatch()) {
            fail(key, QStringLiteral("a colour \"#rrggbb\" or null"));
            return fallback;
        }
        return QColor(v.toString());
    }

    QRect box()
    {
        // One statement per member fixes the order of the checks; as arguments of one call they
        // would run in unspecified order, which could change the failure reported. An absent w or
        // h gives 0, an empty box that the painter skips.
        const int x = integer("x", 0, -kMaxCoordinate, kMaxCoordinate);
        const int y = integer("y", 0, -kMaxCoordinate, kMaxCoordinate);
        const int w = integer("w", 0, 0, kMaxCoordinate);
        const int h = integer("h", 0, 0, kMaxCoordinate);
        return QRect(x, y, w, h);
    }

    void fail(const char *key, const QString &expected)
    {
        // Later failures are dropped. A bad size in the third element reads: elements[2]: "size"
        // must be an integer from 1 to 1000.
        if (error_.isEmpty())
            error_ = QStringLiteral("%1\"%2\" must be %3").arg(where_, QLatin1String(key), expected);
    }

private:
    const QJsonObject &object_;
    QString where_;
    QString &error_;
};

bool isPictureFormat(const QByteArray &format)
{
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif" || format == "bmp";
}

// Where `name` lies once every link on the way is followed, when that is
// inside the plug-in's folder (or below it); empty otherwise. A link inside
// the folder that points out of it is as far out as its target.
QString pathInside(const QString &folder, const QString &name)
{
    // Qt hands a name holding a NUL back as it is, and the system would
    // read it only up to the NUL: such a name is no name.
    if (folder.contains(QChar(0)) || name.contains(QChar(0)))
        return QString();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QString real = QFileInfo(QDir(folder).filePath(name)).canonicalFilePath();
    // The slash matters: with root /p/a, the file /p/ab/x.png shares the prefix but is not below
    // it. canonicalFilePath is empty for a path that does not exist, so a missing file ends here
    // as well.
    if (real.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return QString();
    return real;
}

// Reads a picture beside the plug-in: only a plain relative name that really
// lies inside the plug-in's folder, only as PNG, JPEG, GIF or BMP judged by
// its content (a format such as SVG could load other files of its own), and
// through the safe reader. Anything else draws nothing.
QImage readPicture(const QString &folder, const QString &name)
{
    // Splitting on both slashes compares whole path parts: "..\x.png" and "a/../b.png" are
    // refused, "a..b.png" is not.
    if (folder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name)
        || name.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral("..")))
        return QImage();
    const QString path = pathInside(folder, name);
    if (path.isEmpty())
        return QImage();
    safefile::ReadResult file = safefile::readFile(path, kMaxPictureBytes);
    if (!file.ok())
        return QImage();
    QBuffer buffer(&file.bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!isPictureFormat(format))
        return QImage();
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    // With detection off the reader is held to the format just checked; otherwise it could settle
    // on another one by itself.
    reader.setAutoDetectImageFormat(false);
    // The size is asked before decoding, so an oversized picture is turned away before memory for
    // its pixels is taken: at four bytes a pixel, 4000 × 4000 already needs 64 MB.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return QImage();
    return reader.read();
}

// Returns nothing both for an unknown type and, with error set, for a missing or wrong one; the
// caller tells them apart by error. An element returned while error is set may hold fallbacks and
// must not be used.
std::optional<Element> readElement(const QJsonObject &o, int index, const QString &folder, QString &error)
{
    Members m(o, QStringLiteral("elements[%1]: ").arg(index), error);
    const QString type = m.text("type");
    if (type == QLatin1String("text")) {
        TextElement e;
        e.box = m.box();
        e.text = TicketTemplate(m.text("text"));
        e.mincho = m.choice("font", { "gothic", "mincho" }, 0) == 1;
        e.pixelSize = m.integer("size", 12, 1, kMaxFontPixels);
        e.bold = m.boolean("bold", false);
        // The cast relies on the choices standing in the enumerators' order, which the painter
        // also uses to index its alignment tables; reorder all of them together.
        e.align = Align(m.choice("align", { "left", "center", "right" }, 0));
        e.valign = VAlign(m.choice("valign", { "top", "middle", "bottom" }, 0));
        e.color = m.color("color", QColor(Qt::black)).value_or(QColor(Qt::transparent));
        e.vertical = m.boolean("vertical", false);
        return e;
    }
    if (type == QLatin1String("line")) {
        LineElement e;
        const int x1 = m.integer("x1", 0, -kMaxCoordinate, kMaxCoordinate);
        const int y1 = m.integer("y1", 0, -kMaxCoordinate, kMaxCoordinate);
        const int x2 = m.integer("x2", 0, -kMaxCoordinate, kMaxCoordinate);
        const int y2 = m.integer("y2", 0, -kMaxCoordinate, kMaxCoordinate);
        e.line = QLine(x1, y1, x2, y2);
        e.width = m.integer("width", 1, 1, kMaxLineWidth);
        e.color = m.color("color", QColor(Qt::black)).value_or(QColor(Qt::transparent));
        return e;
    }
    if (type == QLatin1String("rect")) {
        RectElement e;
        e.box = m.box();
        // Outline and fill stay optional: an empty one tells the painter to skip that part, so by
        // default a rect is an outline without a fill.
        e.outline = m.color("outline", QColor(Qt::black));
        e.fill = m.color("fill", std::nullopt);
        e.width = m.integer("width", 1, 1, kMaxLineWidth);
        return e;
    }
    if (type == QLatin1String("picture")) {
        PictureElement e;
        e.box = m.box();
        const QString file = m.text("file");
        if (!m.failed())
            e.image = readPicture(folder, file);
        return e;
    }
    if (type == QLatin1String("barcode")) {
        BarcodeElement e;
        e.box = m.box();
        const QString name = m.text("symbology", QStringLiteral("code128"));
        const auto symbology = symbologyNamed(name);
        if (!symbology && !m.failed())
            m.fail("symbology",
                QStringLiteral("a known bar code (code128, itf, nw7, code39, ean13, qr, datamatrix)"));
        // Code128 only keeps the field valid here; with an unknown name error is already set and
        // the element is never drawn.
        e.symbology = symbology.value_or(Symbology::Code128);
        e.data = TicketTemplate(m.text("data"));
        e.color = m.color("color", QColor(Qt::black)).value_or(QColor(Qt::transparent));
        return e;
    }
    if (type.isNull() && !m.failed())
        m.fail("type", QStringLiteral("given"));
    // An element type of a later version is passed over.
    return std::nullopt;
}

PluginRead refused(const QString &why)
{
    PluginRead read;
    read.error = why;
    return read;
}

} // namespace

PluginRead parseTicketPlugin(const QByteArray &bytes, const QString &folder)
{
    if (bytes.size() > kMaxPluginBytes)
        return refused(QStringLiteral("larger than %1 bytes").arg(kMaxPluginBytes));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return refused(
            QStringLiteral("not JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!document.isObject())
        return refused(QStringLiteral("the top level is not a JSON object"));
    const QJsonObject top = document.object();
    if (top.value(QLatin1String("format")) != QJsonValue(QStringLiteral("michikaze-ticket")))
        return refused(QStringLiteral("\"format\" must be \"michikaze-ticket\""));
    if (top.value(QLatin1String("version")) != QJsonValue(1))
        return refused(QStringLiteral("\"version\" must be 1"));

    QString error;
    TicketPlugin plugin;
    const QJsonValue infoValue = top.value(QLatin1String("info"));
    if (!infoValue.isObject())
        return refused(QStringLiteral("\"info\" must be an object"));
    const QJsonObject info = infoValue.toObject();
    Members i(info, QStringLiteral("info: "), error);
    PlgInfo &p = plugin.info;
    p.PrevWidth = i.integer("PrevWidth", 0, 1, kMaxPreviewSize);
    p.PrevHeight = i.integer("PrevHeight", 0, 1, kMaxPreviewSize);
    // An absent member is no failure for integer, which returned 0 for it, so the two required
    // sizes need a test of their own.
    if (!info.contains(QLatin1String("PrevWidth")))
        i.fail("PrevWidth", QStringLiteral("given"));
    if (!info.contains(QLatin1String("PrevHeight")))
        i.fail("PrevHeight", QStringLiteral("given"));
    constexpr qint64 kLow = std::numeric_limits<qint32>::min();
    constexpr qint64 kHigh = std::numeric_limits<qint32>::max();
    // These take the whole 32-bit range: 2147483647 passes, 2147483648 refuses the plug-in.
    // Reserved and CorpCount are not in the table, so a file's own values for them are ignored.
    const std::pair<const char *, qint32 *> fields[] = {
        { "CanDate", &p.CanDate },
        { "CanTime", &p.CanTime },
        { "CanRouteNo", &p.CanRouteNo },
        { "CanStopName", &p.CanStopName },
        { "CanBarcode", &p.CanBarcode },
        { "BarcodeCount", &p.BarcodeCount },
        { "RouteMax", &p.RouteMax },
        { "BarcodeMode", &p.BarcodeMode },
        { "StopFrom", &p.StopFrom },
        { "StopTo", &p.StopTo },
    };
    for (const auto &[key, field] : fields)
        *field = i.integer(key, 0, kLow, kHigh);

    Members t(top, QString(), error);
    plugin.notes = t.text("notes");
    const QJsonValue companies = top.value(QLatin1String("companies"));
    if (!companies.isUndefined()) {
        if (!companies.isArray() || companies.toArray().size() > kMaxCompanies)
            t.fail("companies", QStringLiteral("an array of at most %1 names").arg(kMaxCompanies));
        for (const QJsonValue &name : companies.toArray()) {
            if (!name.isString() || name.toString().size() > kMaxTextLength) {
                t.fail("companies", QStringLiteral("an array of texts"));
                break;
            }
            plugin.companies << name.toString();
        }
    }
    // Counted from the list, so the indexes 0 to CorpCount - 1 fit the names kept.
    p.CorpCount = qint32(plugin.companies.size());

    const QJsonValue elements = top.value(QLatin1String("elements"));
    if (!elements.isUndefined() && (!elements.isArray() || elements.toArray().size() > kMaxElements))
        t.fail("elements", QStringLiteral("an array of at most %1 objects").arg(kMaxElements));
    const QJsonArray list = elements.toArray();
    for (int n = 0; n < list.size() && error.isEmpty(); ++n) {
        if (!list.at(n).isObject()) {
            t.fail("elements", QStringLiteral("an array of objects"));
            break;
        }
        // An empty result without an error is a skipped type, so plugin.elements can be shorter
        // than the file's list; n stays the index in the file, which is what messages show.
        if (auto element = readElement(list.at(n).toObject(), n, folder, error))
            plugin.elements.append(std::move(*element));
    }
    if (!error.isEmpty())
        return refused(error);
    PluginRead read;
    read.plugin = std::move(plugin);
    return read;
}

PluginRead readTicketPlugin(const QString &path)
{
    const safefile::ReadResult file = safefile::readFile(path, kMaxPluginBytes);
    if (!file.ok())
        return refused(file.problem.description());
    // Pictures are looked up beside the path as given: absolutePath does not follow links, so for
    // a linked plug-in file it is the link's folder.
    return parseTicketPlugin(file.bytes, QFileInfo(path).absolutePath());
}

} // namespace ticket
