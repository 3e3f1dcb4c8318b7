#pragma once

#include "options/OptionPage.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class WrapButton;
struct SoundRow;

// Page 4: the sound files played on the operator's actions, in two groups
// that share one place.
class SoundPage : public OptionPage {
    Q_OBJECT
public:
    // txtSelectSound(0..10); there is no index 2.
    static constexpr int kSoundCount = 11;
    static constexpr int kMissingSound = 2;

    SoundPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent);
    void syncFromModel() override;

    void cmdSelectSound_Click(int index);
    void Option5_Click(int index);

private:
    void buildSound(QWidget *parent, int index, const SoundRow &row);
    void buildStepGroup();
    void buildPreGroup();
    // Keeps `field` true exactly while `button` of a pair is selected.

    std::array<QLineEdit *, kSoundCount> txtSelectSound_ {};
    std::array<QGroupBox *, 2> frame2_ {};
    std::array<WrapButton *, 2> option5_ {};
    std::array<QRadioButton *, 4> option2_ {};
    std::array<QRadioButton *, 2> option6_ {};
    std::array<QRadioButton *, 2> option7_ {};
    QComboBox *combo1_ = nullptr;
};
