#pragma once

#include "core/extensions/ExtensionSettings.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// "拡張設定": the settings of what this program adds to the device, reached
// from the panel window's context menu. One page per addition; a later
// addition brings a page of its own (addPage).
class ExtensionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExtensionDialog(QWidget *parent = nullptr);

    void setSettings(const ext::ExtensionSettings &settings);
    // The settings as the dialog shows them; nothing and the reason when a
    // key name is wrong or two actions share a key.
    std::optional<ext::ExtensionSettings> settings(QString *why) const;

    void addPage(QWidget *page, const QString &title);

    // "OK": the settings are checked first; a wrong one is reported and the
    // dialog stays open.
    void accept() override;

signals:
    void settingsAccepted(const ext::ExtensionSettings &settings);
    // "テスト" of the stop-request page.
    void stopRequestTested();

private:
    QWidget *buildDisplayPage();
    QWidget *buildLookPage();
    QWidget *buildKeysPage();
    QWidget *buildStopRequestPage();
    QWidget *buildStartPage();
    void showKeys(const QMap<QString, QStringList> &keys);
    // The fare cycle as the table shows it, and the table showing `cycle`.
    ext::FareCycle shownCycle() const;
    void showCycle(const ext::FareCycle &cycle);
    // Moves the selected view of the cycle up (-1) or down (+1).
    void moveView(int by);

    QTabWidget *tabs_ = nullptr;
    QCheckBox *paging_ = nullptr;
    QSpinBox *pagingSeconds_ = nullptr;
    QComboBox *childFare_ = nullptr;
    QCheckBox *icFare_ = nullptr;
    QSpinBox *alternateSeconds_ = nullptr;
    QTableWidget *cycle_ = nullptr;
    QComboBox *fareCaption_ = nullptr;
    QCheckBox *pageIndicator_ = nullptr;
    QCheckBox *stopRequestVoice_ = nullptr;
    QLineEdit *stopRequestPhrase_ = nullptr;
    QTableWidget *keys_ = nullptr;
    QLineEdit *chime_ = nullptr;
    QCheckBox *resume_ = nullptr;
    QDoubleSpinBox *zoom_ = nullptr;
    QCheckBox *ledLook_ = nullptr;
};
