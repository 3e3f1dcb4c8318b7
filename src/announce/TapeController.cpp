/*
 * Steps through a route's announcement items, plays an optional sound before each, has the speech
 * engine say it, and passes the step on to the fare data when the item is linked. The tape, the
 * engine and the user's reading list can arrive in different orders, so engineReady, LoadTapeData
 * and takeReadings each enable or re-render whatever their arrival makes possible. A step runs
 * from the click handler through TapeNext or TapeBack to announce, then to speak, and finally to
 * linkStep, carried by continuations because a sound may end later than the call returns. Reading
 * lists can load on a pool thread, while the controller's own state is changed on its own thread.
 */
#include "announce/TapeController.h"

#include "announce/speech/SpeechEngine.h"
#include "core/clock/ProgramClock.h"
#include "core/options/OptionsModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

const QString kCaptionUsable = QStringLiteral("音合使用可");
const QString kCaptionUnusable = QStringLiteral("音合使用不可");
const QString kDialogTitle = QStringLiteral("音声の調節");
const QString kForwardChannel = QStringLiteral("S3");
const QString kBackChannel = QStringLiteral("S2");

// txtSelectSound index of the sound played before every forward item, and
// of the sounds for flags 1..3.
constexpr int kAlwaysSound = 3;
// Flags count from 1, so flag 1 picks index 4 and flag 3 picks index 6; index 3 itself stays with
// kAlwaysSound.
constexpr int kFlagSoundBase = 3;
constexpr int kFlagSoundCount = 3;

// The link flag value that makes a tape step move the fare data too.
constexpr qint16 kLinked = 1;

} // namespace

// Shared by the reading thread and this one. `owner` is cleared on this
// thread when the controller goes, so a late result reaches no one.
struct TapeController::ReadingLoad {
    TapeController *owner = nullptr;
    // Guards `finished` and `result`, which the pool thread writes. `owner` needs no lock because
    // the pool thread leaves it alone.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    SpeechEngine::LoadedReadings result;
};

TapeController::TapeController(
    TapeHost &host, std::unique_ptr<SpeechEngine> engine, PlaySound playSound, QObject *parent)
    : QObject(parent)
    , host_(host)
    , engine_(std::move(engine))
    , playSound_(std::move(playSound))
    , caption_(kCaptionUnusable)
{
}

TapeController::TapeController(TapeHost &host, EngineSource source, PlaySound playSound, QObject *parent)
    : TapeController(host, std::unique_ptr<SpeechEngine>(), std::move(playSound), parent)
{
    engineSource_ = std::move(source);
}

TapeController::~TapeController()
{
    // The pool thread may still hold the load; the shared pointer keeps it alive, and the null
    // owner turns its queued delivery into nothing.
    if (readingLoad_)
        readingLoad_->owner = nullptr;
}

void TapeController::InitSpeech()
{
    if (!engineSource_) {
        engineReady();
        return;
    }
    // Emptied before the call, so a second InitSpeech does not ask for another engine.
    EngineSource source = std::exchange(engineSource_, EngineSource {});
    // The engine may come after the controller has been destroyed or its speech released; it is
    // then dropped with the callback's argument.
    source([self = QPointer<TapeController>(this)](std::unique_ptr<SpeechEngine> engine) {
        if (!self || self->released_)
            return;
        self->engine_ = std::move(engine);
        self->engineReady();
    });
}

void TapeController::engineReady()
{
    // True only with an engine present, so code that has tested speechEnabled_ may use engine_
    // without a null check. An engine whose create() fails is kept, with speech off, so that it
    // can tell its reason.
    speechEnabled_ = engine_ && engine_->create();
    if (engine_) {
        const QPointer<TapeController> self(this);
        SpeechEngine::Listener listener;
        listener.heard = [self](const QString &text, const QString &reading) {
            if (self)
                self->heard(text, reading);
        };
        listener.problem = [self](const QString &problem) {
            if (self)
                self->speechProblem(problem);
        };
        engine_->setListener(std::move(listener));
    }
    if (engine_ && !speechEnabled_)
        speechProblem_ = engine_->unavailableReason();
    // A folder is known only if a tape was loaded before the engine came. Its list is read again
    // so that this engine receives it. loadUserReadings refreshes the tooltip itself, hence the
    // else.
    if (engine_ && readingsFolder_)
        loadUserReadings();
    else if (!speechProblem_.isEmpty())
        showToolTip();
    if (speechEnabled_) {
        setGroupEnabled(groupWanted_);
        setCaption(kCaptionUsable);
        // Catches up with a tape loaded earlier, when LoadTapeData had to leave the buttons alone.
        if (tapeLoaded_) {
            setButtonsEnabled(true);
            renderAhead();
        }
        return;
    }
    setCaption(kCaptionUnusable);
    setGroupEnabled(false);
}

