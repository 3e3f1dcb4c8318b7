#include "sound/SoundDecoder.h"

#include "core/files/SafeFile.h"
#include "core/text/Printable.h"
#include "sound/DecoderEntry.h"
#include "sound/DecoderLibrary.h"
#include "sound/MixChunk.h"
#include "sound/Mixer.h"
#include "sound/SoundFonts.h"

#include <SDL2/SDL_rwops.h>
#include <cstdio>
#include <cstdlib>

namespace sounddecoder {
namespace {

// A sound that plays on beyond the longest one is cut there, and said so:
// the sound library reports nothing else, but a part of a sound missing
// without a word would puzzle.
void tellCut(const QString &path)
{
    std::fprintf(stderr, "michikaze: %s: %d 秒を超える部分は再生しません\n",
        qPrintable(textprint::printable(path)), decoderlibrary::kMaxSeconds);
}

MixChunk *decodeWave(const QByteArray &bytes, const QString &path)
{
    SDL_RWops *source = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    SDL_AudioSpec spec;
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &samples, &length))
        return nullptr;
    // Only what is played is converted: the conversion takes many times the
    // room of the samples it converts.
    const qint64 longest = qint64(decoderlibrary::kMaxSeconds) * spec.freq * spec.channels
        * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (longest > 0 && qint64(length) > longest) {
        length = Uint32(longest);
        tellCut(path);
    }
    MixChunk *chunk = mixchunk::fromSamples(samples, int(length), spec.format, spec.channels, spec.freq);
    SDL_FreeWAV(samples);
    if (!chunk && length > 0)
        std::fprintf(stderr, "michikaze: %s: この形式の音声は変換できません\n",
            qPrintable(textprint::printable(path)));
    return chunk;
}

// Through the decoder library `file`, loaded here the first time.
MixChunk *decodeWith(
    const char *file, const QByteArray &bytes, const QString &path, const QString &soundFont = {})
{
    const decoderlibrary::Decode decode = decoderlibrary::entry(file);
    decoderlibrary::Pcm pcm;
    if (!decode
        || !decode(bytes.constData(), std::size_t(bytes.size()), soundFont.toLocal8Bit().constData(),
            mixer::kSampleRate, &pcm))
        return nullptr;
    if (pcm.cut)
        tellCut(path);
    MixChunk *chunk = mixchunk::fromSamples(pcm.data, int(pcm.bytes), pcm.format, pcm.channels, pcm.rate);
    std::free(pcm.data);
    return chunk;
}

} // namespace

MixChunk *decode(const QString &path, SoundFileType type)
{
    // Only a regular file, and none beyond what a sound of this program
    // could sensibly be: a link to a device must not fill the memory.
    const safefile::ReadResult file = safefile::readFile(path, kMaxSoundBytes);
    if (!file.ok())
        return nullptr;
    const QByteArray &bytes = file.bytes;
    const QByteArray head = bytes.left(soundfiletype::kHeadLength);
    if (!soundfiletype::contentFits(type, head))
        return nullptr;
    // The content picks the decoder: the MPEG device played wave and MIDI
    // files named .mp3 as well.
    if (soundfiletype::contentFits(SoundFileType::Wave, head))
        return decodeWave(bytes, path);
    if (soundfiletype::contentFits(SoundFileType::Sequencer, head)) {
        const QString soundFont = soundfonts::chosen();
        return soundFont.isEmpty() ? nullptr : decodeWith(decoderlibrary::kMidiFile, bytes, path, soundFont);
    }
    return decodeWith(decoderlibrary::kMpegFile, bytes, path);
}

} // namespace sounddecoder
