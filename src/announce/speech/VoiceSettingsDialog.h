#pragma once

#include "announce/speech/VoiceSettings.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QSlider;

// The voice settings dialog of the tape's "調整" button: the voice (a style
// of "Mei" or any HTS voice file), speed, pitch in half tones and volume,
// with a sentence and "試聴" to hear the voice before taking it.
class VoiceSettingsDialog : public QDialog {
    Q_OBJECT
public:
    using Preview = std::function<void(const QString &text, const VoiceSettings &voice)>;

    static const QString kPreviewText;

    VoiceSettingsDialog(QWidget *owner, const QString &title, const VoiceSettings &voice,
        const QString &voiceFolder, Preview preview);

    VoiceSettings voice() const;
    // Chooses the voice file `path`, as "参照..." does.
    void chooseVoiceFile(const QString &path);

private:
    QSlider *addSlider(const char *name, const QString &label, int low, int high, int value,
        std::function<QString(int)> shown);
    void browse();

    QFormLayout *form_ = nullptr;
    QComboBox *voice_ = nullptr;
    QSlider *speed_ = nullptr;
    QSlider *halfTones_ = nullptr;
    QSlider *volume_ = nullptr;
    QLineEdit *sentence_ = nullptr;
    QString voiceFolder_;
    Preview preview_;
};
