/*
 * Carries out the tool's output: messages to standard error, data to standard output and files
 * through safefile, whose problem is reported here so that callers need only the result.
 */
#include "Console.h"

#include "core/files/SafeFile.h"
#include "core/text/Printable.h"

#include <cstdio>

namespace console {

void message(const QString &text)
{
    const QByteArray line = "michikaze-fare: " + textprint::printable(text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

bool writeOutput(const QByteArray &bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // The flush matters because buffered bytes may fail only then, for instance on a full disk.
    return written == size_t(bytes.size()) && std::fflush(stdout) == 0;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    const safefile::Problem problem = safefile::writeFile(path, bytes);
    if (!problem.ok())
        message(QStringLiteral("%1: %2").arg(path, problem.description()));
    return problem.ok();
}

} // namespace console
