#pragma once

#include "options/OptionPage.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TicketPreviewHost;

// Page 5: the ticket preview: its plug-in and the date printed on tickets.
// Loading a plug-in changes the control panel's preview area, the host.
class PreviewPage : public OptionPage {
    Q_OBJECT
public:
    PreviewPage(OptionsModel &model, const OptionChoosers &choosers, QWidget *parent);
    void syncFromModel() override;

    QPushButton *command1() const { return command1_; }
    QPushButton *command11() const { return command11_; }
    QListWidget *list1() const { return list1_; }
    QPlainTextEdit *txtPlginComment() const { return txtPlginComment_; }
    QLineEdit *txtSeiriPlgDir() const { return txtSeiriPlgDir_; }

    void setPreviewHost(TicketPreviewHost *host) { host_ = host; }
    // Where the plug-in chooser opens while no plug-in is set: the sample
    // plug-ins that come with the program (the home folder when empty).
    void setSampleFolder(const QString &folder) { sampleFolder_ = folder; }
    // Loads a plug-in as the page's "..." does, without its report.
    int SetPlgin(const QString &path);

    void chkUseSeiriPrev_Click();
    void Command1_Click();
    void Command11_Click();
    void Command7_Click();

private:
    void buildPlugin();
    void buildDate();
    void showPlugin();

    QCheckBox *chkUseSeiriPrev_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QGroupBox *frame7_ = nullptr;
    QLineEdit *txtSeiriPlgDir_ = nullptr;
    QPushButton *command1_ = nullptr;
    QPushButton *command11_ = nullptr;
    QListWidget *list1_ = nullptr;
    QPlainTextEdit *txtPlginComment_ = nullptr;
    std::array<QRadioButton *, 3> option4_ {};
    QLabel *label10_ = nullptr;
    TicketPreviewHost *host_ = nullptr;
    QString sampleFolder_;
};
