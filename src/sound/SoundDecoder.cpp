#include "sound/SoundDecoder.h"

#include "sound/MidiRenderer.h"
#include "sound/MixChunk.h"
#include "sound/MpegDecoder.h"
#include "sound/SoundFonts.h"

#include <QFile>
#include <SDL2/SDL_rwops.h>

namespace sounddecoder {
namespace {

Mix_Chunk *decodeWave(const QByteArray &bytes)
{
    SDL_RWops *source = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    SDL_AudioSpec spec;
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &samples, &length))
        return nullptr;
    Mix_Chunk *chunk = mixchunk::fromSamples(samples, int(length), spec.format, spec.channels, spec.freq);
    SDL_FreeWAV(samples);
    return chunk;
}

} // namespace

Mix_Chunk *decode(const QString &path, SoundFileType type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    const QByteArray head = bytes.left(soundfiletype::kHeadLength);
    if (!soundfiletype::contentFits(type, head))
        return nullptr;
    // The content picks the decoder: the MPEG device played wave and MIDI
    // files named .mp3 as well.
    if (soundfiletype::contentFits(SoundFileType::Wave, head))
        return decodeWave(bytes);
    if (soundfiletype::contentFits(SoundFileType::Sequencer, head)) {
        const QString soundFont = soundfonts::chosen();
        return soundFont.isEmpty() ? nullptr : midirenderer::render(bytes, soundFont);
    }
    return mpegdecoder::decode(bytes);
}

} // namespace sounddecoder
