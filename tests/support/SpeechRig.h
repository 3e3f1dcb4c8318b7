#pragma once

// The speech engine as tests run it: the voices and readings the build
// placed beside the programs' data, with the voice settings and the speech
// cache in a folder of the test's own, and stand-ins for open_jtalk.

#include "announce/speech/OpenJTalk.h"
#include "announce/speech/OpenJTalkEngine.h"
#include "core/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace testsupport {

inline OpenJTalkEngine::Resources speechResources(const QString &folder)
{
    OpenJTalkEngine::Resources r = OpenJTalkEngine::defaultResources(QStringLiteral(MICHIKAZE_SAMPLES_DIR));
    r.voiceFile = QDir(folder).filePath(QStringLiteral("voice.ini"));
    r.cacheFolder = QDir(folder).filePath(QStringLiteral("cache"));
    return r;
}

// The voice file of the default voice as the build placed it.
inline QString defaultVoiceFile()
{
    return QStringLiteral(MICHIKAZE_SAMPLES_DIR "/voice/mei/mei_normal.htsvoice");
}

// A stand-in for open_jtalk in `folder`: a shell script that finds the
// files of the run in its arguments ($out the sound, $trace the trace,
// $text the text) and then does `body`; `$real` is the real engine. Every
// run appends a line to runs.log beside it.
inline QString fakeEngine(const QString &folder, const QString &name, const QByteArray &body)
{
    const QString path = QDir(folder).filePath(name);
    const QByteArray script = "#!/bin/sh\n"
                              "real='"
        + QFile::encodeName(openjtalk::findProgram()) + "'\n" + "echo run >> '"
        + QFile::encodeName(QDir(folder).filePath(QStringLiteral("runs.log"))) + "'\n"
        + "out= trace= text=\n"
          "for a in \"$@\"; do text=$a; done\n"
          "prev=\n"
          "for a in \"$@\"; do\n"
          "  case $prev in -ow) out=$a;; -ot) trace=$a;; esac\n"
          "  prev=$a\n"
          "done\n"
        + body + "\n";
    if (!safefile::writeFile(path, script).ok())
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// How often the stand-ins of `folder` were run.
inline int engineRuns(const QString &folder)
{
    QFile log(QDir(folder).filePath(QStringLiteral("runs.log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return int(log.readAll().count('\n'));
}

} // namespace testsupport
