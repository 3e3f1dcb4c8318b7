#include "announce/speech/VoiceSettings.h"

#include "core/files/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

const QString VoiceSettings::kDefaultVoice = QStringLiteral("mei_normal");

namespace {

constexpr qint64 kMaxFileBytes = 64 * 1024;

int readBounded(const QSettings &file, const char *key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = file.value(QLatin1String(key)).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

// QSettings' own quoting of a value, so that a path with commas or an
// equals sign reads back whole.
QString iniValue(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QStringList VoiceSettings::styles()
{
    return { QStringLiteral("mei_normal"), QStringLiteral("mei_happy"), QStringLiteral("mei_bashful"),
        QStringLiteral("mei_angry"), QStringLiteral("mei_sad") };
}

QString VoiceSettings::styleName(const QString &style)
{
    static const QStringList names { QStringLiteral("メイ（ふつう）"), QStringLiteral("メイ（うれしい）"),
        QStringLiteral("メイ（はずかしい）"), QStringLiteral("メイ（おこった）"),
        QStringLiteral("メイ（かなしい）") };
    const int at = int(styles().indexOf(style));
    return at < 0 ? style : names[at];
}

QString VoiceSettings::voiceFile(const QString &voiceFolder) const
{
    if (isStyle())
        return QDir(voiceFolder).filePath(QStringLiteral("mei/") + voice + QStringLiteral(".htsvoice"));
    return voice;
}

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
    const QString voice = file.value(QStringLiteral("voice/voice")).toString();
    // A style, or a voice file given by its whole path.
    if (styles().contains(voice) || QFileInfo(voice).isAbsolute())
        v.voice = voice;
    v.speed = readBounded(file, "voice/speed", kDefaultSpeed, kMinSpeed, kMaxSpeed);
    v.halfTones = readBounded(file, "voice/halfTones", kDefaultHalfTones, kMinHalfTones, kMaxHalfTones);
    v.volumeDb = readBounded(file, "voice/volumeDb", kDefaultVolumeDb, kMinVolumeDb, kMaxVolumeDb);
    return v;
}

bool VoiceSettings::save(const QString &path) const
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The form QSettings reads; written through the safe writer, so that a
    // FIFO or device in the file's place is refused, not replaced.
    const QByteArray ini = QStringLiteral("[voice]\nhalfTones=%1\nspeed=%2\nvoice=%3\nvolumeDb=%4\n")
                               .arg(halfTones)
                               .arg(speed)
                               .arg(iniValue(voice))
                               .arg(volumeDb)
                               .toUtf8();
    return safefile::writeFile(path, ini).ok();
}
