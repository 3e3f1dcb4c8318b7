#pragma once

// What the dynamic linker maps when `program` starts, without running it
// (its LD_TRACE_LOADED_OBJECTS listing).

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace testsupport {

inline QByteArray mappedLibraries(const QString &program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_TRACE_LOADED_OBJECTS", "1");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForFinished(60000))
        return {};
    return p.readAllStandardOutput();
}

} // namespace testsupport
