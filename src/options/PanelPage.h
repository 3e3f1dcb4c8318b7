#pragma once

#include "options/OptionControls.h"
#include "options/OptionPage.h"

#include <array>

class ColorButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// Page 1: the ticket-number labels and the panel pictures.
class PanelPage : public OptionPage {
    Q_OBJECT
public:
    PanelPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent);
    void syncFromModel() override;

    QComboBox *combo2() const { return combo2_; }

    void Check1_Click();
    void Option3_Click();
    void Command5_Click(int index);
    void Command6_Click(int index);

private:
    void buildTicketNumbers();
    void buildPictures();
    struct PictureFrame {
        int builtInIndex; // index of the "内蔵" option button
        int userIndex; // index of the "ユーザーパネル" option button
        const char *caption;
        TwipsRect frame, builtIn, user, text, button;
    };
    void buildPictureFrame(int state, const PictureFrame &design);

    QCheckBox *check1_ = nullptr;
    QGroupBox *frame3_ = nullptr;
    std::array<ColorButton *, 3> command5_ {};
    QComboBox *combo2_ = nullptr;
    QCheckBox *check2_ = nullptr;
    QGroupBox *frame4_ = nullptr;
    QRadioButton *autoPanels_ = nullptr; // Option3(0)
    QRadioButton *individualPanels_ = nullptr; // Option3(1)
    // Per backlight state OFF, ON1, ON2.
    std::array<QGroupBox *, 3> frame6_ {};
    std::array<QRadioButton *, 3> builtIn_ {}; // Option3(7), Option3(3), Option3(4)
    std::array<QRadioButton *, 3> user_ {}; // Option3(6), Option3(2), Option3(5)
    std::array<QLineEdit *, 3> txtSelectPanel_ {};
};
