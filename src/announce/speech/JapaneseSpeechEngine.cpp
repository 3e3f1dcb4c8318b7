/*
 * Turns text into speech in three hops: the owner's thread reads it into kana, a worker thread
 * synthesises, and a queued call brings the samples back to be played. A ticket counter ties the
 * hops together: a new item, a stop and the worker's shutdown raise it, and a spoken item carrying
 * an older number drops out at its next check. Nothing is spoken or rendered until create has
 * succeeded, and release takes things down in the opposite order, joining the worker before the
 * synthesiser ends.
 */
#include "announce/speech/JapaneseSpeechEngine.h"

#include "announce/speech/MecabDictionary.h"
#include "announce/speech/ReadingDictionary.h"
#include "announce/speech/VoiceSettingsDialog.h"
#include "reslib/Interaction.h"
#include "sound/Mixer.h"
#include "sound/MixerEvents.h"

namespace {

const QString kPreviewText = QStringLiteral("ご乗車ありがとうございます。次は市役所前です。");

} // namespace

JapaneseSpeechEngine::Resources JapaneseSpeechEngine::defaultResources()
{
    return Resources { mecabdic::candidates(), QString(), VoiceSettings::defaultPath() };
}

JapaneseSpeechEngine::JapaneseSpeechEngine(Resources resources, QObject *parent)
    : QObject(parent)
    , resources_(std::move(resources))
{
    worker_.setObjectName(QStringLiteral("speech synthesis"));
    // The samples must be gone before the device that plays them.
    connect(mixer::events(), &MixerEvents::aboutToClose, this, [this]() { stop(); });
}

JapaneseSpeechEngine::~JapaneseSpeechEngine()
{
    // The worker's calls capture this, so the thread must be joined before the members go. If
    // create never succeeded, release returns at once, and no worker was started either.
    release();
}

bool JapaneseSpeechEngine::create()
{
    if (created_)
        return true;
    // Only the files are checked here: espeak-ng loads its voices on the
    // worker, which starts with the first item spoken, so start-up waits
    // for neither.
    if (!reader_.open(resources_.dictionaries) || !EspeakSynthesizer::hasJapaneseVoice(resources_.espeakData))
        return false;
    voice_ = VoiceSettings::load(resources_.voiceFile);
    created_ = true;
    return true;
}

void JapaneseSpeechEngine::startWorker()
{
    // The pointer doubles as the mark of a running worker; stopWorker clears it so that a later
    // item can start the thread again.
    if (workerContext_)
        return;
    // Without a parent, because Qt refuses to move an object that has one to another thread; its
    // deletion hangs on the thread's finished signal instead.
    workerContext_ = new QObject;
    workerContext_->moveToThread(&worker_);
    connect(&worker_, &QThread::finished, workerContext_, &QObject::deleteLater);
    // From here on only the worker touches the synthesiser.
    worker_.start();
    const QString espeakData = resources_.espeakData;
    // Queued on the same object as the later syntheses, so it runs before the first of them.
    QMetaObject::invokeMethod(
        workerContext_, [this, espeakData]() { synth_.initialize(espeakData); }, Qt::QueuedConnection);
}

void JapaneseSpeechEngine::release()
{
    if (!created_)
        return;
    stop();
    stopWorker();
    synth_.terminate();
    created_ = false;
    state_ = kStateFailed;
}

void JapaneseSpeechEngine::stopWorker()
{
    // The running synthesis, if any, sees the new ticket and ends at its
    // next block of samples, so this wait is short.
    ++ticket_;
    worker_.quit();
    worker_.wait();
    workerContext_ = nullptr;
}

QString JapaneseSpeechEngine::speak(const QString &text)
{
    return speakWith(text, voice_);
}

QString JapaneseSpeechEngine::speakWith(const QString &text, const VoiceSettings &voice)
{
    stop();
    if (!created_) {
        state_ = kStateFailed;
        return QString();
    }
    const QString reading = reader_.reading(text);
    const QString kana = KanaReader::speakable(reading);
    if (kana.trimmed().isEmpty()) {
        state_ = kStateFailed;
        return reading;
    }
    state_ = kStateSpeaking;
    startWorker();
    // The stop above has already raised the number once: from 4 it goes to 5, and this item
    // becomes 6. The next stop makes it 7, and 6 no longer matches.
    const quint64 ticket = ++ticket_;
    QMetaObject::invokeMethod(
        workerContext_,
        [this, ticket, kana, voice]() {
            // An item overtaken while still waiting in the queue ends here, before any synthesis.
            if (ticket != ticket_.load())
                return;
            const SpeechAudio audio
                = synth_.synthesize(kana, voice, [this, ticket]() { return ticket != ticket_.load(); });
            QMetaObject::invokeMethod(
                this, [this, ticket, audio]() { onSynthesized(ticket, audio); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return reading;
}

// On the worker, which alone touches espeak-ng; the caller waits for it,
// which takes no longer than the synthesis itself.
SpeechAudio JapaneseSpeechEngine::render(const QString &text)
{
    if (!created_)
        return {};
    const QString kana = KanaReader::speakable(reader_.reading(text));
    if (kana.trimmed().isEmpty())
        return {};
    startWorker();
    SpeechAudio audio;
    // Capturing audio by reference and reading voice_ on the worker work only because this thread
    // is blocked meanwhile. Called from the worker itself, it would deadlock.
    QMetaObject::invokeMethod(
        workerContext_, [this, kana, &audio]() { audio = synth_.synthesize(kana, voice_); },
        Qt::BlockingQueuedConnection);
    return audio;
}

void JapaneseSpeechEngine::onSynthesized(quint64 ticket, const SpeechAudio &audio)
{
    // Checked again because a stop may have come while this call was queued; samples of a
    // synthesis cut short are dropped here too.
    if (ticket != ticket_.load() || audio.isEmpty())
        return;
    const bool played = output_.play(audio);
    emit audioStarted(audio, played);
}

void JapaneseSpeechEngine::stop()
{
    ++ticket_;
    output_.stop();
}

void JapaneseSpeechEngine::setUserReadings(const ReadingDictionary &readings)
{
    reader_.setUserReadings(readings);
}

SpeechEngine::ReadingLoader JapaneseSpeechEngine::readingLoader() const
{
    return [](const QString &folder) {
        LoadedReadings loaded;
        auto readings
            = std::make_shared<ReadingDictionary>(ReadingDictionary::load(folder, &loaded.problems));
        // Counted before the move below, which leaves the pointer null.
        loaded.count = readings->size();
        loaded.readings = std::move(readings);
        return loaded;
    };
}

int JapaneseSpeechEngine::loadUserReadings(const QString &folder, QStringList *problems)
{
    const ReadingDictionary readings = ReadingDictionary::load(folder, problems);
    setUserReadings(readings);
    return readings.size();
}

void JapaneseSpeechEngine::setVoice(const VoiceSettings &voice)
{
    // Items already queued carry their own copy of the voice and keep it.
    voice_ = voice;
    voice_.save(resources_.voiceFile);
}

void JapaneseSpeechEngine::showSettingsDialog(QWidget *owner, const QString &title)
{
    // A preview goes through speakWith, so it cuts off whatever is being spoken.
    VoiceSettingsDialog dialog(
        owner, title, voice_, [this](const VoiceSettings &voice) { speakWith(kPreviewText, voice); });
    if (interaction::exec(dialog) == QDialog::Accepted)
        setVoice(dialog.voice());
}
