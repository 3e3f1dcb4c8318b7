/*
 * Turns the additions' settings, the last stop and unrecognised entries into INI text and back,
 * and reads or writes that text through safefile. Parsing runs line by line: the current group and
 * the key decide whether an entry goes to setKeys, set, applyLastStop or the map of other entries,
 * and the first bad line ends the parse as Damaged. Serializing starts from the same contents
 * structure and quotes values with quoted(), the counterpart of elements() and scalar().
 * Unrecognised entries bypass quoting in both directions and travel as raw text.
 */
#include "core/extensions/ExtensionSettingsFile.h"

#include "core/files/SafeFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace ext {

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kKeys = QStringLiteral("keys");
const QString kLastStop = QStringLiteral("lastStop");
const QStringList kLastStopKeys { QStringLiteral("routeNo"), QStringLiteral("section"),
    QStringLiteral("curRow"), QStringLiteral("backlight"), QStringLiteral("lateNight") };

// A value is written bare unless bare text would not read back the same.
QString quoted(const QString &value)
{
    // Outer spaces would be trimmed on reading and a comma would split a list of keys, so a key
    // named by a comma has to be quoted.
    const bool plain = !value.isEmpty() && value.trimmed() == value
        && !value.contains(QRegularExpression(QStringLiteral("[\",;\\\\\\n\\r=#]")));
    // An empty value is written as nothing after the "=", which scalar() returns as an empty text.
    if (value.isEmpty() || plain)
        return value;
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        // The parser splits the file into lines before it looks at quotes, so a raw line break
        // would cut the entry in two.
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out + u'"';
}

// The elements of a value, split at commas outside quotes; quoted elements
// unescaped. Nothing for an unclosed quote.
std::optional<QStringList> elements(const QString &raw)
{
    QStringList out;
    QString current;
    bool inQuotes = false;
    // Set once the element has had a quote: its text is then not trimmed, and spaces after the
    // closing quote are dropped.
    bool wasQuoted = false;
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (inQuotes) {
            if (c == u'\\' && i + 1 < raw.size()) {
                const QChar n = raw.at(++i);
                // Only n and r have a special meaning after a backslash; any other character
                // stands for itself, which covers the escaped quote and backslash.
                current += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            wasQuoted = true;
        } else if (c == u',') {
            out << (wasQuoted ? current : current.trimmed());
            current.clear();
            wasQuoted = false;
        } else if (!wasQuoted || !c.isSpace()) {
            current += c;
        }
    }
    if (inQuotes)
        return std::nullopt;
    // The last element has no comma after it. An empty value therefore gives a list of one empty
    // element, not an empty list, and "a," gives two elements.
    out << (wasQuoted ? current : current.trimmed());
    return out;
}

// A single value: a quoted text unescaped, a bare one as it stands.
std::optional<QString> scalar(const QString &raw)
{
    // A bare value is not split, so its commas remain part of the text.
    if (!raw.startsWith(u'"'))
        return raw;
    const auto parts = elements(raw);
    // A comma after the closing quote would make a second element, which a single value cannot
    // have.
    if (!parts || parts->size() != 1)
        return std::nullopt;
    return parts->first();
}

// Sets one field of the point. On failure the field may already be changed, so the caller must
// drop the point, as parseSettingsFile does by returning without storing it.
Result<void> applyLastStop(ResumePoint &point, const QString &key, const QString &value)
{
    bool ok = true;
    if (key == QLatin1String("routeNo"))
        point.routeNo = value;
    else if (key == QLatin1String("section"))
        point.sectionText = value;
    else if (key == QLatin1String("curRow"))
        point.curRow = value.toInt(&ok);
    else if (key == QLatin1String("backlight"))
        point.backlight = value.toInt(&ok);
    else if (key == QLatin1String("lateNight")) {
        ok = value == QLatin1String("true") || value == QLatin1String("false");
        point.lateNight = value == QLatin1String("true");
    }
    // Checks both numbers after any key. That is enough because they start at 0 and every earlier
    // entry passed the same test.
    if (!ok || point.curRow < 0 || point.backlight < 0 || point.backlight > 2)
        return Failure { QStringLiteral("%1: \"%2\" is not a valid value").arg(key, value) };
    return {};
}

} // namespace

QString settingsFilePathFor(const QString &in4Path)
{
    // The suffix is matched in any case, so "a.IN4" also gives "a.ini"; 4 is its length.
    if (in4Path.endsWith(QStringLiteral(".in4"), Qt::CaseInsensitive))
        return in4Path.left(in4Path.size() - 4) + QStringLiteral(".ini");
    return in4Path + QStringLiteral(".ini");
}

