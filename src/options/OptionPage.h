#pragma once

#include <QGroupBox>

struct OptionsModel;
class OptionChoosers;

// One page of the options dialog: a frame whose controls edit the options
// model. A control the operator changes writes the model at once.
class OptionPage : public QGroupBox {
    Q_OBJECT
public:
    OptionPage(int index, const QString &caption, OptionsModel &model, const OptionChoosers &choosers,
        QWidget *parent);

    // Sets every control from the model, with the consequences a click on a
    // check box or option button has.
    virtual void syncFromModel() = 0;

protected:
    OptionsModel &model_;
    const OptionChoosers &choosers_;
};
