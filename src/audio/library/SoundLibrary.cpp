// The sound library: the program's sound player behind the one entry point
// that the program looks up. It also holds the mixer's speech output, which
// the speech library calls.
#include "audio/SoundLibrary.h"

#include "core/files/FileExists.h"
#include "sound/MixChunk.h"
#include "sound/Mixer.h"
#include "sound/SoundDecoder.h"
#include "sound/SoundFileType.h"
#include "sound/SoundPlayer.h"

#include <QtGlobal>

namespace {

class SoundLibraryImpl final : public SoundLibrary {
public:
    void openDevice() override { mixer::open(); }

    void PlaySoundFile(
        const QString &strFile, const QString &strAlias, bool bWait, int nWait, Continuation then) override
    {
        SoundPlayer::instance().PlaySoundFile(strFile, strAlias, bWait, nWait, std::move(then));
    }

    void CloseAllSounds() override { SoundPlayer::instance().CloseAllSounds(); }

    QJsonArray soundCalls() const override { return SoundPlayer::instance().calls(); }

    QByteArray mixSamples(const QString &file) override
    {
        static_assert(mixer::kSampleRate == soundlibrary::kMixRate
            && mixer::kOutputChannels == soundlibrary::kMixChannels && mixer::kSampleFormat == AUDIO_S16SYS);
        const SoundFileType type = soundfiletype::fromPath(file);
        if (type == SoundFileType::None || !FileExists(file))
            return {};
        MixChunk *chunk = sounddecoder::decode(file, type);
        if (!chunk)
            return {};
        QByteArray samples(reinterpret_cast<const char *>(chunk->abuf), int(chunk->alen));
        mixchunk::dispose(chunk);
        return samples;
    }

    void observeMix(MixHook hook, void *context) override { mixer::setPostMix(hook, context); }
};

} // namespace

extern "C" Q_DECL_EXPORT SoundLibrary *michikaze_sound(int interfaceVersion)
{
    if (interfaceVersion != soundlibrary::kInterfaceVersion)
        return nullptr;
    // Never destroyed: the program ends without tearing anything down.
    static SoundLibraryImpl *library = new SoundLibraryImpl;
    return library;
}
