#pragma once

// Runs one of the built programs as a test would from a shell: arguments,
// an optional other user, a time limit that fails the run instead of
// hanging the test.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ProgramRun {
    bool finished = false; // false: killed at the time limit
    bool crashed = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// `asUser`: a numeric user id to run the program as (through setpriv, so the
// test must be root); 0 runs it as the test runs. `unset`: environment
// variables the program is started without.
inline ProgramRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 20000,
    int asUser = 0, const QStringList &unset = {})
{
    QProcess p;
    if (!unset.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name : unset)
            env.remove(name);
        p.setProcessEnvironment(env);
    }
    if (asUser != 0) {
        const QString id = QString::number(asUser);
        p.start(QStringLiteral("setpriv"),
            QStringList { "--reuid=" + id, "--regid=" + id, "--clear-groups", program } + args);
    } else {
        p.start(program, args);
    }
    ProgramRun run;
    run.finished = p.waitForFinished(timeoutMs);
    if (!run.finished) {
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    run.crashed = p.exitStatus() != QProcess::NormalExit;
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

} // namespace testsupport
