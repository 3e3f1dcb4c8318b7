#include "DiskMix.h"

#include "sound/Mixer.h"
#include "sound/SoundPlayer.h"

DiskMix::DiskMix()
    : output_(dir_.filePath(QStringLiteral("mix.raw")))
{
    // SDL reads both when the device opens; each recording gets its own file.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", output_.toLocal8Bit());
    open_ = dir_.isValid() && mixer::open() && mixer::driverName() == QLatin1String("disk");
}

DiskMix::~DiskMix()
{
    close();
}

void DiskMix::close()
{
    if (open_) {
        SoundPlayer::instance().CloseAllSounds();
        mixer::close();
        open_ = false;
    }
}

MixRecording DiskMix::finish()
{
    close();
    return MixRecording(output_);
}
