/*
 * Speaks texts through a cache on disk and two queues of child process runs. speak() makes a job
 * whose key stands for text, voice and options; a kept sound plays at once, else the job goes to
 * the urgent queue and its result comes back by a queued call to onRendered(). That plays it if it
 * is still the item wanted and tells the listener its reading. renderAhead() fills the cache
 * through the other queue. create() has to succeed before any of this; release() undoes it.
 */
#include "announce/speech/OpenJTalkEngine.h"

#include "announce/speech/OpenJTalk.h"
#include "announce/speech/SpeechText.h"
#include "announce/speech/VoiceSettingsDialog.h"
#include "reslib/Interaction.h"
#include "sound/Mixer.h"
#include "sound/MixerEvents.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <dlfcn.h>

namespace {

const QString kVoiceFolder = QStringLiteral("voice");
const QString kReadingsFolder = QStringLiteral("speech");

// Where the program's data may be besides its own data folder, for a
// program file on its own: beside the speech code itself (its library, or
// the program it is linked into, links followed: build/bin/../samples,
// lib[/<arch>]/michikaze/../../share/michikaze), then the installed places.
QStringList dataFolders(const QString &dataFolder)
{
    QStringList folders;
    if (!dataFolder.isEmpty())
        folders << dataFolder;
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void *>(&dataFolders), &info) && info.dli_fname) {
        // dladdr() names the library or program this function was loaded from. The canonical path
        // follows links first, so that the relative folders start from where the file really lies.
        const QDir own = QFileInfo(QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath()).dir();
        for (const char *relative : { "../samples", "../../share/michikaze", "../../../share/michikaze" })
            folders << QDir::cleanPath(own.filePath(QLatin1String(relative)));
    }
    folders << QStringLiteral("/usr/share/michikaze") << QStringLiteral("/usr/local/share/michikaze");
    return folders;
}

// The first of `folders` holding `file` below `sub`; else `fallback`.
QString firstWith(
    const QStringList &folders, const QString &sub, const QString &file, const QString &fallback)
{
    // The order of `folders` decides: the program's own data folder comes before the installed
    // places. What is returned is the folder below `sub`, not the path of the file found in it.
    for (const QString &folder : folders) {
        const QString candidate = QDir(folder).filePath(sub);
        if (QFileInfo(QDir(candidate).filePath(file)).isFile())
            return candidate;
    }
    return fallback;
}

// Where scripts/deps puts the voice on a build machine.
const char kDepsVoiceFolder[] = "/usr/local/share/michikaze-voice";

} // namespace

OpenJTalkEngine::Resources OpenJTalkEngine::defaultResources(const QString &dataFolder)
{
    Resources r;
    r.program = openjtalk::findProgram();
    r.dictionary = openjtalk::defaultDictionary();
    const QStringList folders = dataFolders(dataFolder);
    const QString standardVoice = VoiceSettings().voiceFile(QString()); // mei/mei_normal.htsvoice
    r.voiceFolder = firstWith(folders, kVoiceFolder, standardVoice, QString());
    // The build machine's folder holds the voices directly, with no "voice" folder below it, so
    // firstWith() cannot look there. When that fails too, the path in the data folder is given
    // although the voice is not in it, and create() can then name a path in its reason.
    if (r.voiceFolder.isEmpty())
        r.voiceFolder = QFileInfo(VoiceSettings().voiceFile(QString::fromLatin1(kDepsVoiceFolder))).isFile()
            ? QString::fromLatin1(kDepsVoiceFolder)
            : QDir(dataFolder).filePath(kVoiceFolder);
    r.builtinReadings = firstWith(
        folders, kReadingsFolder, ReadingDictionary::kFileName, QDir(dataFolder).filePath(kReadingsFolder));
    r.voiceFile = VoiceSettings::defaultPath();
    r.cacheFolder = SpeechCache::defaultFolder();
    return r;
}

// cache_ is built from resources_, so resources_ has to stay declared before it in the class.
OpenJTalkEngine::OpenJTalkEngine(Resources resources, QObject *parent)
    : QObject(parent)
    , resources_(std::move(resources))
    , cache_(resources_.cacheFolder, resources_.cacheLimitBytes)
{
    // The samples must be gone before the device that plays them.
    connect(mixer::events(), &MixerEvents::aboutToClose, this, [this]() { stop(); });
}

OpenJTalkEngine::~OpenJTalkEngine()
{
    release();
}

