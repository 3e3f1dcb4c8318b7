/*
 * Shows the routes and stop patterns of a GTFS feed as a two-level tree and lets the user pick one
 * pattern. The constructor reads the feed once into item texts and item data; afterwards the
 * choice lives only in the tree's current item. routeId() and tripId() read it back from there,
 * and an empty tripId() is the test for "no pattern chosen" that governs both the OK button and a
 * double click.
 */
#include "editor/GtfsImportDialog.h"

#include "core/gtfs/RouteImport.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Set on pattern rows only. A route row has no data under these roles, so both getters give an
// empty string for it.
constexpr int kRouteRole = Qt::UserRole;
constexpr int kTripRole = Qt::UserRole + 1;

} // namespace

GtfsImportDialog::GtfsImportDialog(const gtfs::Feed &feed, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("gtfsImportDialog"));
    setWindowTitle(QStringLiteral("GTFSから読み込み"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("読み込む系統と停留所の並び（パターン）を選んでください。"), this));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("gtfsRoutes"));
    tree_->setHeaderLabels({ QStringLiteral("系統・パターン"), QStringLiteral("停留所"),
        QStringLiteral("便数"), QStringLiteral("運賃") });
    for (const gtfs::RouteListing &listing : gtfs::listRoutes(feed)) {
        const gtfs::Route &route = feed.routes[listing.route];
        // simplified() closes the gaps that missing names leave: id "12", no short name and long
        // name "Main" give "12  Main", shown as "12 Main".
        auto *item = new QTreeWidgetItem(tree_,
            { QStringLiteral("%1 %2 %3").arg(route.id, route.shortName, route.longName).simplified(),
                QString(), QString::number(listing.tripCount), QString() });
        for (const gtfs::Pattern &p : listing.patterns) {
            // Needs at least one stop in the pattern, as first() and last() are read unchecked.
            // Incomplete fares only change the label; such a pattern can still be chosen.
            auto *child = new QTreeWidgetItem(item,
                { QStringLiteral("%1 → %2").arg(
                      feed.stops[p.stops.first()].name, feed.stops[p.stops.last()].name),
                    QString::number(p.stops.size()), QString::number(p.tripCount),
                    gtfs::faresCover(feed, listing.route, p) ? QStringLiteral("あり")
                                                             : QStringLiteral("欠けあり") });
            child->setData(0, kRouteRole, route.id);
            child->setData(0, kTripRole, feed.trips[p.trip].id);
        }
    }
    tree_->expandAll();
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(tree_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("読み込み"));
    ok_->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs on each change of the current row, so moving from a pattern back to its route row
    // disables the button again.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { ok_->setEnabled(!tripId().isEmpty()); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!tripId().isEmpty())
            accept();
    });
    resize(640, 420);
}

QString GtfsImportDialog::routeId() const
{
    const QTreeWidgetItem *item = tree_->currentItem();
    return item ? item->data(0, kRouteRole).toString() : QString();
}

QString GtfsImportDialog::tripId() const
{
    const QTreeWidgetItem *item = tree_->currentItem();
    return item ? item->data(0, kTripRole).toString() : QString();
}
