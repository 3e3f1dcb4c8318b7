#pragma once

#include <QWidget>
#include <memory>

class Form1;
class PanelApplier;
struct FareRecord;
struct OptionsModel;

// The simulator's own fare display, showing one stop as route setting and
// stepping would show it: fare cells 1 to 24 and the stop name.
class FarePreview : public QWidget {
    Q_OBJECT
public:
    explicit FarePreview(QWidget *parent = nullptr);
    ~FarePreview() override;

    void showStop(const FareRecord &record);
    Form1 &panel() { return *panel_; }

private:
    Form1 *panel_ = nullptr;
    std::unique_ptr<OptionsModel> options_;
    std::unique_ptr<PanelApplier> applier_;
};
