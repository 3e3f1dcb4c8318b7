#include "announce/speech/VoiceSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace {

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
    if (!QFileInfo(path).isFile())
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
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("voice/rate"), rate);
    file.setValue(QStringLiteral("voice/pitch"), pitch);
    file.setValue(QStringLiteral("voice/volume"), volume);
    file.sync();
    return file.status() == QSettings::NoError;
}