void TapeController::loadUserReadings()
{
    const SpeechEngine::ReadingLoader loader
        = engine_ ? engine_->readingLoader() : SpeechEngine::ReadingLoader();
    if (readingLoad_)
        readingLoad_->owner = nullptr; // an older list, no longer wanted
    // Done before choosing a path: after a direct load, settleReadings must find nothing to wait
    // for.
    readingLoad_.reset();
    if (!loader) {
        readingProblems_.clear();
        readingCount_ = engine_ ? engine_->loadUserReadings(*readingsFolder_, &readingProblems_) : 0;
        showToolTip();
        return;
    }
    // Read off this thread, so a long list never holds the windows; route
    // setting goes on meanwhile, and the list is in use before anything is
    // spoken.
    readingProblems_.clear();
    readingCount_ = 0;
    showToolTip();
    // Shared by this controller, the pool task and the queued call, so whichever finishes last
    // frees it. The task gets copies of the loader and the folder and does not touch the
    // controller.
    auto load = std::make_shared<ReadingLoad>();
    load->owner = this;
    readingLoad_ = load;
    QThreadPool::globalInstance()->start([load, loader, folder = *readingsFolder_] {
        SpeechEngine::LoadedReadings result = loader(folder);
        {
            const std::lock_guard<std::mutex> lock(load->mutex);
            load->result = std::move(result);
            load->finished = true;
        }
        // settleReadings may be blocked on this thread's work with its event loop standing still,
        // so the result is announced here as well as through the queued call below.
        load->done.notify_all();
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [load] {
                    if (load->owner)
                        load->owner->takeReadings(load);
                },
                Qt::QueuedConnection);
    });
}

void TapeController::takeReadings(const std::shared_ptr<ReadingLoad> &load)
{
    // A newer load has replaced this one, or it has been taken already.
    if (load != readingLoad_)
        return;
    readingLoad_.reset();
    // If settleReadings took the list first, the queued call is still to come and finds no owner.
    load->owner = nullptr;
    const std::lock_guard<std::mutex> lock(load->mutex);
    readingProblems_ = load->result.problems;
    readingCount_ = load->result.count;
    if (engine_ && load->result.readings)
        engine_->setUserReadings(*load->result.readings);
    showToolTip();
    // What was rendered ahead without the list is rendered again with it.
    renderAhead();
}

void TapeController::settleReadings() const
{
    // A copy, not a reference to the member: takeReadings resets readingLoad_ and goes on using
    // the load it was given.
    const std::shared_ptr<ReadingLoad> load = readingLoad_;
    if (!load)
        return;
    {
        std::unique_lock<std::mutex> lock(load->mutex);
        // The predicate covers a reader that finished before the wait began, whose notification
        // would otherwise be missed.
        load->done.wait(lock, [&load] { return load->finished; });
    }
    // Taking it changes what is shown, not what the caller may read.
    const_cast<TapeController *>(this)->takeReadings(load);
}

void TapeController::showToolTip()
{
    QStringList toolTip = readingProblems_;
    // The tape's problem comes first, then those of the reading list, then the engine's.
    if (!tapeProblem_.isEmpty())
        toolTip.prepend(tapeProblem_);
    if (!speechProblem_.isEmpty())
        toolTip.append(speechProblem_);
    host_.setTapeToolTip(toolTip.join(QLatin1Char('\n')));
}

// A failure of the engine is shown once: the same one again changes nothing.
void TapeController::speechProblem(const QString &problem)
{
    if (problem == speechProblem_)
        return;
    speechProblem_ = problem;
    showToolTip();
}

