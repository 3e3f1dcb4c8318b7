// A stand-in for the sound library: records every call in soundCalls() and
// ends a synchronous sound 20 ms after it started; there is no speech
// library beside it. Leaked on purpose, as the real one is never destroyed.
#include "audio/SoundLibrary.h"

#include <QJsonObject>
#include <QTimer>

namespace {

class FakeSoundLibrary final : public SoundLibrary {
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

private:
    void record(const QJsonObject &call) { calls_.append(call); }
    QJsonArray calls_;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundLibrary *michikaze_sound(int interfaceVersion)
{
    // A fresh record for every loader of the test.
    return interfaceVersion == soundlibrary::kInterfaceVersion ? new FakeSoundLibrary : nullptr;
}
