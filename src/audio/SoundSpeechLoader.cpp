#include "audio/SoundSpeechLoader.h"

#include "core/files/OwnLibrary.h"

#include <QMetaObject>
#include <cstdio>
#include <utility>

namespace {

// A library that was found, loaded or not; `failure` says why not.
struct Found {
    void *instance = nullptr;
    QString failure;
    bool present = false;
};

// The library's one entry, called with `version`; its instance or why none.
template <typename Entry>
Found loadLibrary(const QStringList &folders, const char *fileName, const char *entryName, int version,
    QLibrary::LoadHints hints)
{
    const ownlibrary::Opened opened
        = ownlibrary::open(folders, QString::fromLatin1(fileName), entryName, hints);
    const bool present = !opened.path.isEmpty();
    if (!opened.entry)
        return { nullptr, opened.failure, present };
    void *instance = reinterpret_cast<Entry>(opened.entry)(version);
    if (!instance)
        return { nullptr, ownlibrary::otherBuild(opened.path), present };
    return { instance, QString(), present };
}

} // namespace

struct SoundSpeechLoader::Outcome {
    SoundLibrary *sound = nullptr;
    SpeechLibrary *speech = nullptr;
    // Why a library that is there could not be loaded: worth a word, as its
    // dependencies are missing or the installation is broken.
    QStringList faults;
    QString failure;
};

namespace {

SoundSpeechLoader::Outcome loadFrom(const QStringList &folders, bool openDevice)
{
    SoundSpeechLoader::Outcome outcome;
    // Its symbols open to the libraries loaded after it: the speech library
    // plays through this library's mixer, not a copy of its own.
    const Found sound = loadLibrary<soundlibrary::Entry>(folders, soundlibrary::kFileName,
        soundlibrary::kEntryName, soundlibrary::kInterfaceVersion, QLibrary::ExportExternalSymbolsHint);
    outcome.sound = static_cast<SoundLibrary *>(sound.instance);
    if (!outcome.sound) {
        outcome.failure = sound.failure;
        if (sound.present)
            outcome.faults << sound.failure;
        return outcome;
    }
    if (openDevice)
        outcome.sound->openDevice();
    // Every symbol bound now: a speech library whose mixer is missing must
    // fail here, not at its first word.
    const Found speech = loadLibrary<speechlibrary::Entry>(folders, speechlibrary::kFileName,
        speechlibrary::kEntryName, speechlibrary::kInterfaceVersion, QLibrary::ResolveAllSymbolsHint);
    outcome.speech = static_cast<SpeechLibrary *>(speech.instance);
    outcome.failure = speech.failure;
    if (!outcome.speech && speech.present)
        outcome.faults << speech.failure;
    return outcome;
}

} // namespace

SoundSpeechLoader::SoundSpeechLoader(QStringList folders, QObject *parent)
    : QObject(parent)
    , folders_(std::move(folders))
{
}

SoundSpeechLoader::~SoundSpeechLoader()
{
    if (thread_.joinable())
        thread_.join();
}

void SoundSpeechLoader::load()
{
    if (started_)
        return;
    started_ = true;
    thread_ = std::thread([this, folders = folders_, openDevice = opensDevice_]() {
        const Outcome outcome = loadFrom(folders, openDevice);
        QMetaObject::invokeMethod(
            this, [this, outcome]() { finish(outcome); }, Qt::QueuedConnection);
    });
}

void SoundSpeechLoader::finish(const Outcome &outcome)
{
    if (thread_.joinable())
        thread_.join();
    library_ = outcome.sound;
    speech_ = outcome.speech;
    failure_ = outcome.failure;
    for (const QString &fault : outcome.faults)
        std::fprintf(
            stderr, "michikaze: %s: %s\n", library_ ? "no speech" : "no sound or speech", qPrintable(fault));
    // What the waiting calls ask in turn joins the end of the queue, so that
    // everything keeps the order in which it was asked.
    while (!waiting_.isEmpty()) {
        const Ready ready = waiting_.takeFirst();
        ready(library_);
    }
    loaded_ = true;
}

void SoundSpeechLoader::whenLoaded(Ready ready)
{
    if (loaded_) {
        ready(library_);
        return;
    }
    waiting_.append(std::move(ready));
}

void SoundSpeechLoader::use(Ready ready)
{
    whenLoaded(std::move(ready));
    load();
}

void SoundSpeechLoader::PlaySoundFile(
    const QString &strFile, const QString &strAlias, bool bWait, int nWait, Continuation then)
{
    if (!loaded_ && !bWait) {
        use([strFile, strAlias, nWait](SoundLibrary *library) {
            if (library)
                library->PlaySoundFile(strFile, strAlias, false, nWait, {});
        });
        if (then)
            then();
        return;
    }
    use([strFile, strAlias, bWait, nWait, then = std::move(then)](SoundLibrary *library) {
        if (library)
            library->PlaySoundFile(strFile, strAlias, bWait, nWait, then);
        else if (then)
            then();
    });
}

void SoundSpeechLoader::CloseAllSounds()
{
    // Before the library is there nothing plays, so nothing is to be closed.
    if (library_)
        library_->CloseAllSounds();
}

QJsonArray SoundSpeechLoader::soundCalls() const
{
    return library_ ? library_->soundCalls() : QJsonArray();
}

void SoundSpeechLoader::speechEngine(std::function<void(std::unique_ptr<SpeechEngine> engine)> ready)
{
    whenLoaded([this, ready = std::move(ready)](
                   SoundLibrary *) { ready(speech_ ? speech_->createSpeechEngine(dataFolder_) : nullptr); });
}
