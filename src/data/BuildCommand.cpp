/*
 * Reads a source file whole, parses it and writes the encoded records to the target. The first
 * step that fails reports why on the console and ends the run with kExitFailed, so the target
 * isn't opened until the source has parsed without errors.
 */
#include "BuildCommand.h"

#include "Console.h"
#include "core/fare/FareCsvReader.h"
#include "core/fare/Hy3Writer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Far beyond the largest sensible source (301 lines with the longest
// names, every byte escaped), so a wrong file fails fast.
constexpr qint64 kMaxCsvBytes = qint64(256) << 20;
constexpr qint64 kReadChunk = 1 << 20;
constexpr int kErrorsShown = 50;

bool readSource(const QString &path, QByteArray &out)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        console::message(QStringLiteral("%1: is a folder").arg(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        console::message(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    // Reading goes on at exactly the limit, so a file of that size passes while a longer one ends
    // up above it and is refused below. At most one chunk is read beyond the limit.
    while (out.size() <= kMaxCsvBytes) {
        const QByteArray chunk = file.read(kReadChunk);
        // Empty at the end of the file and also on a read error; file.error() tells the two apart
        // after the loop.
        if (chunk.isEmpty())
            break;
        out += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        console::message(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    if (out.size() > kMaxCsvBytes) {
        console::message(QStringLiteral("%1: too large for a fare data source").arg(path));
        return false;
    }
    return true;
}

bool writeTarget(const QString &path, const QByteArray &bytes)
{
    // Written in full or not at all: a failed build leaves no half file.
    QSaveFile file(path);
    // The order matters: commit() is reached only after every byte was accepted, and without it
    // QSaveFile leaves an existing target as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        console::message(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int runBuild(const QString &csvPath, const QString &outPath)
{
    QByteArray csv;
    if (!readSource(csvPath, csv))
        return console::kExitFailed;
    const farecsv::ReadResult source = farecsv::read(csv);
    if (!source.errors.isEmpty()) {
        // With 53 errors, 50 are listed and the line after them says "3 more errors".
        for (int i = 0; i < source.errors.size() && i < kErrorsShown; ++i)
            console::message(QStringLiteral("%1: %2").arg(csvPath, source.errors.at(i).toString()));
        if (source.errors.size() > kErrorsShown)
            console::message(
                QStringLiteral("%1: %2 more errors").arg(csvPath).arg(source.errors.size() - kErrorsShown));
        console::message(QStringLiteral("nothing written"));
        return console::kExitFailed;
    }
    if (!writeTarget(outPath, hy3::write(source.records, source.nameBytes)))
        return console::kExitFailed;
    return console::kExitOk;
}
