#pragma once

#include <QObject>

// News from the audio device, always delivered on the user-interface thread,
// whatever thread opened the mixer or SDL reported it on.
class MixerEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The sound started as `playId` on `channel` has ended or was halted.
    // Queued: it may arrive after a newer sound has started on the channel,
    // which is why it names the play it belongs to.
    void finished(int channel, quint64 playId);
    // Emitted, synchronously, just before the device closes: owners of chunks
    // release them and finish anything that waits for a sound.
    void aboutToClose();
};
