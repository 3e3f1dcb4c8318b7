#pragma once

#include "core/audio/SpeechAudio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct VoiceSettings;

// Open JTalk as this program runs it: the `open_jtalk` program of Debian's
// open-jtalk package with its dictionary (open-jtalk-mecab-naist-jdic) and
// an HTS voice file, one child process for each text. What it writes is read
// back here: the sound (a 16-bit PCM WAV file, one RIFF file for each line
// of the text) and its trace, whose text analysis tells what was said.
namespace openjtalk {

// The program to run: $MICHIKAZE_OPEN_JTALK when set (tests put stand-ins
// there), else `open_jtalk` on the PATH; empty when there is none.
QString findProgram();
// The dictionary folder: $MICHIKAZE_OPEN_JTALK_DIC when set, else where
// Debian installs it.
QString defaultDictionary();
// Why the dictionary folder cannot be used, empty when it can.
QString dictionaryProblem(const QString &folder);

// The arguments of one run. Options whose value is the engine's own
// default are left out, so that the default voice is heard exactly as the
// engine makes it.
QStringList arguments(const QString &dictionary, const QString &voiceFile, const VoiceSettings &voice,
    const QString &waveOut, const QString &traceOut, const QString &textIn);

// The largest sound file a run may write (the child is stopped beyond it).
constexpr qint64 kMaxWaveBytes = 64 * 1024 * 1024;
constexpr qint64 kMaxTraceBytes = 8 * 1024 * 1024;

// What the trace says was pronounced: katakana with the pauses 、。？！ and
// the kanji the dictionary could not read marked as [龘]; `unread` lists
// those kanji.
struct Analysis {
    QString reading;
    QList<char32_t> unread;
    bool found = false; // the trace had a text analysis at all
};
Analysis analyse(const QByteArray &trace);

// The samples of `wave` (one or more RIFF files one after the other, as the
// engine writes one for each line): false with `why` for anything but
// 16-bit mono PCM of one rate.
bool readWave(const QByteArray &wave, SpeechAudio *audio, QString *why);

// The marks around a kanji that nothing could read.
extern const QChar kUnreadOpen;
extern const QChar kUnreadClose;

} // namespace openjtalk
