// michikaze-editor: makes and changes the simulator's fare data files.

#include "core/files/SafeFile.h"
#include "core/text/Fonts.h"
#include "editor/ChartView.h"
#include "editor/EditorWindow.h"
#include "reslib/Interaction.h"
#include "reslib/ProgramStart.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

const char kUsage[]
    = "Usage: michikaze-editor [FILE.hy3] [--stop N] [--screenshot FILE.png]\n"
      "Fare data editor (運賃データ編集) of the michikaze fare display simulator.\n"
      "\n"
      "  FILE.hy3              the fare data file to open\n"
      "  --stop N              start on stop N\n"
      "  --screenshot FILE.png write the window as shown to FILE.png and exit (no display needed)\n"
      "  -h, --help            show this help\n"
      "  --version             show the version\n";

int usageError(const char *problem)
{
    // Wrong arguments end with status 2, while failures to open, draw or write end with 1, so a
    // script can tell them apart.
    std::fprintf(stderr, "michikaze-editor: %s\n%s", problem, kUsage);
    return 2;
}

// A screenshot run shows its message boxes to no one: the last one says why
// it failed.
void tellWhy(const QString &what)
{
    // Line breaks in the message become spaces, which keeps the report on a single line of stderr.
    const QJsonArray shown = interaction::messages();
    const QString why = shown.isEmpty() ? QString() : shown.last().toObject().value("text").toString();
    std::fprintf(stderr, "michikaze-editor: %s%s%s\n", qPrintable(what), why.isEmpty() ? "" : ": ",
        qPrintable(QString(why).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

// The picture through the safe writer, as every file the user names: a
// FIFO or device given as the picture is refused, not written into, and a
// link stays a link. False after telling why.
bool writeScreenshot(const QImage &image, const QString &path)
{
    // Encoded in memory first, so a picture that cannot be encoded never touches the file at the
    // path.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        std::fprintf(
            stderr, "michikaze-editor: cannot write %s: 画像を PNG にできません\n", qPrintable(path));
        return false;
    }
    const safefile::Problem problem = safefile::writeFile(path, png);
    if (!problem.ok()) {
        std::fprintf(stderr, "michikaze-editor: cannot write %s: %s\n", qPrintable(path),
            qPrintable(problem.description()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QString file;
    QString screenshot;
    // 0 stands for "no --stop given"; accepted values start at 1.
    int stop = 0;
    // Arguments are handled strictly from left to right: --help or --version ends the run at once,
    // whatever follows, but an error before it is reported first.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == QLatin1String("--version")) {
            std::printf("michikaze-editor %s\n", MICHIKAZE_VERSION);
            return 0;
        }
        if (arg == QLatin1String("--screenshot")) {
            if (++i >= argc)
                return usageError("--screenshot needs a file");
            screenshot = QString::fromLocal8Bit(argv[i]);
        } else if (arg == QLatin1String("--stop")) {
            bool ok = false;
            // A missing value leaves ok false, so the one check below covers "--stop" at the end,
            // "--stop abc" and "--stop 0" alike.
            stop = ++i < argc ? QString::fromLocal8Bit(argv[i]).toInt(&ok) : 0;
            if (!ok || stop < 1)
                return usageError("--stop needs a stop number from 1");
        } else if (arg.startsWith(QLatin1Char('-'))) {
            // A fare file whose name begins with a dash has to be given with a folder, as in
            // "./-x.hy3".
            return usageError("unknown option");
        } else if (file.isEmpty()) {
            file = arg;
        } else {
            return usageError("one file at a time");
        }
    }
    // Has to happen before QApplication is constructed, which is when Qt reads the variable. A
    // platform the user has set is kept.
    if (!screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Asked before QApplication, whose constructor aborts the process when no platform plugin can
    // start.
    if (!programstart::haveDisplay("michikaze-editor"))
        return 1;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("michikaze-editor"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(fonts::designFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    programstart::speakJapanese("michikaze-editor");
    // Set before the window exists and openFile() runs, since a message box in a screenshot run
    // would wait for an answer nobody gives.
    interaction::setHeadless(!screenshot.isEmpty());

    EditorWindow window;
    // In a normal run a failed open does not end the program: openFile() has shown its message and
    // the window comes up with its document as it was. Only a screenshot run stops here, as its
    // picture would show the wrong content.
    if (!file.isEmpty() && !window.openFile(file) && !screenshot.isEmpty()) {
        tellWhy(QStringLiteral("cannot open %1").arg(file));
        return 1;
    }
    if (stop > 0) {
        ChartView *chart = window.chartView();
        // Stop numbers count from 1 and rows from 0, and a number past the end selects the last
        // stop: with 20 rows, --stop 5 gives row 4 and --stop 30 gives row 19.
        const int row = std::min(stop, chart->model()->rowCount()) - 1;
        chart->setCurrentIndex(chart->model()->index(row, 0));
    }
    window.show();
    // The zero timer fires once the event loop runs, so the question comes after show(). A file
    // named on the command line is left out because openFile() makes the offer itself.
    if (file.isEmpty() && screenshot.isEmpty())
        QTimer::singleShot(0, &window, [&window] { window.offerAutosave(); });
    if (!screenshot.isEmpty()) {
        // Delayed until exec() is running, because QCoreApplication::exit() has no effect before
        // the event loop starts. The references captured stay valid, as window and screenshot live
        // until main returns.
        QTimer::singleShot(0, &window, [&] {
            const bool saved = writeScreenshot(window.grab().toImage(), screenshot);
            window.document().discardAutosave();
            // The screenshot shows; it changes nothing to ask about.
            window.document().undoStack().setClean();
            // This value becomes the result of exec() and so the exit status of the program.
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
