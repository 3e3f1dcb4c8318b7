/*
 * Builds a dialog that edits a voice held nowhere but in its widgets: the constructor fills a
 * combo box and three sliders, and voice() puts a VoiceSettings together from them afresh at each
 * call. The preview and the file chooser's starting point thus follow what is shown. Nothing is
 * saved here, so Cancel has nothing to undo. Each voice in the combo box carries as its data the
 * value to be stored, a style or an absolute path.
 */
#include "announce/speech/VoiceSettingsDialog.h"

#include "reslib/FileChooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

const QString VoiceSettingsDialog::kPreviewText
    = QStringLiteral("ご乗車ありがとうございます。次は市役所前です。");

namespace {

// Adds the plus sign that QString::number leaves out: 3 gives +3, while 0 and -3 stay as they are.
QString signedText(int value, const QString &unit)
{
    return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value) + unit;
}

} // namespace

VoiceSettingsDialog::VoiceSettingsDialog(QWidget *owner, const QString &title, const VoiceSettings &voice,
    const QString &voiceFolder, Preview preview)
    : QDialog(owner)
    , voiceFolder_(voiceFolder)
    , preview_(std::move(preview))
{
    setObjectName(QStringLiteral("frmVoice"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    form_ = new QFormLayout;
    layout->addLayout(form_);

    auto *voiceRow = new QWidget(this);
    auto *voiceLayout = new QHBoxLayout(voiceRow);
    voiceLayout->setContentsMargins(0, 0, 0, 0);
    voice_ = new QComboBox(voiceRow);
    voice_->setObjectName(QStringLiteral("cboVoice"));
    for (const QString &style : VoiceSettings::styles())
        voice_->addItem(VoiceSettings::styleName(style), style);
    auto *browse = new QPushButton(QStringLiteral("参照..."), voiceRow);
    browse->setObjectName(QStringLiteral("cmdVoiceFile"));
    voiceLayout->addWidget(voice_, 1);
    voiceLayout->addWidget(browse);
    form_->addRow(QStringLiteral("声"), voiceRow);
    connect(browse, &QPushButton::clicked, this, &VoiceSettingsDialog::browse);
    // A voice file is not among the items yet, so chooseVoiceFile() adds it; that needs voice_ but
    // no slider.
    if (voice.isStyle())
        voice_->setCurrentIndex(voice_->findData(voice.voice));
    else
        chooseVoiceFile(voice.voice);

    speed_ = addSlider("sldSpeed", QStringLiteral("速さ"), VoiceSettings::kMinSpeed, VoiceSettings::kMaxSpeed,
        voice.speed, [](int v) { return QString::number(v) + QStringLiteral("%"); });
    halfTones_ = addSlider("sldPitch", QStringLiteral("高さ"), VoiceSettings::kMinHalfTones,
        VoiceSettings::kMaxHalfTones, voice.halfTones,
        [](int v) { return signedText(v, QStringLiteral(" 半音")); });
    volume_ = addSlider("sldVolume", QStringLiteral("音量"), VoiceSettings::kMinVolumeDb,
        VoiceSettings::kMaxVolumeDb, voice.volumeDb,
        [](int v) { return signedText(v, QStringLiteral(" dB")); });
    sentence_ = new QLineEdit(kPreviewText, this);
    sentence_->setObjectName(QStringLiteral("txtPreview"));
    form_->addRow(QStringLiteral("試聴の文"), sentence_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    auto *listen = buttons->addButton(QStringLiteral("試聴"), QDialogButtonBox::ActionRole);
    listen->setObjectName(QStringLiteral("cmdPreview"));
    auto *defaults = buttons->addButton(QStringLiteral("標準に戻す"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("cmdDefaults"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Speaks with the values now shown, accepted or not; the button's ActionRole leaves the dialog
    // open. The constructor's parameter hides voice(), hence the call through this.
    connect(listen, &QPushButton::clicked, this, [this]() {
        if (preview_)
            preview_(sentence_->text().trimmed().isEmpty() ? kPreviewText : sentence_->text(), this->voice());
    });
    // Resets the widgets only, so Cancel still discards it. The preview sentence and any voice
    // file added to the list stay.
    connect(defaults, &QPushButton::clicked, this, [this]() {
        const VoiceSettings standard;
        voice_->setCurrentIndex(voice_->findData(standard.voice));
        speed_->setValue(standard.speed);
        halfTones_->setValue(standard.halfTones);
        volume_->setValue(standard.volumeDb);
    });
}

QSlider *VoiceSettingsDialog::addSlider(
    const char *name, const QString &label, int low, int high, int value, std::function<QString(int)> shown)
{
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(QString::fromLatin1(name));
    // The range comes before the value: a new slider runs from 0 to 99, so a speed of 150 set
    // first would be cut to 99.
    slider->setRange(low, high);
    slider->setValue(value);
    slider->setMinimumWidth(180);
    // Takes the slider's value, not the one passed in, so that a value cut to the range is shown
    // as used: a speed of 300 shows 200%.
    auto *text = new QLabel(shown(slider->value()), row);
    text->setMinimumWidth(60);
    connect(slider, &QSlider::valueChanged, text, [text, shown](int v) { text->setText(shown(v)); });
    rowLayout->addWidget(slider);
    rowLayout->addWidget(text);
    form_->addRow(label, row);
    return slider;
}

void VoiceSettingsDialog::browse()
{
    // The chooser starts from the file in use; for mei_sad that is mei/mei_sad.htsvoice in the
    // voice folder.
    const QString current = voice().isStyle() ? voice().voiceFile(voiceFolder_) : voice().voice;
    const QString path = MizoreFileDlg(this,
        { QStringLiteral("HTS 音声ファイル(*.htsvoice)"), QStringLiteral("*.htsvoice") },
        QStringLiteral("音声ファイルの選択"), current);
    if (!path.isEmpty())
        chooseVoiceFile(path);
}

void VoiceSettingsDialog::chooseVoiceFile(const QString &path)
{
    // VoiceSettings::load() ignores a voice that is neither a style nor an absolute path, so a
    // relative one would be lost when read back.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A file already listed is selected again, not added twice. The whole path is compared, so
    // files of the same name in different folders stay apart.
    int at = voice_->findData(absolute);
    if (at < 0) {
        voice_->addItem(QFileInfo(absolute).fileName(), absolute);
        at = voice_->count() - 1;
    }
    voice_->setCurrentIndex(at);
}

// Reads the sliders, so it must not be called before the constructor has made all three; their
// ranges keep the numbers within the bounds of VoiceSettings.
VoiceSettings VoiceSettingsDialog::voice() const
{
    VoiceSettings v;
    v.voice = voice_->currentData().toString();
    v.speed = speed_->value();
    v.halfTones = halfTones_->value();
    v.volumeDb = volume_->value();
    return v;
}
