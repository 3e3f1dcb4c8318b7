/*
 * Picks a sound font by testing paths for existence, the user's list before the built-in one.
 * Nothing is cached: each call looks again.
 */
#include "sound/SoundFonts.h"

#include "core/files/FileExists.h"

namespace soundfonts {

QStringList candidates()
{
    return { QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2") };
}

QString findInstalled(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (FileExists(path))
            return path;
    }
    return {};
}

QString chosen()
{
    const QString fromUser = QString::fromLocal8Bit(qgetenv("SDL_SOUNDFONTS"));
    // With the variable unset, the skipped empty part leaves no paths, so the candidates decide.
    const QString found = findInstalled(fromUser.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    return found.isEmpty() ? findInstalled(candidates()) : found;
}

} // namespace soundfonts
