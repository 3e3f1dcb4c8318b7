/*
 * Keeps a map of texts as a JSON side file next to the settings file. Reading falls back to an
 * empty map on failure, so callers get no error from it, whereas write() reports success or
 * failure.
 */
#include "core/settings/ExactTextFile.h"

#include "core/files/SafeFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <sys/stat.h>

namespace {
constexpr qint64 kMaxSideFileBytes = 4 * 1024 * 1024;
}

namespace exacttextfile {

QString pathFor(const QString &settingsPath)
{
    return settingsPath + QStringLiteral(".utf8");
}

QMap<QString, QString> parse(const QByteArray &json)
{
    QMap<QString, QString> texts;
    // Malformed JSON, or a document that is an array, gives an empty object here, so the loop
    // simply finds nothing.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            texts.insert(it.key(), it.value().toString());
    return texts;
}

QByteArray serialize(const QMap<QString, QString> &texts)
{
    QJsonObject object;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QMap<QString, QString> read(const QString &path)
{
    const safefile::ReadResult file = safefile::readFile(path, kMaxSideFileBytes);
    return file.ok() ? parse(file.bytes) : QMap<QString, QString>();
}

bool write(const QString &path, const QMap<QString, QString> &texts)
{
    if (texts.isEmpty()) {
        // Only a file of our own is removed; a link stays and gets an empty
        // object, and anything else is no side file of ours to touch.
        struct stat st { };
        // lstat() looks at a link itself and not at its target. A path that does not exist already
        // is the wanted result and counts as success; other errors are failures.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return errno == ENOENT;
        if (S_ISREG(st.st_mode))
            return QFile::remove(path);
        if (!S_ISLNK(st.st_mode))
            return false;
    }
    // Reached with texts to store, or with none when the path is a link; then an empty object is
    // written.
    return safefile::writeFile(path, serialize(texts)).ok();
}

} // namespace exacttextfile
