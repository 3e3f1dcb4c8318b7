#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The side file "<settings file>.utf8": the exact texts that code page 932
// cannot hold, as one JSON object from control name to text, in UTF-8.
// It only ever adds to the settings file; losing it costs nothing but the
// characters the settings file shows as "?".
namespace exacttextfile {

QString pathFor(const QString &settingsPath);

// The texts of a side file's bytes; anything but a JSON object of strings
// contributes nothing.
QMap<QString, QString> parse(const QByteArray &json);
QByteArray serialize(const QMap<QString, QString> &texts);

// An absent, unreadable or malformed side file reads as empty; so does
// anything but a regular file of at most a few megabytes.
QMap<QString, QString> read(const QString &path);

// Writes `texts` crash-safe, or removes the file when there are none.
// Returns false on failure; the settings file stands without it.
bool write(const QString &path, const QMap<QString, QString> &texts);

} // namespace exacttextfile
