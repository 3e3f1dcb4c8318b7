#include "core/chimei/ChimeiGeometry.h"
#include "core/panel/PanelLayout.h"
#include "support/ProgramRun.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

namespace {

const QString kProgram = QStringLiteral(MICHIKAZE_BIN_DIR "/michikaze");
const QString kWithout = QStringLiteral(PLAIN_BIN_DIR "/michikaze");

// A still stop name and fares in the cells, after the lamp test.
const QString kPresses
    = QStringLiteral("系統,1,2,区間,1,リセット,データ送り,データ送り,データ送り,データ送り");

struct Shot {
    QImage image;
    QJsonObject state;
};

// Every run at once: each waits for its own lamp test.
std::map<QString, Shot> shoot(const QTemporaryDir &dir, const std::map<QString, QStringList> &runs)
{
    std::map<QString, std::unique_ptr<QProcess>> started;
    for (const auto &[name, extra] : runs) {
        const bool plain = name.startsWith(QLatin1String("plain"));
        QStringList args { "--settings", dir.filePath(name + ".in4"), "--fare-dir", MICHIKAZE_SAMPLES_DIR,
            "--tape-dir", MICHIKAZE_SAMPLES_DIR, "--press", kPresses, "--render", dir.filePath(name + ".png"),
            "--state" };
        args << extra;
        auto p = std::make_unique<QProcess>();
        p->start(plain ? kWithout : kProgram, args);
        started[name] = std::move(p);
    }
    std::map<QString, Shot> shots;
    for (auto &[name, p] : started) {
        p->waitForFinished(120000);
        Shot shot;
        shot.state = QJsonDocument::fromJson(p->readAllStandardOutput()).object();
        shot.image = QImage(dir.filePath(name + ".png")).convertToFormat(QImage::Format_ARGB32);
        shots[name] = shot;
    }
    return shots;
}

QRect stopNameClient()
{
    // The viewport is flat by design: a one-pixel frame around the dots.
    const QRect control = twips::roundToPixels(panellayout::kChimeiCtl);
    return QRect(control.topLeft() + QPoint(chimei::kFlatFrame, chimei::kFlatFrame),
        chimei::kFlatViewportSize - QSize(2 * chimei::kFlatFrame, 2 * chimei::kFlatFrame));
}

QSet<QRgb> coloursIn(const QImage &image, const QRect &r)
{
    QSet<QRgb> colours;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// Equal but for the rounding of an outline's coverage: a segment's slanted
// end that leaves a pixel 1/300 covered rounds to nothing at one size and
// to a few steps of colour at another.
bool same(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

// The pixels of the zoomed picture that differ from the design pixel they
// enlarge, for the design pixels `counts` chooses.
template <typename Counts>
int mismatches(const QImage &one, const QImage &zoomed, int zoom, const QRect &design, Counts counts)
{
    int wrong = 0;
    for (int y = design.top(); y <= design.bottom(); ++y)
        for (int x = design.left(); x <= design.right(); ++x) {
            if (!counts(x, y))
                continue;
            for (int dy = 0; dy < zoom; ++dy)
                for (int dx = 0; dx < zoom; ++dx)
                    wrong += !same(zoomed.pixel(x * zoom + dx, y * zoom + dy), one.pixel(x, y));
        }
    return wrong;
}

} // namespace

class TestZoomRender : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    std::map<QString, Shot> shots_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        shots_ = shoot(dir_,
            { { "plain", {} }, { "z1", {} }, { "z2", { "--zoom", "2" } }, { "z3", { "--zoom", "3" } },
                { "z2.5", { "--zoom", "2.5" } }, { "z1.25", { "--zoom", "1.25" } },
                { "led3", { "--zoom", "3", "--ext", "ledLook=true" } } });
        for (const auto &[name, shot] : shots_) {
            QVERIFY2(!shot.image.isNull(), qPrintable(name));
            QVERIFY2(
                !shot.state.value("stopDisplay").toObject().value("scrolling").toBool(), qPrintable(name));
        }
        // Something to compare: fares lit and a name on the dots.
        QVERIFY(shots_["z1"].state.value("stopDisplay").toObject().value("dots").toInt() > 50);
    }

    // Without zoom and LED look the panel is exactly the panel of the
    // program without additions.
    void zoomOneIsThePlainPanel()
    {
        QCOMPARE(shots_["z1"].image.size(), QSize(panellayout::kWindowWidthPx, panellayout::kWindowHeightPx));
        QVERIFY(shots_["z1"].image == shots_["plain"].image);
    }

