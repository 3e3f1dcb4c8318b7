#include "sound/SoundFileType.h"

namespace soundfiletype {
namespace {

constexpr int kEndingLength = 3;

// Only the blank is trimmed: a tab or a full-width space stays part of the
// ending, as it did for the original program.
QString trimBlanks(const QString &text)
{
    int first = 0;
    int last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

SoundFileType fromPath(const QString &path)
{
    const QString ending = trimBlanks(path.right(kEndingLength).toUpper());
    if (ending == QLatin1String("WAV"))
        return SoundFileType::Wave;
    if (ending == QLatin1String("MP3"))
        return SoundFileType::Mpeg;
    if (ending == QLatin1String("MID"))
        return SoundFileType::Sequencer;
    return SoundFileType::None;
}

bool contentFits(SoundFileType type, const QByteArray &head)
{
    switch (type) {
    case SoundFileType::Wave:
        return head.size() >= kHeadLength && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
    case SoundFileType::Sequencer:
        return head.startsWith("MThd");
    case SoundFileType::Mpeg:
        return !head.isEmpty();
    case SoundFileType::None:
        break;
    }
    return false;
}

} // namespace soundfiletype
