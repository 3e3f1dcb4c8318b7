#pragma once

#include "announce/speech/VoiceSettings.h"

#include <QDialog>
#include <functional>

class QFormLayout;
class QSlider;

// The voice settings dialog of the tape's "調整" button: rate, pitch and
// volume, with "試聴" to hear the voice before taking it.
class VoiceSettingsDialog : public QDialog {
    Q_OBJECT
public:
    using Preview = std::function<void(const VoiceSettings &voice)>;

    VoiceSettingsDialog(QWidget *owner, const QString &title, const VoiceSettings &voice, Preview preview);

    VoiceSettings voice() const;

private:
    QSlider *addSlider(const char *name, const QString &label, int low, int high, int value);

    QFormLayout *form_ = nullptr;
    QSlider *rate_ = nullptr;
    QSlider *pitch_ = nullptr;
    QSlider *volume_ = nullptr;
    Preview preview_;
};
