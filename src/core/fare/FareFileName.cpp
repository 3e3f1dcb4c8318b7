#include "core/fare/FareFileName.h"

#include "core/operation/RouteRules.h"

#include <QFileInfo>
#include <QRegularExpression>

QString routeOfFareFile(const QString &path)
{
    // 1 to 99999 without a leading zero: the names route setting reads for
    // the route numbers the keypad takes.
    static const QRegularExpression routeFile(
        QStringLiteral("^([1-9][0-9]{0,%1})\\.hy3$").arg(route::kRouteDigits - 1));
    const QRegularExpressionMatch match = routeFile.match(QFileInfo(path).fileName());
    return match.hasMatch() ? match.captured(1) : QString();
}
