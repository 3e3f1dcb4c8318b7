/*
 * Supplies the callback through which a TapeController plays sounds, passing its arguments on to
 * the shared SoundPlayer.
 */
#include "announce/TapeSounds.h"

#include "sound/SoundPlayer.h"

namespace tapesounds {

TapeController::PlaySound player()
{
    return [](const QString &file, const QString &alias, bool wait, int waitMs, Continuation then) {
        SoundPlayer::instance().PlaySoundFile(file, alias, wait, waitMs, std::move(then));
    };
}

} // namespace tapesounds
