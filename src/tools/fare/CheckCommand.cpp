/*
 * Prints the findings on one fare file and turns the verdict into the exit status. runCheck builds
 * the whole report as UTF-8 before it writes any of it, and passes the file name and both texts of
 * a finding through textprint::printable on the way.
 */
#include "CheckCommand.h"

#include "Console.h"
#include "core/fare/FareCheck.h"
#include "core/files/SafeFile.h"
#include "core/text/Printable.h"

#include <QFileInfo>

namespace {

// Every record a file can declare, so that a file of too many stops is
// checked as it is.
constexpr int kEveryRecord = 0x7FFF;

// Every label is seven characters wide. With the two spaces after it, the English text starts in
// column ten, right above the Japanese line, which is indented by nine spaces.
QByteArray label(farecheck::Severity severity)
{
    switch (severity) {
    case farecheck::Severity::Note:
        return "       ";
    case farecheck::Severity::Warning:
        return "warning";
    case farecheck::Severity::Fatal:
        return "error  ";
    }
    return {};
}

} // namespace

int runCheck(const QString &path)
{
    const auto file = hy3::readFile(path, kEveryRecord);
    if (!file) {
        console::message(QStringLiteral("%1: %2").arg(path, file.error().description()));
        return console::kExitFailed;
    }
    const QVector<farecheck::Finding> findings = farecheck::check(*file);
    QByteArray out = textprint::printable(QFileInfo(path).fileName()).toUtf8() + ":\n";
    for (const farecheck::Finding &f : findings)
        out += label(f.severity) + "  " + textprint::printable(f.message).toUtf8() + "\n         "
            + textprint::printable(f.japanese).toUtf8() + '\n';
    const bool refused = farecheck::refused(findings);
    out += refused
        ? "the simulator refuses or misreads this file（シミュレーターはこのファイルを正しく読めません）\n"
        : "the simulator reads this file（シミュレーターで使えます）\n";
    if (!console::writeOutput(out)) {
        console::message(QStringLiteral("cannot write to standard output"));
        return console::kExitFailed;
    }
    return refused ? console::kExitFailed : console::kExitOk;
}
