// The speech library: the Japanese speech engine behind the one entry point
// that the program looks up. Its speech plays through the sound library's
// mixer, loaded before it with its symbols open to it.
#include "audio/SpeechLibrary.h"

#include "announce/speech/OpenJTalkEngine.h"

#include <QtGlobal>

namespace {

class SpeechLibraryImpl final : public SpeechLibrary {
public:
    std::unique_ptr<SpeechEngine> createSpeechEngine(const QString &dataFolder) override
    {
        return std::make_unique<OpenJTalkEngine>(OpenJTalkEngine::defaultResources(dataFolder));
    }
};

} // namespace

extern "C" Q_DECL_EXPORT SpeechLibrary *michikaze_speech(int interfaceVersion)
{
    if (interfaceVersion != speechlibrary::kInterfaceVersion)
        return nullptr;
    static SpeechLibraryImpl *library = new SpeechLibraryImpl;
    return library;
}
