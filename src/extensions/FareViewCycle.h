#pragma once

#include "core/clock/ProgramClock.h"
#include "core/extensions/FareViews.h"
#include "core/value/OleColor.h"
#include "core/value/TaggedValue.h"

#include <QObject>
#include <QVector>
#include <array>

class Form1;
class FareTable;
class frmCtl;
struct OptionsModel;

// Shows a stop's further pages, child fares and IC fares one after another
// on the fare cells and their labels, after DispData has shown the stop as
// the device does. With nothing to add it writes nothing at all.
class FareViewCycle : public QObject {
    Q_OBJECT
public:
    FareViewCycle(Form1 &panel, const frmCtl &ctl, const OptionsModel &options, const FareTable &cash);

    void setSettings(const ext::ExtensionSettings &settings) { settings_ = settings; }
    // The IC fares of the loaded route: element r - 1 for stop r.
    void setIcRecords(QVector<FareRecord> records) { ic_ = std::move(records); }
    bool hasIcRecords() const { return !ic_.isEmpty(); }
    // The child fares of the loaded route, element r - 1 for stop r; none:
    // half the adult fares.
    void setChildRecords(QVector<FareRecord> records) { child_ = std::move(records); }
    // The child IC fares of the loaded route; none: half the IC fares.
    void setIcChildRecords(QVector<FareRecord> records) { icChild_ = std::move(records); }

    // DispData has shown stop `row`.
    void stopShown(int row, bool lateNight);
    // The display was blanked or a new route is being set: the cycle ends.
    void stop();
    // The options rewrote the labels (their first page) or the settings
    // changed: the current stop's views start again from the first.
    void restart(bool labelsRewritten);

    ext::FareView current() const;
    // Whether a stop's fares are shown (not before a route, not blanked).
    bool shows() const { return row_ != 0; }
    // Where the view shown stands among its fares' pages: {1, 3} for the
    // first of three; {1, 1} for fares of one page.
    QPair<int, int> currentPage() const;
    // The next view now, as its time does when it is up.
    void showNext();

signals:
    void viewChanged(const ext::FareView &view);

private:
    void show(int index);
    // The digits of a view in its colour, when colours tell the views
    // apart; the cells' own colours back for adult cash fares.
    void colourDigits(ext::FareKind kind);
    void ownColours();
    void showLabelsOf(int page);
    ext::SideRecords sideRecords() const;

    Form1 &panel_;
    const frmCtl &ctl_;
    const OptionsModel &options_;
    const FareTable &cash_;
    ext::ExtensionSettings settings_;
    QVector<FareRecord> ic_;
    QVector<FareRecord> child_;
    QVector<FareRecord> icChild_;

    // The stop shown, as DispData showed it.
    int row_ = 0;
    bool lateNight_ = false;
    std::array<TaggedValue, kFareCells> shownByStop_;
    // The cells' own lit colours while a view shows its own.
    std::array<OleColor, kFareCells> ownColours_ {};
    bool coloured_ = false;

    QVector<ext::FareView> views_;
    int index_ = 0;
    int labelsPage_ = 0;
    labels::LabelTexts firstPageLabels_;
    ClockTimer timer_;
};
