// The ticket preview area: the widening button, the ticket picture with its
// copy menu, the company list, and the drawing step of showing a stop.
#include "core/fare/FareTable.h"
#include "core/operation/RouteRules.h"
#include "core/options/OptionsModel.h"
#include "core/ticket/TicketLibrary.h"
#include "operation/ControlPanelLayout.h"
#include "operation/ControlWidgets.h"
#include "operation/TicketPicture.h"
#include "operation/frmCtl.h"
#include "reslib/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cstdint>

void frmCtl::buildPreviewArea()
{
    auto *caption = new QLabel(QStringLiteral("整理券プレビュー"), this);
    caption->setObjectName(QStringLiteral("Label4"));
    caption->setGeometry(twips::toPixels({ 5370, 135, 1350, 225 }));
    caption->setAttribute(Qt::WA_TranslucentBackground);
    setColors(caption, 0xFFFFFF);

    picSeirikenPrev_ = new TicketPicture(this);
    picSeirikenPrev_->setObjectName(QStringLiteral("picSeirikenPrev"));
    picSeirikenPrev_->setGeometry(twips::toPixels({ 5415, 390, 3300, 1395 }));
    picSeirikenPrev_->clear();
    connect(picSeirikenPrev_, &TicketPicture::mouseDown, this,
        [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position) {
            actions_.postNow([=]() { picSeirikenPrev_MouseDown(button, shift, position); });
        });

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setGeometry(twips::toPixels({ 5430, 2160, 3000, 300 }));

    mnuHide_ = new QMenu(QStringLiteral("MnuHide"), this);
    mnuHide_->setObjectName(QStringLiteral("MnuHide"));
    mnuHideCopy_ = mnuHide_->addAction(QStringLiteral("コピー(&C)"));
    mnuHideCopy_->setObjectName(QStringLiteral("MnuHideCopy"));
    connect(mnuHideCopy_, &QAction::triggered, this,
        [this]() { actions_.postNow([this]() { MnuHideCopy_Click(); }); });
}

void frmCtl::Check4_Click(bool open)
{
    // A placement still settling (the start-up's, or the restored one) goes
    // on with the new width; the window's position is not yet its own.
    const bool pending = placementPending(this);
    const QPoint narrow = pos() + QPoint(previewShift_, 0);
    setFixedWidth(twips::toPixels(open ? ctl::kPreviewClientWidth : ctl::kClientWidth));
    check4_->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    check4_->setToolTip(
        open ? QStringLiteral("整理券プレビューを隠します") : QStringLiteral("整理券プレビューを開きます"));
    if (pending && narrowTarget_)
        placeNarrow(narrowTarget_);
    else
        placeNarrowAt(narrow);
    showTicketAtOnce();
}

void frmCtl::showTicketAtOnce()
{
    if (ticketShown_ || !check4_->isChecked() || !options_.useTicketPreview || state_.RowCount <= 0
        || check1_->isChecked())
        return;
    drawTicket(state_.CurRow + 1, ticketDate());
}

void frmCtl::placeNarrowAt(QPoint outerTopLeft)
{
    placeNarrow([outerTopLeft](QSize) { return outerTopLeft; });
}

// Widened from its bottom-right place the window would reach 241 pixels past
// the screen's edge: it stands left just as far as it must to show its close
// box (never past the left edge), and back when narrowed. The shift follows
// the frame's size, which is known only once the window system has framed
// the window.
void frmCtl::placeNarrow(OuterPlacement::Target narrow)
{
    narrowTarget_ = narrow;
    placeOuter(this, [this, narrow](QSize outer) {
        const int widening = check4_->isChecked()
            ? twips::toPixels(ctl::kPreviewClientWidth) - twips::toPixels(ctl::kClientWidth)
            : 0;
        const QPoint outerTopLeft = narrow(QSize(outer.width() - widening, outer.height()));
        int shift = 0;
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (widening > 0 && screen) {
            const QRect area = screen->availableGeometry();
            const int overflow = outerTopLeft.x() + outer.width() - 1 - area.right();
            shift = qMax(0, qMin(overflow, outerTopLeft.x() - area.left()));
        }
        previewShift_ = shift;
        return outerTopLeft - QPoint(shift, 0);
    });
}

void frmCtl::picSeirikenPrev_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint position)
{
    if (button == Qt::RightButton)
        mnuHide_->popup(picSeirikenPrev_->mapToGlobal(position));
}

void frmCtl::MnuHideCopy_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picSeirikenPrev_->image());
}

void frmCtl::setPreviewSize(int width, int height)
{
    picSeirikenPrev_->setPictureSize(width, height);
    ticketShown_ = false;
}

void frmCtl::addCompanies(const QStringList &names)
{
    const QSignalBlocker quiet(combo1_);
    const int chosen = combo1_->currentIndex();
    combo1_->addItems(names);
    // Adding to an empty list would choose the first name; nothing is chosen.
    combo1_->setCurrentIndex(chosen);
}

void frmCtl::clearCompanies()
{
    combo1_->clear();
}

QDateTime frmCtl::now() const
{
    return services_.clock ? services_.clock() : QDateTime::currentDateTime();
}

// Cleared whether or not the preview is used; drawn whenever it is, also
// with an empty or refused plug-in path, which draws nothing.
void frmCtl::drawTicket(int row, const QString &date)
{
    picSeirikenPrev_->clear();
    ticketShown_ = options_.useTicketPreview;
    if (!options_.useTicketPreview)
        return;
    const FareRecord &record = fares_.row(row);
    const QString time = now().time().toString(QStringLiteral("HH:mm:ss"));
    const qint32 routeNo = qint32(std::clamp<qint64>(route::leadingNumber(state_.RouteNo), 0, INT32_MAX));
    const qint16 company = qint16(combo1_->currentIndex());
    {
        QPainter painter(&picSeirikenPrev_->image());
        ticketlib::Mizore_DrawSeiriken(options_.pluginPath, painter, record.Chimei, date, time, routeNo,
            record.SeiriNum, qint16(row), company);
    }
    picSeirikenPrev_->update();
    draws_.append(QJsonObject {
        { "plugin", options_.pluginPath },
        { "stopName", record.Chimei },
        { "date", date },
        { "time", time },
        { "route", routeNo },
        { "seiri", record.SeiriNum },
        { "row", row },
        { "company", company },
    });
}

const QImage &frmCtl::previewImage() const
{
    return picSeirikenPrev_->image();
}

QJsonObject frmCtl::previewStateJson() const
{
    QJsonArray companies;
    for (int i = 0; i < combo1_->count(); ++i)
        companies.append(combo1_->itemText(i));
    const QImage copied = QGuiApplication::clipboard()->image();
    return QJsonObject {
        { "size", QJsonArray { picSeirikenPrev_->width(), picSeirikenPrev_->height() } },
        { "companies", companies },
        { "companyIndex", combo1_->currentIndex() },
        { "draws", draws_ },
        { "clipboard",
            copied.isNull() ? QJsonValue() : QJsonValue(QJsonArray { copied.width(), copied.height() }) },
    };
}
