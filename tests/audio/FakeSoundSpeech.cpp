// A stand-in for the sound and speech library: records every call in
// soundCalls(), ends a synchronous sound 20 ms after it started and has no
// speech engine. Leaked on purpose, as the real one is never destroyed.
#include "audio/SoundSpeech.h"

#include <QJsonObject>
#include <QTimer>

namespace {

class FakeSoundSpeech final : public SoundSpeech {
public:
    void openDevice() override { record({ { "call", "openDevice" } }); }
    void PlaySoundFile(
        const QString &strFile, const QString &strAlias, bool bWait, int nWait, Continuation then) override
    {
        record({ { "call", "play" }, { "file", strFile }, { "alias", strAlias }, { "wait", bWait },
            { "nWait", nWait } });
        if (!bWait) {
            if (then)
                then();
            return;
        }
        QTimer::singleShot(20, [this, strFile, then]() {
            record({ { "call", "ended" }, { "file", strFile } });
            if (then)
                then();
        });
    }
    void CloseAllSounds() override { record({ { "call", "close" } }); }
    QJsonArray soundCalls() const override { return calls_; }
    QByteArray mixSamples(const QString &) override { return {}; }
    void observeMix(MixHook, void *) override { }
    std::unique_ptr<SpeechEngine> createSpeechEngine() override { return nullptr; }

private:
    void record(const QJsonObject &call) { calls_.append(call); }
    QJsonArray calls_;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSpeech *michikaze_sound_speech(int interfaceVersion)
{
    // A fresh record for every loader of the test.
    return interfaceVersion == soundspeech::kInterfaceVersion ? new FakeSoundSpeech : nullptr;
}
