#pragma once

#include <QString>
#include <QVariantMap>

// A control's properties as the window that holds it stores them: keyed by
// property name, matched without regard to case; an absent key gives an
// invalid value, so the caller takes the property's default.
inline QVariant storedDesignValue(const QVariantMap &design, const QString &key)
{
    for (auto it = design.cbegin(); it != design.cend(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}
