/*
 * Puts the simulator's own panel form inside a plain widget and fills it from fare records. The
 * constructor sets up the cells, the options and the applier once, with a fixed in-service
 * backlight where the simulator has its operator's buttons. After that showStop only writes fares
 * and the stop name to the panel.
 */
#include "editor/FarePreview.h"

#include "controls/chimei/ChimeiCtl_B.h"
#include "controls/degit/M_Degit.h"
#include "core/fare/FareRecord.h"
#include "core/options/OptionsModel.h"
#include "core/panel/FareCells.h"
#include "options/ModelDefaults.h"
#include "options/PanelApplier.h"
#include "panel/Form1.h"

#include <QVBoxLayout>

namespace {

// The fare cells' style at start-up, as the simulator sets it.
constexpr int kDegitStyle = 1;
constexpr int kBacklightOn1 = 1;

// The backlight of a bus in service.
class On1 : public BacklightButtons {
public:
    int selectedBacklight() const override { return kBacklightOn1; }
};

} // namespace

FarePreview::FarePreview(QWidget *parent)
    : QWidget(parent)
    , options_(std::make_unique<OptionsModel>())
{
    setObjectName(QStringLiteral("preview"));
    panel_ = new Form1(this);
    // Inside the editor, not a window of its own.
    panel_->setWindowFlags(Qt::Widget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    for (int i = 1; i <= kFareCells; ++i) {
        panel_->Degit(i)->setDegitStyle(kDegitStyle);
        panel_->Degit(i)->ResetDegit(false);
    }
    // Static, so the address handed to the applier stays valid after the constructor returns. It
    // has no state, so several previews can share it.
    static const On1 on1;
    applier_ = std::make_unique<PanelApplier>(*options_, *panel_);
    applier_->attachControlPanel(&on1, this);
    SetModelDefaults(*options_, *panel_, *applier_);
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares them.
FarePreview::~FarePreview() = default;

void FarePreview::showStop(const FareRecord &record)
{
    for (int i = 1; i <= kFareCells; ++i)
        panel_->Degit(i)->setValue(TaggedValue(int(record.fare(i))));
    panel_->ChimeiCtl()->SetChimei(record.Chimei);
}