    void sizeFollowsTheZoom_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("2") << "z2" << QSize(1128, 468);
        QTest::newRow("3") << "z3" << QSize(1692, 702);
        QTest::newRow("2.5") << "z2.5" << QSize(1410, 585);
        QTest::newRow("1.25") << "z1.25" << QSize(705, 293);
    }
    void sizeFollowsTheZoom()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(shots_[name].image.size(), size);
    }

    // At a whole zoom the dots and the digits' segments are the design's
    // pixels, each a square of zoom × zoom: drawn at size, they come out as
    // nearest-neighbour scaling would give them, with no blur.
    void wholeZoomsMatchNearestNeighbour_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void wholeZoomsMatchNearestNeighbour()
    {
        QFETCH(int, zoom);
        const Shot &one = shots_["z1"];
        const Shot &zoomed = shots_[QStringLiteral("z%1").arg(zoom)];
        QCOMPARE(
            mismatches(one.image, zoomed.image, zoom, stopNameClient(), [](int, int) { return true; }), 0);

        const QJsonArray cells = one.state.value("cells").toArray();
        QCOMPARE(cells.size(), panellayout::kRows * panellayout::kColumns);
        int compared = 0;
        for (int k = 1; k <= cells.size(); ++k) {
            const QJsonObject cell = cells[k - 1].toObject();
            // The pure colours of a cell; its outlines' edge pixels blend them.
            QSet<QRgb> pure;
            for (const char *key : { "back", "unlit", "lit" })
                pure.insert(QColor(cell.value(key).toString()).rgba());
            const QRect place = twips::roundToPixels(panellayout::fareCell(k));
            const int wrong = mismatches(one.image, zoomed.image, zoom, place, [&](int x, int y) {
                const bool counts = pure.contains(one.image.pixel(x, y));
                compared += counts;
                return counts;
            });
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("cell %1: %2 pixels").arg(k).arg(wrong)));
        }
        QVERIFY(compared > 24 * 500);
    }

    // The dot matrix shows its two colours and nothing between, at any zoom.
    void noGreyInTheDots_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("zoom");
        for (const auto &[name, zoom] : std::map<QString, double> {
                 { "z1", 1 }, { "z2", 2 }, { "z3", 3 }, { "z2.5", 2.5 }, { "z1.25", 1.25 } })
            QTest::newRow(qPrintable(name)) << name << zoom;
    }
    void noGreyInTheDots()
    {
        QFETCH(QString, name);
        QFETCH(double, zoom);
        const QSet<QRgb> design = coloursIn(shots_["z1"].image, stopNameClient());
        QCOMPARE(design.size(), 2);
        const QRect c = stopNameClient();
        const QRect zoomed(QPoint(qRound(c.left() * zoom), qRound(c.top() * zoom)),
            QPoint(qRound((c.right() + 1) * zoom) - 1, qRound((c.bottom() + 1) * zoom) - 1));
        QCOMPARE(coloursIn(shots_[name].image, zoomed), design);
    }

    // The LED look: black between the dots, the lit dots bright at their
    // centres, the unlit dots of the grid faint but there; black cells.
    void ledLook()
    {
        const QImage &one = shots_["z1"].image;
        const QImage &led = shots_["led3"].image;
        QCOMPARE(led.size(), QSize(1692, 702));
        const QRect c = stopNameClient();
        const QSet<QRgb> design = coloursIn(one, c);
        const QColor fore = QColor::fromRgb(*std::max_element(
            design.begin(), design.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); }));
        int lit = 0, unlit = 0;
        for (int y = c.top(); y + 1 <= c.bottom(); y += 2) {
            for (int i = 0; i < chimei::kScratchSize; ++i) {
                const int x = c.left() + chimei::kGlyphLeft + chimei::kDotPitch * i;
                const QColor centre = led.pixelColor(x * 3 + 1, y * 3 + 1);
                const QColor between = led.pixelColor(x * 3 + 4, y * 3 + 4);
                QVERIFY(qGray(between.rgb()) < 40);
                if (one.pixel(x, y) == fore.rgb()) {
                    ++lit;
                    QVERIFY(qAbs(centre.red() - fore.red()) < 24 && qAbs(centre.green() - fore.green()) < 24);
                } else {
                    ++unlit;
                    QVERIFY(qGray(centre.rgb()) > 8 && qGray(centre.rgb()) < 80);
                }
            }
        }
        QVERIFY(lit > 50 && unlit > 500);
        // A cell's background is black; its lit segments keep their colour.
        const QJsonArray cells = shots_["led3"].state.value("cells").toArray();
        int k = 1;
        while (k < cells.size() && cells[k - 1].toObject().value("text").toString().isEmpty())
            ++k;
        QVERIFY(k < cells.size());
        const QJsonObject cell = cells[k - 1].toObject();
        const QRect place = twips::roundToPixels(panellayout::fareCell(k));
        QCOMPARE(led.pixelColor(place.left() * 3 + 1, place.top() * 3 + 1), QColor(Qt::black));
        const QColor litColour(cell.value("lit").toString());
        bool found = false;
        for (int y = place.top() * 3; y < (place.bottom() + 1) * 3 && !found; ++y)
            for (int x = place.left() * 3; x < (place.right() + 1) * 3 && !found; ++x)
                found = led.pixelColor(x, y) == litColour;
        QVERIFY(found);
    }

    void badZoomIsAUsageError_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::newRow("off the steps") << "1.1";
        QTest::newRow("too large") << "7";
        QTest::newRow("too small") << "0.5";
        QTest::newRow("not a number") << "big";
    }
    void badZoomIsAUsageError()
    {
        QFETCH(QString, zoom);
        const testsupport::ProgramRun run = testsupport::runProgram(kProgram, { "--zoom", zoom, "--state" });
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(QString::fromUtf8(run.err).contains("--zoom"));
    }
};

QTEST_GUILESS_MAIN(TestZoomRender)
#include "tst_zoom_render.moc"
