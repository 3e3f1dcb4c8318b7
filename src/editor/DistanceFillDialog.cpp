/*
 * Asks for the figures of a distance-based fare and hands them back as plain values, changing no
 * route itself. The constructor fills the fields from the rule's defaults and the caller's
 * kilometre posts; after the dialog is accepted, the caller reads rule() and kmPosts(). Posts
 * belong to stops by position alone, row 0 being the first stop.
 */
#include "editor/DistanceFillDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr double kMaxKm = 9999.9;

} // namespace

DistanceFillDialog::DistanceFillDialog(
    const RouteContent &content, const QVector<double> &kmPosts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("distanceFill"));
    setWindowTitle(QStringLiteral("距離制運賃"));
    const farefill::ByDistance defaults;
    baseFare_ = new QSpinBox(this);
    baseFare_->setObjectName(QStringLiteral("baseFare"));
    baseFare_->setRange(0, 32767);
    baseFare_->setSuffix(QStringLiteral(" 円"));
    baseFare_->setValue(defaults.baseFare);
    baseKm_ = new QDoubleSpinBox(this);
    baseKm_->setObjectName(QStringLiteral("baseKm"));
    baseKm_->setRange(0, kMaxKm);
    baseKm_->setDecimals(1);
    baseKm_->setSuffix(QStringLiteral(" km"));
    baseKm_->setValue(defaults.baseKm);
    perKm_ = new QSpinBox(this);
    perKm_->setObjectName(QStringLiteral("perKm"));
    perKm_->setRange(0, 32767);
    perKm_->setSuffix(QStringLiteral(" 円"));
    perKm_->setValue(defaults.perKm);
    // One row per stop, so that kmPosts() returns as many posts as the route had stops when the
    // dialog was built.
    posts_ = new QTableWidget(content.stops(), 1, this);
    posts_->setObjectName(QStringLiteral("kmPosts"));
    posts_->setHorizontalHeaderLabels({ QStringLiteral("キロ程（km）") });
    posts_->horizontalHeader()->setStretchLastSection(true);
    for (int s = 0; s < content.stops(); ++s) {
        posts_->setVerticalHeaderItem(
            s, new QTableWidgetItem(QStringLiteral("%1 %2").arg(s + 1).arg(content.records.at(s).Chimei)));
        // A list shorter than the route, or empty, shows 0.0 for the stops it does not reach.
        posts_->setItem(s, 0, new QTableWidgetItem(QString::number(kmPosts.value(s, 0.0), 'f', 1)));
    }
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("初乗り運賃"), baseFare_);
    form->addRow(QStringLiteral("初乗り区間"), baseKm_);
    form->addRow(QStringLiteral("以後 1km ごとに"), perKm_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(posts_);
    layout->addWidget(buttons);
}

farefill::ByDistance DistanceFillDialog::rule() const
{
    // The order must follow the fields of ByDistance: base fare, base distance, fare per
    // kilometre.
    return { baseFare_->value(), baseKm_->value(), perKm_->value() };
}

QVector<double> DistanceFillDialog::kmPosts() const
{
    QVector<double> out;
    for (int s = 0; s < posts_->rowCount(); ++s)
        out << std::clamp(posts_->item(s, 0)->text().toDouble(), 0.0, kMaxKm);
    return out;
}
