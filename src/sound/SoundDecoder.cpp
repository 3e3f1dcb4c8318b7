#include "sound/SoundDecoder.h"

#include "sound/MidiLevel.h"
#include "sound/Mixer.h"

#include <QFile>
#include <SDL2/SDL_rwops.h>
#include <cstdint>

namespace sounddecoder {

Mix_Chunk *decode(const QString &path, SoundFileType type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (!soundfiletype::contentFits(type, bytes.left(soundfiletype::kHeadLength)))
        return nullptr;
    SDL_RWops *source = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    if (!source)
        return nullptr;
    // SDL_mixer picks the decoder from the content (RIFF, ID3/MPEG frames,
    // MThd), the ending only decided whether we got this far.
    Mix_Chunk *chunk = Mix_LoadWAV_RW(source, 1);
    if (chunk && type == SoundFileType::Sequencer) {
        static_assert(mixer::kSampleFormat == AUDIO_S16SYS, "MIDI shaping works on 16-bit samples");
        auto *samples = reinterpret_cast<std::int16_t *>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(std::int16_t);
        chunk->alen = Uint32(midilevel::shape(samples, count, mixer::kOutputChannels) * sizeof(std::int16_t));
    }
    return chunk;
}

} // namespace sounddecoder
