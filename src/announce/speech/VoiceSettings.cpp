#include "announce/speech/VoiceSettings.h"

#include "core/files/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr qint64 kMaxFileBytes = 64 * 1024;

int readBounded(const QSettings &file, const char *key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = file.value(QLatin1String(key)).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

} // namespace

QString VoiceSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/michikaze/voice.ini");
}

VoiceSettings VoiceSettings::load(const QString &path)
{
    VoiceSettings v;
    // Our own small file; anything else in its place is left unread.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return v;
    const QSettings file(path, QSettings::IniFormat);
    v.rate = readBounded(file, "voice/rate", kDefaultRate, kMinRate, kMaxRate);
    v.pitch = readBounded(file, "voice/pitch", kDefaultPitch, kMinPitch, kMaxPitch);
    v.volume = readBounded(file, "voice/volume", kDefaultVolume, kMinVolume, kMaxVolume);
    return v;
}

bool VoiceSettings::save(const QString &path) const
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The form QSettings reads; written through the safe writer, so that a
    // FIFO or device in the file's place is refused, not replaced.
    const QByteArray ini
        = QStringLiteral("[voice]\npitch=%1\nrate=%2\nvolume=%3\n").arg(pitch).arg(rate).arg(volume).toUtf8();
    return safefile::writeFile(path, ini).ok();
}