// What the engine pronounced for an item spoken before it was rendered.
void TapeController::heard(const QString &text, const QString &reading)
{
    // The same text asked for again before it was rendered is heard once.
    for (qsizetype i = unheard_.size() - 1; i >= 0; --i) {
        // These indexes stay right because spoken_ is only appended to or replaced in place.
        const int at = unheard_[i];
        QJsonObject item = spoken_.at(at).toObject();
        if (item.value(QStringLiteral("text")).toString() != text)
            continue;
        item[QStringLiteral("reading")] = reading;
        spoken_.replace(at, item);
        // Going from the end, a removal shifts only entries already visited.
        unheard_.remove(i);
    }
}

// The items after the position first, then those before it, nearest first.
void TapeController::renderAhead()
{
    if (!speechEnabled_ || !tapeLoaded_)
        return;
    // At position 3 of 5 the order is 4, 5, 2, 1; the current item is left out. At position 0,
    // just after a load, it is the whole tape from item 1.
    const int pos = table_.GetTapePos();
    QStringList texts;
    for (int i = pos + 1; i <= table_.GetTapeCount(); ++i)
        texts << table_.item(i)->Text;
    for (int i = pos - 1; i >= 1; --i)
        texts << table_.item(i)->Text;
    engine_->renderAhead(texts);
}

void TapeController::ReleaseSpeech()
{
    if (speechEnabled_)
        engine_->release();
    speechEnabled_ = false;
    // An engine that arrives after this is refused by InitSpeech's callback.
    released_ = true;
}

void TapeController::LoadTapeData(const QString &strFolder, const QString &strRoute)
{
    const TapeLoadResult result = table_.load(strFolder, strRoute);
    // Remembered even without speech, so that engineReady can set the group when the engine comes.
    groupWanted_ = result.ok();
    tapeProblem_ = result.ok() ? QString() : result.describe();
    // A failure of the engine is news until the next route setting.
    if (speechEnabled_)
        speechProblem_.clear();
    // The user's readings live beside the announcement files; read again on
    // every route setting, so an edited list takes effect at "リセット".
    readingsFolder_ = strFolder;
    // Done for a failed tape too, since it also shows tapeProblem_ in the tooltip.
    loadUserReadings();
    if (!result.ok()) {
        setGroupEnabled(false);
        return;
    }
    tapeLoaded_ = true;
    if (speechEnabled_) {
        setGroupEnabled(true);
        setButtonsEnabled(true);
    }
    // Position 0 is before the first item, so the first TapeNext announces item 1.
    table_.setTapePos(0);
    renderAhead();
}

QString TapeController::preSoundFor(int nPos, bool forward) const
{
    const OptionsModel &options = host_.options();
    if (forward && !options.preSoundByFlag())
        return options.soundFiles[kAlwaysSound];
    // Backward steps go by the item's flag whatever the option says. Flag 2 gives index 5; a flag
    // outside 1 to 3 gives no sound.
    const int flag = table_.GetTapeSoundFlag(nPos);
    if (flag < 1 || flag > kFlagSoundCount)
        return QString();
    return options.soundFiles[kFlagSoundBase + flag];
}

void TapeController::TapeNext(Continuation then)
{
    const int pos = table_.GetTapePos() + 1;
    // With 5 items at position 5, the next would be 6: the position stays 5 and nothing is said,
    // but `then` still runs so the caller's sequence goes on.
    if (pos > table_.GetTapeCount()) {
        table_.setTapePos(table_.GetTapeCount());
        if (then)
            then();
        return;
    }
    table_.setTapePos(pos);
    announce(preSoundFor(pos, true), kForwardChannel, std::move(then));
}

void TapeController::TapeBack(Continuation then)
{
    const int pos = table_.GetTapePos() - 1;
    // From item 1 the step would reach 0, so the position is set to 1 and nothing is said; `then`
    // runs all the same.
    if (pos < 1) {
        table_.setTapePos(1);
        if (then)
            then();
        return;
    }
    table_.setTapePos(pos);
    announce(preSoundFor(pos, false), kBackChannel, std::move(then));
}

void TapeController::announce(const QString &sound, const QString &alias, Continuation then)
{
    // Fixed now, so the item spoken after the sound is the one this step reached, even if the
    // position has moved meanwhile.
    const int pos = table_.GetTapePos();
    auto speak = [this, pos, then = std::move(then)]() {
        SpeakTapeItem(pos);
        if (then)
            then();
    };
    // Without a sound, the item is spoken and `then` run before this returns.
    if (sound.isEmpty() || !playSound_) {
        speak();
        return;
    }
    playSound_(sound, alias, host_.options().preSoundSync(), 0, std::move(speak));
}

