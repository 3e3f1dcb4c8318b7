// Route setting of a 301-stop route (without the lamp test's pause) and one
// showing of a stop, each with the fare cells' bitmaps the window then shows,
// timed over many runs; prints the medians.
#include "controls/degit/M_Degit.h"
#include "core/fare/FareTable.h"
#include "core/fare/Hy3Writer.h"
#include "core/options/OptionsModel.h"
#include "operation/frmCtl.h"
#include "options/PanelApplier.h"
#include "panel/Form1.h"
#include "reslib/Interaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QVector<FareRecord> longRoute()
{
    QVector<FareRecord> records(kFareRows);
    for (int r = 0; r < kFareRows; ++r) {
        records[r].Chimei = QStringLiteral("市民病院東口バスターミナル%1").arg(r + 1);
        records[r].SeiriNum = qint16(r + 1);
        for (int k = 0; k < kFareColumns; ++k)
            records[r].Fare[size_t(k)] = qint16(r * 10 + k);
    }
    return records;
}

// The bitmaps of the fare cells, as the window's next paint draws them.
void drawCells(const Form1 &panel)
{
    for (int k = 1; k <= kFareCells; ++k)
        panel.Degit(k)->image();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    interaction::setHeadless(true);
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 200;

    QTemporaryDir dir;
    QFile file(dir.filePath("301.hy3"));
    file.open(QIODevice::WriteOnly);
    file.write(hy3::write(longRoute()));
    file.close();

    OptionsModel options;
    options.fareFolder = dir.path();
    FareTable fares;
    Form1 panel;
    PanelApplier applier(options, panel);
    frmCtl ctl(panel, options, fares, applier, OperationServices {});
    ctl.setLampTestMs(0);
    for (const char *key :
        { "CommandButton1(10)", "CommandButton1(3)", "CommandButton1(0)", "CommandButton1(1)" })
        ctl.findChild<QPushButton *>(key)->click();

    std::vector<double> setting, display;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        bool done = false;
        clock.start();
        ctl.Command1_Click(1, [&]() { done = true; });
        while (!done)
            QCoreApplication::processEvents(); // the zero-length pause
        drawCells(panel);
        setting.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        ctl.DispData(150);
        drawCells(panel);
        display.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("route setting of %d stops (no pause): median %.3f ms over %d runs\n",
        int(fares.row(301).SeiriNum), median(setting), runs);
    std::printf("DispData: median %.3f ms over %d runs\n", median(display), runs);
    return 0;
}
