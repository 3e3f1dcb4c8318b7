#include "BuildCommand.h"

#include "Console.h"
#include "core/fare/FareCsvReader.h"
#include "core/fare/Hy3Writer.h"
#include "core/files/SafeFile.h"

namespace {

// Far beyond the largest sensible source (301 lines with the longest
// names, every byte escaped), so a wrong file fails fast.
constexpr qint64 kMaxCsvBytes = qint64(256) << 20;
constexpr int kErrorsShown = 50;

bool readSource(const QString &path, QByteArray &out)
{
    const safefile::ReadResult source = safefile::readFile(path, kMaxCsvBytes);
    if (!source.ok()) {
        console::message(QStringLiteral("%1: %2").arg(path, source.problem.description()));
        return false;
    }
    out = source.bytes;
    return true;
}

bool writeTarget(const QString &path, const QByteArray &bytes)
{
    // Written in full or not at all, and never over a device or FIFO: a
    // failed build leaves the target as it was.
    const safefile::Problem problem = safefile::writeFile(path, bytes);
    if (!problem.ok()) {
        console::message(QStringLiteral("%1: %2").arg(path, problem.description()));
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
        for (int i = 0; i < source.errors.size() && i < kErrorsShown; ++i)
            console::message(QStringLiteral("%1: %2").arg(csvPath, source.errors.at(i).toString()));
        if (source.errors.size() > kErrorsShown)
            console::message(
                QStringLiteral("%1: %2 more errors").arg(csvPath).arg(source.errors.size() - kErrorsShown));
        console::message(QStringLiteral("nothing written"));
        return console::kExitFailed;
    }
    // The simulator refuses a file without stops; so does the tool.
    if (source.records.isEmpty()) {
        console::message(QStringLiteral("%1: no stops").arg(csvPath));
        console::message(QStringLiteral("nothing written"));
        return console::kExitFailed;
    }
    if (!writeTarget(outPath, hy3::write(source.records, source.nameBytes)))
        return console::kExitFailed;
    return console::kExitOk;
}