// Each failure leaves its reason for unavailableReason() and created_ false, so a later call
// checks everything again. Once it has succeeded, further calls return true and reload nothing
// until release().
bool OpenJTalkEngine::create()
{
    if (created_)
        return true;
    if (resources_.program.isEmpty()) {
        reason_ = QStringLiteral("音声合成の open_jtalk がありません（Debian の open-jtalk パッケージ）");
        return false;
    }
    if (const QString problem = openjtalk::dictionaryProblem(resources_.dictionary); !problem.isEmpty()) {
        reason_ = problem;
        return false;
    }
    voice_ = VoiceSettings::load(resources_.voiceFile);
    // A voice file that has gone since it was chosen gives way to the default.
    if (!QFileInfo(voiceFileOf(voice_)).isFile())
        voice_.voice = VoiceSettings::kDefaultVoice;
    // The path is worked out again because the voice may just have become the default. That change
    // is in memory alone; the settings file keeps the user's choice until setVoice() saves.
    const QString voiceFile = voiceFileOf(voice_);
    if (!QFileInfo(voiceFile).isFile()) {
        reason_ = QStringLiteral("音声ファイルがありません（%1）").arg(voiceFile);
        return false;
    }
    QStringList ignored; // our own list: its faults are the tests' to find
    builtinReadings_ = ReadingDictionary::load(resources_.builtinReadings, &ignored);
    const QPointer<OpenJTalkEngine> self(this);
    // The queues hand their results to this on a worker thread. The queued call moves each to the
    // engine's thread, where pendingKey_ and asked_ are used without a lock.
    const auto deliver = [self](const RenderResult &result) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, result]() {
                if (self)
                    self->onRendered(result);
            },
            Qt::QueuedConnection);
    };
    // Two queues, so that replacing the one urgent item leaves the list ahead alone, and the other
    // way round.
    urgent_ = std::make_unique<RenderQueue>(cache_, deliver);
    ahead_ = std::make_unique<RenderQueue>(cache_, deliver);
    reason_.clear();
    created_ = true;
    return true;
}

// stop() empties pendingKey_, so a result already on its way to onRendered() will not play after
// this.
void OpenJTalkEngine::release()
{
    if (!created_)
        return;
    stop();
    urgent_.reset();
    ahead_.reset();
    created_ = false;
    state_ = kStateFailed;
}

// Hashing reads the whole voice file, so the hash is remembered by path, size and time. A file
// replaced under the same name gets a new id, and with its new hash new cache keys.
QByteArray OpenJTalkEngine::voiceHash(const QString &voiceFile)
{
    const QFileInfo info(voiceFile);
    const QString id = QStringLiteral("%1 %2 %3")
                           .arg(info.absoluteFilePath())
                           .arg(info.size())
                           .arg(info.lastModified().toMSecsSinceEpoch());
    auto known = voiceHashes_.constFind(id);
    if (known != voiceHashes_.constEnd())
        return *known;
    const QByteArray hash = SpeechCache::hashOfFile(voiceFile);
    voiceHashes_.insert(id, hash);
    return hash;
}

QString OpenJTalkEngine::engineText(const QString &text) const
{
    return speechtext::forEngine(text, userReadings_, builtinReadings_);
}

// The key is made from the text after the readings were put in, so a changed reading that alters
// this text leads to a new rendering and not to the old sound.
RenderJob OpenJTalkEngine::jobFor(const QString &text, const VoiceSettings &voice)
{
    RenderJob job;
    job.engineText = engineText(text);
    job.program = resources_.program;
    job.dictionary = resources_.dictionary;
    job.voiceFile = voiceFileOf(voice);
    job.voice = voice;
    job.timeLimitMs = resources_.timeLimitMs;
    // The options without the files of one run: those are the same for all.
    const QStringList options
        = openjtalk::arguments(QString(), QString(), voice, QString(), QString(), QString());
    job.key = SpeechCache::key(job.engineText, voiceHash(job.voiceFile), options);
    return job;
}

QString OpenJTalkEngine::speak(const QString &text)
{
    return speakWith(text, voice_);
}

// Returns the reading only when the sound was in the cache. An empty result means either that it
// is being rendered, with the reading to follow through the listener, or that it failed; state()
// tells which. The previous item is silenced in every case.
QString OpenJTalkEngine::speakWith(const QString &text, const VoiceSettings &voice)
{
    stop();
    if (!created_) {
        state_ = kStateFailed;
        return QString();
    }
    const RenderJob job = jobFor(text, voice);
    if (job.engineText.trimmed().isEmpty()) {
        state_ = kStateFailed;
        return QString();
    }
    state_ = kStateSpeaking;
    SpeechAudio audio;
    QString reading;
    if (cache_.read(job.key, &audio, &reading)) {
        play(audio);
        return reading;
    }
    // pendingKey_ is the one item to play, asked_ holds every text still awaited. After A and then
    // B are asked for, a result that still comes for A reaches the listener, but only B is played.
    pendingKey_ = job.key;
    asked_.insert(job.key, text);
    urgent_->replace({ job });
    return QString();
}