SettingsFileLoad parseSettingsFile(const QByteArray &bytes)
{
    SettingsFileLoad result;
    // Damaged until the end is reached, so every early return only has to supply its reason.
    result.status = SettingsFileLoad::Damaged;
    // Stateless makes a sequence cut off at the end of the bytes an error instead of something to
    // be continued by a later call. hasError() is meaningful only after the conversion to QString
    // has run.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError()) {
        result.error = QStringLiteral("UTF-8 のテキストではありません");
        return result;
    }
    // A byte order mark is not white space, so trimming would leave it and a first line "[keys]"
    // would not be seen as a group.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    SettingsFileContents &contents = result.contents;
    ResumePoint lastStop;
    bool hasLastStop = false;
    // Entries before the first group line count as General.
    QString group = kGeneral;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return of files with CRLF line ends.
        const QString line = lines.at(n).trimmed();
        const auto fail = [&](const QString &why) {
            result.error = QStringLiteral("%1 行目: %2").arg(n + 1).arg(why);
            return result;
        };
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.mid(1, line.size() - 2).trimmed().isEmpty())
                return fail(QStringLiteral("グループは [ ] で囲んだ名前です"));
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(u'=');
        // -1 means there is no "=", 0 that the name is empty. Only the first "=" separates, so a
        // value may contain more of them.
        if (eq <= 0)
            return fail(QStringLiteral("「名前=値」の形ではありません"));
        const QString key = line.left(eq).trimmed();
        const QString raw = line.mid(eq + 1).trimmed();
        // Stays a success for an unrecognised entry, which is stored without a check.
        Result<void> entry;
        if (group == kKeys && keyAction(key)) {
            const auto parts = elements(raw);
            if (!parts)
                return fail(QStringLiteral("引用符が閉じていません"));
            entry = contents.settings.setKeys(key, *parts);
        } else if (group == kGeneral && ExtensionSettings::names().contains(key)) {
            const auto value = scalar(raw);
            if (!value)
                return fail(QStringLiteral("引用符が閉じていません"));
            entry = contents.settings.set(key, *value);
        } else if (group == kLastStop && kLastStopKeys.contains(key)) {
            const auto value = scalar(raw);
            if (!value)
                return fail(QStringLiteral("引用符が閉じていません"));
            entry = applyLastStop(lastStop, key, *value);
            hasLastStop = true;
        } else {
            // This also takes unknown names inside the known groups. A repeated name keeps its
            // last value.
            contents.others[group].insert(key, raw);
        }
        // The settings' own reasons are worded for the command line (--ext).
        if (!entry)
            return fail(QStringLiteral("%1 の値「%2」は使えません")
                            .arg(group == kKeys ? QStringLiteral("keys.") + key : key, raw));
    }
    // Checked only after the last line, since each line changes one action and a clash midway may
    // be resolved by a later line.
    if (const auto clash = contents.settings.conflict()) {
        result.error = *clash;
        return result;
    }
    // Keys absent from the group keep the defaults of ResumePoint; without any known key there is
    // no last stop at all.
    if (hasLastStop)
        contents.lastStop = lastStop;
    result.status = SettingsFileLoad::Ok;
    return result;
}

QByteArray serializeSettingsFile(const SettingsFileContents &contents)
{
    QMap<QString, QStringList> groups; // group → its lines
    // The map sorts its groups by name, so this list holds the order in which they are written.
    QStringList order { kGeneral, kKeys };
    const ExtensionSettings &s = contents.settings;
    for (const QString &name : ExtensionSettings::names()) {
        if (name.startsWith(QStringLiteral("keys."))) {
            QStringList keys;
            for (const QString &key : s.keys.value(name.mid(5)))
                keys << quoted(key);
            groups[kKeys] << name.mid(5) + u'=' + keys.join(QStringLiteral(", "));
        } else {
            groups[kGeneral] << name + u'=' + quoted(s.text(name));
        }
    }
    if (contents.lastStop) {
        const ResumePoint &p = *contents.lastStop;
        order << kLastStop;
        groups[kLastStop] << QStringLiteral("routeNo=") + quoted(p.routeNo)
                          << QStringLiteral("section=") + quoted(p.sectionText)
                          << QStringLiteral("curRow=%1").arg(p.curRow)
                          << QStringLiteral("backlight=%1").arg(p.backlight)
                          << QStringLiteral("lateNight=") + (p.lateNight ? "true" : "false");
    }
    // Unrecognised entries of a known group join its lines under the one header; other groups
    // follow, sorted by name.
    for (auto group = contents.others.begin(); group != contents.others.end(); ++group) {
        if (!order.contains(group.key()))
            order << group.key();
        // The value is still in its written form. Quoting it again would add another layer of
        // escapes at each save.
        for (auto it = group->begin(); it != group->end(); ++it)
            groups[group.key()] << it.key() + u'=' + it.value();
    }
    QString text;
    for (const QString &group : order) {
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + group + QStringLiteral("]\n");
        for (const QString &line : groups.value(group))
            text += line + u'\n';
    }
    return text.toUtf8();
}

SettingsFileLoad loadSettingsFile(const QString &path)
{
    SettingsFileLoad result;
    if (path.isEmpty())
        return result;
    const safefile::ReadResult read = safefile::readFile(path, kMaxSettingsFileBytes);
    // No file is the normal case without saved settings: the result keeps the Missing status and
    // default contents, with no error.
    if (read.problem.failure == safefile::Failure::Missing)
        return result;
    if (!read.ok()) {
        result.status = SettingsFileLoad::Damaged;
        result.error = read.problem.description();
        return result;
    }
    return parseSettingsFile(read.bytes);
}

Result<void> saveSettingsFile(const QString &path, const SettingsFileContents &contents)
{
    const safefile::Problem problem = safefile::writeFile(path, serializeSettingsFile(contents));
    if (!problem.ok())
        return Failure { problem.description() };
    return {};
}

} // namespace ext
