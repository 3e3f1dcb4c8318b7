#include "core/settings/ExactTextFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxSideFileBytes));
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            texts.insert(it.key(), it.value().toString());
    return texts;
}

bool write(const QString &path, const QMap<QString, QString> &texts)
{
    if (texts.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    QJsonObject object;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        object.insert(it.key(), it.value());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    return file.commit();
}

} // namespace exacttextfile