void OpenJTalkEngine::onRendered(const RenderResult &result)
{
    // Problems are passed on before the check below, so those of texts rendered ahead are heard of
    // too.
    if (!result.problem.isEmpty())
        report(result.problem);
    const auto asked = asked_.constFind(result.key);
    if (asked == asked_.constEnd())
        return;
    // Copied before the erase, which ends the entry the iterator points to. A second result with
    // the same key then finds nothing and is dropped.
    const QString text = *asked;
    asked_.erase(asked);
    SpeechAudio audio = result.audio;
    QString reading = result.reading;
    // Found kept by the rendering ahead: read it now.
    if (result.ok && audio.isEmpty() && !cache_.read(result.key, &audio, &reading))
        reading.clear();
    if (result.key == pendingKey_) {
        pendingKey_.clear();
        if (!audio.isEmpty())
            play(audio);
    }
    if (listener_.heard)
        listener_.heard(text, reading);
}

void OpenJTalkEngine::play(const SpeechAudio &audio)
{
    const bool played = output_.play(audio);
    emit audioStarted(audio, played);
}

void OpenJTalkEngine::report(const QString &problem)
{
    if (listener_.problem)
        listener_.problem(problem);
}

// The order of `texts` is kept. Jobs are made with the voice of this moment, so after a change of
// voice the list has to be given again for the new one to be ready.
void OpenJTalkEngine::renderAhead(const QStringList &texts)
{
    if (!created_)
        return;
    QList<RenderJob> jobs;
    for (const QString &text : texts) {
        RenderJob job = jobFor(text, voice_);
        if (job.engineText.trimmed().isEmpty())
            continue;
        // For a sound already kept the result may come without samples; onRendered() then reads
        // them from the cache.
        job.onlyIfMissing = true;
        jobs << job;
    }
    ahead_->replace(jobs);
}

// asked_ is left as it is: the listener still hears the reading of an item that was cut off.
void OpenJTalkEngine::stop()
{
    pendingKey_.clear();
    output_.stop();
}

SpeechAudio OpenJTalkEngine::render(const QString &text)
{
    return renderWith(text, voice_);
}

// Renders on the calling thread, past both queues, so the caller waits; nothing is played.
// `reading` is filled in even when the rendering failed.
SpeechAudio OpenJTalkEngine::renderWith(const QString &text, const VoiceSettings &voice, QString *reading)
{
    if (!created_)
        return {};
    const RenderResult result = speechrender::render(jobFor(text, voice), cache_);
    if (!result.problem.isEmpty())
        report(result.problem);
    if (reading)
        *reading = result.reading;
    return result.ok ? result.audio : SpeechAudio {};
}

SpeechEngine::ReadingLoader OpenJTalkEngine::readingLoader() const
{
    // Captures nothing of the engine, so the loader may run on another thread or outlive the
    // engine.
    return [](const QString &folder) {
        LoadedReadings loaded;
        auto readings
            = std::make_shared<ReadingDictionary>(ReadingDictionary::load(folder, &loaded.problems));
        // Counted before the move below, which leaves `readings` null.
        loaded.count = readings->size();
        loaded.readings = std::move(readings);
        return loaded;
    };
}

// The new list replaces the old one whatever was found: a folder without a readings file empties
// the user's readings. Spellings given twice count once.
int OpenJTalkEngine::loadUserReadings(const QString &folder, QStringList *problems)
{
    const ReadingDictionary readings = ReadingDictionary::load(folder, problems);
    setUserReadings(readings);
    return readings.size();
}

void OpenJTalkEngine::setVoice(const VoiceSettings &voice)
{
    voice_ = voice;
    voice_.save(resources_.voiceFile);
}

void OpenJTalkEngine::showSettingsDialog(QWidget *owner, const QString &title)
{
    // Trying a voice goes through speakWith(), which leaves voice_ alone, so a cancelled dialog
    // changes nothing.
    VoiceSettingsDialog dialog(owner, title, voice_, resources_.voiceFolder,
        [this](const QString &text, const VoiceSettings &voice) { speakWith(text, voice); });
    if (interaction::exec(dialog) == QDialog::Accepted)
        setVoice(dialog.voice());
}
