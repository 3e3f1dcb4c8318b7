#include "BuildCommand.h"

#include "Console.h"
#include "core/fare/FareChart.h"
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

} // namespace

int runBuild(const QString &csvPath, const QString &outPath, bool chart)
{
    QByteArray csv;
    if (!readSource(csvPath, csv))
        return console::kExitFailed;
    QVector<FareRecord> records;
    QVector<QByteArray> nameBytes;
    QVector<farecsv::Error> errors;
    if (chart) {
        farechart::ReadResult source = farechart::read(csv);
        records = std::move(source.records);
        nameBytes = std::move(source.nameBytes);
        errors = std::move(source.errors);
    } else {
        farecsv::ReadResult source = farecsv::read(csv);
        records = std::move(source.records);
        nameBytes = std::move(source.nameBytes);
        errors = std::move(source.errors);
    }
    if (!errors.isEmpty()) {
        for (int i = 0; i < errors.size() && i < kErrorsShown; ++i) {
            console::message(QStringLiteral("%1: %2").arg(csvPath, errors.at(i).toString()));
            console::message(QStringLiteral("%1: %2").arg(csvPath, errors.at(i).toJapanese()));
        }
        if (errors.size() > kErrorsShown)
            console::message(
                QStringLiteral("%1: %2 more errors").arg(csvPath).arg(errors.size() - kErrorsShown));
        console::message(QStringLiteral("nothing written（何も書き込んでいません）"));
        return console::kExitFailed;
    }
    // The simulator refuses a file without stops; so does the tool.
    if (records.isEmpty()) {
        console::message(QStringLiteral("%1: no stops（停留所がありません）").arg(csvPath));
        console::message(QStringLiteral("nothing written（何も書き込んでいません）"));
        return console::kExitFailed;
    }
    // Written in full or not at all: a failed build leaves the target as it was.
    if (!console::writeFile(outPath, hy3::write(records, nameBytes)))
        return console::kExitFailed;
    return console::kExitOk;
}
