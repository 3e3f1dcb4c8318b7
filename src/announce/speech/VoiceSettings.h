#pragma once

#include <QString>
#include <QStringList>

// The voice of the announcements, as the "音声の調節" dialog sets it. Kept in
// a small file of its own ("voice.ini" in the program's configuration
// folder), apart from the settings file whose layout is fixed. Each value
// maps to one option of Open JTalk; at its default none is passed.
struct VoiceSettings {
    // One of the styles of the voice "Mei" shipped with the program, or the
    // path of any HTS voice file.
    static const QString kDefaultVoice;
    static constexpr int kMinSpeed = 50; // percent of the voice's own speed
    static constexpr int kMaxSpeed = 200;
    static constexpr int kDefaultSpeed = 100;
    static constexpr int kMinHalfTones = -12; // added to the voice's pitch
    static constexpr int kMaxHalfTones = 12;
    static constexpr int kDefaultHalfTones = 0;
    static constexpr int kMinVolumeDb = -20;
    static constexpr int kMaxVolumeDb = 10;
    static constexpr int kDefaultVolumeDb = 0;

    QString voice = kDefaultVoice;
    int speed = kDefaultSpeed;
    int halfTones = kDefaultHalfTones;
    int volumeDb = kDefaultVolumeDb;

    // The styles of "Mei" (mei_normal first) and their names in the dialog.
    static QStringList styles();
    static QString styleName(const QString &style);
    bool isStyle() const { return styles().contains(voice); }
    // The voice file: a style's within `voiceFolder` (the program's voice
    // folder, holding mei/<style>.htsvoice), else the path as it is.
    QString voiceFile(const QString &voiceFolder) const;

    // The file under $XDG_CONFIG_HOME/michikaze/.
    static QString defaultPath();
    // Values outside their range are brought into it; a missing file or key
    // gives the default.
    static VoiceSettings load(const QString &path);
    bool save(const QString &path) const;

    bool operator==(const VoiceSettings &o) const
    {
        return voice == o.voice && speed == o.speed && halfTones == o.halfTones && volumeDb == o.volumeDb;
    }
    bool operator!=(const VoiceSettings &o) const { return !(*this == o); }
};