void TapeController::SpeakTapeItem(int nPos)
{
    const TapeItem *item = table_.item(nPos);
    if (!speechEnabled_ || !item)
        return;
    speak(item->Text);
}

void TapeController::speakText(const QString &text)
{
    if (!speechEnabled_ || text.isEmpty())
        return;
    speak(text);
}

void TapeController::speak(const QString &text)
{
    engine_->stop();
    // Waits for a list still being read, so the text is spoken with the user's readings.
    settleReadings();
    const QString reading = engine_->speak(text);
    QJsonObject spoken { { QStringLiteral("text"), text }, { QStringLiteral("reading"), reading } };
    // A recording tells when: its sound track mixes the speech in there.
    if (ProgramClock::instance().isVirtual() || noteTimes_)
        spoken[QStringLiteral("atMs")] = ProgramClock::instance().nowMs();
    // Must precede the append: with 4 items noted, size() is 4, the index the new one gets. A
    // failed item is not listed, as readingsPending would otherwise go on waiting for it.
    if (reading.isEmpty() && engine_->state() != SpeechEngine::kStateFailed)
        unheard_.append(int(spoken_.size()));
    spoken_.append(spoken);
    if (engine_->state() == SpeechEngine::kStateFailed)
        engine_->stop();
    renderAhead();
}

SpeechAudio TapeController::renderSpeech(const QString &text) const
{
    settleReadings();
    return speechEnabled_ && engine_ ? engine_->render(text) : SpeechAudio {};
}

void TapeController::StopSpeech()
{
    if (speechEnabled_)
        engine_->stop();
}

void TapeController::ShowSpeechDialog()
{
    if (speechEnabled_)
        engine_->showSettingsDialog(host_.dialogOwner(), kDialogTitle);
}

void TapeController::cmdTapeNext_Click(Continuation done)
{
    // The link is tested only once the step is over, after any sound and the call that speaks the
    // item.
    TapeNext([this, done = std::move(done)]() mutable { linkStep(DataStep::Forward, std::move(done)); });
}

void TapeController::cmdTapeBack_Click(Continuation done)
{
    TapeBack([this, done = std::move(done)]() mutable { linkStep(DataStep::Back, std::move(done)); });
}

// The link test reads the position after the step, also when the step was
// refused at an end of the tape: a linked last item steps the fares again.
void TapeController::linkStep(DataStep direction, Continuation done)
{
    if (table_.GetTapeLinkFlag(table_.GetTapePos()) == kLinked) {
        // The host is given a callable continuation even when the caller passed none.
        host_.stepData(direction, done ? std::move(done) : Continuation([] {}));
        return;
    }
    if (done)
        done();
}

void TapeController::setDisplayBlanked(bool blanked)
{
    // Kept so that an engine arriving while the display is blanked does not enable the group.
    groupWanted_ = !blanked;
    setGroupEnabled(!blanked && speechEnabled_);
}

QJsonObject TapeController::tapeState() const
{
    // May block until the list is read, so the count and problems below are the final ones, not
    // the cleared values set when loading began.
    settleReadings();
    return QJsonObject {
        { QStringLiteral("count"), table_.GetTapeCount() },
        { QStringLiteral("pos"), table_.GetTapePos() },
        { QStringLiteral("groupEnabled"), groupEnabled_ },
        { QStringLiteral("buttonsEnabled"), buttonsEnabled_ },
        { QStringLiteral("caption"), caption_ },
        { QStringLiteral("readings"), readingCount_ },
        { QStringLiteral("readingProblems"), QJsonArray::fromStringList(readingProblems_) },
    };
}

void TapeController::setGroupEnabled(bool enabled)
{
    groupEnabled_ = enabled;
    host_.setTapeGroupEnabled(enabled);
}

void TapeController::setButtonsEnabled(bool enabled)
{
    buttonsEnabled_ = enabled;
    host_.setTapeButtonsEnabled(enabled);
}

void TapeController::setCaption(const QString &caption)
{
    caption_ = caption;
    host_.setTapeCaption(caption);
}
