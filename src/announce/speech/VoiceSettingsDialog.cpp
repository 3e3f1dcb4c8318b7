/*
 * Shows a slider each for rate, pitch and volume and hands their positions out as a VoiceSettings.
 * The constructor builds the rows through addSlider, starting from the values passed in, and wires
 * the buttons. The sliders hold the settings while the dialog is open: voice() reads them for the
 * preview and for the caller alike.
 */
#include "announce/speech/VoiceSettingsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QString valueText(int value)
{
    return QString::number(value);
}

} // namespace

VoiceSettingsDialog::VoiceSettingsDialog(
    QWidget *owner, const QString &title, const VoiceSettings &voice, Preview preview)
    : QDialog(owner)
    , preview_(std::move(preview))
{
    setObjectName(QStringLiteral("frmVoice"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    // Needed before the first addSlider call, which puts its row into this form.
    form_ = new QFormLayout;
    layout->addLayout(form_);
    rate_ = addSlider(
        "sldRate", QStringLiteral("速さ"), VoiceSettings::kMinRate, VoiceSettings::kMaxRate, voice.rate);
    pitch_ = addSlider(
        "sldPitch", QStringLiteral("高さ"), VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch, voice.pitch);
    volume_ = addSlider("sldVolume", QStringLiteral("音量"), VoiceSettings::kMinVolume,
        VoiceSettings::kMaxVolume, voice.volume);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // ActionRole raises neither accepted nor rejected, so listening leaves the dialog open. With
    // an empty preview function the click does nothing.
    auto *listen = buttons->addButton(QStringLiteral("試聴"), QDialogButtonBox::ActionRole);
    listen->setObjectName(QStringLiteral("cmdPreview"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(listen, &QPushButton::clicked, this, [this]() {
        if (preview_)
            preview_(this->voice());
    });
}

QSlider *VoiceSettingsDialog::addSlider(const char *name, const QString &label, int low, int high, int value)
{
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(QString::fromLatin1(name));
    // The range comes first: a new slider runs from 0 to 99 and setValue clamps, so a rate of 175
    // set earlier would end up as 99.
    slider->setRange(low, high);
    slider->setValue(value);
    slider->setMinimumWidth(180);
    // Filled by hand, because valueChanged is connected only after the first value is set.
    auto *shown = new QLabel(valueText(value), row);
    shown->setMinimumWidth(30);
    connect(slider, &QSlider::valueChanged, shown, [shown](int v) { shown->setText(valueText(v)); });
    rowLayout->addWidget(slider);
    rowLayout->addWidget(shown);
    form_->addRow(label, row);
    return slider;
}

// Gives the slider positions even after a cancel, so the caller has to check the dialog's result
// before taking them.
VoiceSettings VoiceSettingsDialog::voice() const
{
    VoiceSettings v;
    v.rate = rate_->value();
    v.pitch = pitch_->value();
    v.volume = volume_->value();
    return v;
}
