#pragma once

#include <QByteArray>
#include <QString>

// The tool's streams: data goes to standard output as raw bytes, messages
// to standard error as UTF-8 lines prefixed with the tool's name; nothing
// read from a file reaches the terminal as a control character.
namespace console {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// One line on standard error, made printable (textprint::printable).
void message(const QString &text);
bool writeOutput(const QByteArray &bytes);
// `bytes` as the file at `path`, in full or not at all, through the safe
// writer: a special or read-only file in its place is refused and left as
// it is. False after saying why.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace console
