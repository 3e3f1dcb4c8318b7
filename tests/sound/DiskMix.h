#pragma once

#include "MixRecording.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// One recording of the real mix: opens the mixer on SDL's disk driver,
// writing into a fresh file, and hands the recording over once closed.
class DiskMix {
public:
    DiskMix();
    ~DiskMix();

    bool isOpen() const { return open_; }
    // A path in this recording's own temporary folder.
    QString path(const QString &name) const { return dir_.filePath(name); }
    // Stops every sound, closes the device and reads what it wrote.
    MixRecording finish();

private:
    void close();

    QTemporaryDir dir_;
    QString output_;
    bool open_ = false;
};
