#include "sound/SoundFonts.h"

#include "core/files/FileExists.h"

#include <SDL2/SDL_mixer.h>

namespace soundfonts {

QStringList candidates()
{
    return {QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
            QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
            QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")};
}

QString findInstalled(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (FileExists(path))
            return path;
    }
    return {};
}

QString configure()
{
    const QByteArray chosen = qgetenv("SDL_SOUNDFONTS");
    if (!chosen.isEmpty())
        return QString::fromLocal8Bit(chosen);
    const QString found = findInstalled();
    if (!found.isEmpty())
        Mix_SetSoundFonts(found.toLocal8Bit().constData());
    return found;
}

} // namespace soundfonts
