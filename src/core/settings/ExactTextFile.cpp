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

QMap<QString, QString> read(const QString &path)
{
    QMap<QString, QString> texts;
    const safefile::ReadResult file = safefile::readFile(path, kMaxSideFileBytes);
    if (!file.ok())
        return texts;
    const QJsonObject object = QJsonDocument::fromJson(file.bytes).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            texts.insert(it.key(), it.value().toString());
    return texts;
}

bool write(const QString &path, const QMap<QString, QString> &texts)
{
    QJsonObject object;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        object.insert(it.key(), it.value());
    if (texts.isEmpty()) {
        // Only a file of our own is removed; a link stays and gets an empty
        // object, and anything else is no side file of ours to touch.
        struct stat st { };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return errno == ENOENT;
        if (S_ISREG(st.st_mode))
            return QFile::remove(path);
        if (!S_ISLNK(st.st_mode))
            return false;
    }
    return safefile::writeFile(path, QJsonDocument(object).toJson(QJsonDocument::Indented)).ok();
}

} // namespace exacttextfile
