#pragma once

#include "core/audio/SpeechAudio.h"

#include <QByteArray>
#include <QString>

// Speech already rendered, kept between runs: one file for each text, voice
// and setting, "<key>.speech" in $XDG_CACHE_HOME/michikaze/speech/, holding
// the samples, what was pronounced and a checksum of both. Files are
// written whole or not at all (the safe writer's new file takes the place
// of the old only when complete), so an entry read is either good or
// refused: a damaged or truncated one is removed and rendered again, never
// played. Least recently used entries go when the folder outgrows its
// bound. Reads and writes may come from any thread.
class SpeechCache {
public:
    static constexpr qint64 kDefaultLimitBytes = 200 * 1024 * 1024;

    explicit SpeechCache(QString folder = defaultFolder(), qint64 limitBytes = kDefaultLimitBytes);

    static QString defaultFolder();
    QString folder() const { return folder_; }

    // The key of a text as the engine is given it, with the voice file's
    // contents (their hash) and the engine's options.
    static QByteArray key(const QString &engineText, const QByteArray &voiceHash, const QStringList &options);
    // The SHA-256 of a voice file's contents, empty when it cannot be read.
    static QByteArray hashOfFile(const QString &path);

    // The entry of `key`: false when there is none or it is damaged (then
    // it is removed). A good entry counts as used now.
    bool read(const QByteArray &key, SpeechAudio *audio, QString *reading) const;
    bool contains(const QByteArray &key) const;
    // Keeps an entry, then removes the least recently used ones while the
    // folder holds more than the bound.
    bool write(const QByteArray &key, const SpeechAudio &audio, const QString &reading) const;
    void trim() const;

    QString pathOf(const QByteArray &key) const;

private:
    QString folder_;
    qint64 limitBytes_;
};
