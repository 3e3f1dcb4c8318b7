/*
 * Prints a fare file as CSV, damaged or not, as long as it can be read at all. runDump first sends
 * warnings about the file's state to standard error, then picks the chart or stop form and writes
 * the CSV to standard output, so the two never mix. Warnings leave the exit status at 0.
 */
#include "DumpCommand.h"

#include "Console.h"
#include "core/fare/FareChart.h"
#include "core/fare/FareCsvWriter.h"
#include "core/fare/Hy3Reader.h"

namespace {

// Every record a file can declare, so that dump shows files the simulator
// would refuse as they are.
constexpr int kEveryRecord = 0x7FFF;

// The first two cases return, as nothing further can be said without a positive record count. The
// last two are independent, and a file can get both warnings.
void warnAbout(const QString &path, const Hy3ReadResult &file)
{
    const int n = file.declaredCount;
    if (!file.headerComplete) {
        console::message(QStringLiteral("%1: file ends inside its record count; no stops").arg(path));
        return;
    }
    if (n <= 0) {
        console::message(
            QStringLiteral("%1: record count is %2; the simulator refuses the file").arg(path).arg(n));
        return;
    }
    if (file.truncated) {
        // The record after the last complete one is where the file ends: with 2 complete of 5
        // declared, the message names record 3 of 5.
        const int k = file.completeRecords + 1;
        console::message(
            QStringLiteral("%1: file ends %2 record %3 of %4; %5 complete, missing fields shown as "
                           "empty names and 0")
                .arg(path, file.endsBetweenRecords ? QStringLiteral("before") : QStringLiteral("inside"))
                .arg(k)
                .arg(n)
                .arg(file.completeRecords));
    }
    if (file.exceedsTable()) {
        console::message(QStringLiteral("%1: %2 stops; the simulator takes at most %3 and refuses the file")
                             .arg(path)
                             .arg(n)
                             .arg(kFareRows));
    }
}

} // namespace

int runDump(const QString &path, bool chart)
{
    const auto file = hy3::readFile(path, kEveryRecord);
    if (!file) {
        console::message(QStringLiteral("%1: %2").arg(path, file.error().description()));
        return console::kExitFailed;
    }
    warnAbout(path, *file);
    if (chart) {
        // An obstacle only switches the form. Clearing the flag here makes the choice below fall
        // to the stop form.
        if (const auto obstacle = farechart::obstacle(file->records)) {
            console::message(QStringLiteral("%1: %2; the chart cannot hold it, so the stop form follows")
                                 .arg(path, obstacle->message));
            chart = false;
        }
    }
    const QByteArray csv = chart ? farechart::write(file->records, file->nameBytes)
                                 : farecsv::write(file->records, file->nameBytes);
    if (!console::writeOutput(csv)) {
        console::message(QStringLiteral("cannot write to standard output"));
        return console::kExitFailed;
    }
    return console::kExitOk;
}
