#include "OptionsFixture.h"
#include "options/OptionControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace {

// How far the caption of `label` reaches when drawn at `scale` device pixels
// a pixel with nothing cutting it off: a copy of the label, as wide as the
// label when it wraps and wider when it does not, and taller, drawn black on
// white; in the label's own pixels.
QSize drawnExtent(const QLabel *label, qreal scale)
{
    QLabel probe;
    probe.setFont(label->font());
    probe.setWordWrap(label->wordWrap());
    probe.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    probe.setFrameShape(label->frameShape());
    probe.setMargin(label->margin());
    probe.setIndent(label->indent());
    probe.setText(label->text());
    QPalette palette = probe.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    probe.setPalette(palette);
    const QSize logical(label->wordWrap() ? label->width() : label->width() * 3, label->height() * 3);
    probe.resize(logical);
    QImage image(logical * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    // Only the text counts: the frame, if any, is drawn at the edge anyway.
    probe.setFrameShape(QFrame::NoFrame);
    probe.setContentsMargins(label->contentsMargins()
        + QMargins(label->frameWidth(), label->frameWidth(), label->frameWidth(), label->frameWidth()));
    probe.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 160) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    }
    return QSize(int(std::ceil((right + 1) / scale)), int(std::ceil((bottom + 1) / scale)));
}

} // namespace

// No caption of the options dialog needs more room than its label has, at
// the display scales 1, 1.5 and 2: by the font's measure, and as drawn.
class TestCaptionRoom : public QObject {
    Q_OBJECT
private slots:
    void init() { interaction::setHeadless(true); }

    void byTheFontsMeasure()
    {
        OptionsFixture f;
        QStringList clipped;
        for (const QLabel *label : f.dialog->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            const QRect room = label->contentsRect();
            const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
            const QSize needed
                = label->fontMetrics()
                      .boundingRect(QRect(room.topLeft(), QSize(room.width(), 10000)), flags, label->text())
                      .size();
            if (needed.height() > room.height() || needed.width() > room.width())
                clipped << QStringLiteral("%1 needs %2x%3, has %4x%5")
                               .arg(label->objectName())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height());
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    }

    // Check boxes keep their caption on one line; option buttons wrap theirs.
    void buttonCaptions()
    {
        OptionsFixture f;
        QStringList clipped;
        for (const QAbstractButton *b : f.dialog->findChildren<QAbstractButton *>()) {
            const bool check = qobject_cast<const QCheckBox *>(b);
            const bool option = qobject_cast<const QRadioButton *>(b);
            if ((!check && !option) || b->text().trimmed().isEmpty())
                continue;
            const QRect room = optioncontrols::captionRoom(b);
            const QSize needed = b->fontMetrics()
                                     .boundingRect(QRect(0, 0, room.width(), 10000),
                                         check ? 0 : int(Qt::TextWordWrap), b->text().trimmed())
                                     .size();
            if (needed.width() > room.width() || needed.height() > room.height())
                clipped << QStringLiteral("%1 needs %2x%3, has %4x%5")
                               .arg(b->objectName())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height());
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    }

    void asDrawn_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.5x") << 1.5;
        QTest::newRow("2x") << 2.0;
    }
    void asDrawn()
    {
        QFETCH(qreal, scale);
        OptionsFixture f;
        QStringList clipped;
        int measured = 0;
        for (const QLabel *label : f.dialog->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            ++measured;
            const QSize drawn = drawnExtent(label, scale);
            QVERIFY2(drawn.height() > 0, qPrintable(label->objectName())); // something was drawn
            if (drawn.height() > label->height() || drawn.width() > label->width())
                clipped << QStringLiteral("%1 reaches %2x%3, has %4x%5")
                               .arg(label->objectName())
                               .arg(drawn.width())
                               .arg(drawn.height())
                               .arg(label->width())
                               .arg(label->height());
        }
        QVERIFY(measured > 30);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    }
};

QTEST_MAIN(TestCaptionRoom)
#include "tst_caption_room.moc"
