#pragma once

#include <QString>

// The voice of the announcements, as the "音声の調節" dialog sets it. Kept in
// a small file of its own ("voice.ini" in the program's configuration
// folder), apart from the settings file whose layout is fixed.
struct VoiceSettings {
    static constexpr int kMinRate = 80; // words a minute, as the synthesiser counts them
    static constexpr int kMaxRate = 450;
    static constexpr int kDefaultRate = 175;
    static constexpr int kMinPitch = 0;
    static constexpr int kMaxPitch = 99;
    static constexpr int kDefaultPitch = 50;
    static constexpr int kMinVolume = 0;
    static constexpr int kMaxVolume = 200; // 100 is the synthesiser's normal level
    static constexpr int kDefaultVolume = 100;

    int rate = kDefaultRate;
    int pitch = kDefaultPitch;
    int volume = kDefaultVolume;

    // The file under $XDG_CONFIG_HOME/michikaze/.
    static QString defaultPath();
    // Values outside their range are brought into it; a missing file or key
    // gives the default.
    static VoiceSettings load(const QString &path);
    bool save(const QString &path) const;

    bool operator==(const VoiceSettings &o) const
    {
        return rate == o.rate && pitch == o.pitch && volume == o.volume;
    }
    bool operator!=(const VoiceSettings &o) const { return !(*this == o); }
};
