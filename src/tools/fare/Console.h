#pragma once

#include <QByteArray>
#include <QString>

// The tool's streams: data goes to standard output as raw bytes, messages
// to standard error as UTF-8 lines prefixed with the tool's name.
namespace console {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void message(const QString &text);
bool writeOutput(const QByteArray &bytes);

} // namespace console
