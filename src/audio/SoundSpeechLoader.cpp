#include "audio/SoundSpeechLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <cstdio>
#include <utility>

namespace {

struct Outcome {
    SoundSpeech *library = nullptr;
    QString failure;
    bool present = true; // the file was found
};

Outcome loadFrom(const QStringList &folders, bool openDevice)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(soundspeech::kFileName));
        if (!QFileInfo(path).isFile())
            continue;
        // Never unloaded: the engine and the player it makes live to the end.
        QLibrary file(path);
        if (!file.load())
            return { nullptr, file.errorString(), true };
        const auto entry = reinterpret_cast<soundspeech::Entry>(file.resolve(soundspeech::kEntryName));
        SoundSpeech *library = entry ? entry(soundspeech::kInterfaceVersion) : nullptr;
        if (!library)
            return { nullptr, QStringLiteral("%1: not a library of this program's build").arg(path), true };
        if (openDevice)
            library->openDevice();
        return { library, QString(), true };
    }
    return { nullptr, QStringLiteral("%1 not found").arg(QString::fromLatin1(soundspeech::kFileName)),
        false };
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
            this, [this, outcome]() { finish(outcome.library, outcome.failure, outcome.present); },
            Qt::QueuedConnection);
    });
}

void SoundSpeechLoader::finish(SoundSpeech *library, const QString &failure, bool present)
{
    if (thread_.joinable())
        thread_.join();
    library_ = library;
    failure_ = failure;
    // A library that is there but cannot be loaded is worth a word: its
    // dependencies are missing, or the installation is broken.
    if (!library && present)
        std::fprintf(stderr, "michikaze: no sound or speech: %s\n", qPrintable(failure));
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
        use([strFile, strAlias, nWait](SoundSpeech *library) {
            if (library)
                library->PlaySoundFile(strFile, strAlias, false, nWait, {});
        });
        if (then)
            then();
        return;
    }
    use([strFile, strAlias, bWait, nWait, then = std::move(then)](SoundSpeech *library) {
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
    whenLoaded([ready = std::move(ready)](
                   SoundSpeech *library) { ready(library ? library->createSpeechEngine() : nullptr); });
}
