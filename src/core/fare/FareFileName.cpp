#include "core/fare/FareFileName.h"

#include "core/operation/RouteRules.h"

#include <QFileInfo>

QString routeOfFareFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.suffix() != QLatin1String("hy3"))
        return {};
    const QString base = info.completeBaseName();
    if (base.isEmpty() || base.size() > route::kRouteDigits)
        return {};
    for (const QChar c : base)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return route::routeFileName(base) == base ? base : QString();
}
