// Writes the program's own window icon for the desktop's icon theme:
//   icon-writer OUTDIR NAME
// makes OUTDIR/hicolor/<n>x<n>/apps/NAME.png for every size the theme's
// menus and docks ask for, and OUTDIR/hicolor/scalable/apps/NAME.svg, all
// drawn by the same code as the icon the windows show.

#include "core/panel/PanelIcon.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cstdio>

namespace {

constexpr int kSides[] = { 16, 22, 24, 32, 48, 64, 128, 256, 512 };
// The vector drawing is the large one; its nominal size only names the
// view box.
constexpr int kScalableSide = 256;

bool writeSvg(const QString &path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kScalableSide, kScalableSide));
    svg.setViewBox(QRect(0, 0, kScalableSide, kScalableSide));
    svg.setTitle(QStringLiteral("michikaze"));
    svg.setDescription(QStringLiteral("A small fare display: a stop-name column and lit fare cells"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    panelicon::paint(painter, kScalableSide);
    if (!painter.end())
        return false;
    // The generator states a font on every group, an unset one (size -1)
    // that renderers warn about; the icon has no text.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.remove(QRegularExpression(QStringLiteral("\\s+font-[a-z]+=\"[^\"]*\"")));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text.toUtf8());
    return out.commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: icon-writer OUTDIR NAME\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int side : kSides) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(side);
        const QString path = out.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!out.mkpath(folder) || !panelicon::render(side).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString folder = QStringLiteral("hicolor/scalable/apps");
    const QString path = out.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".svg"));
    if (!out.mkpath(folder) || !writeSvg(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
