#pragma once

#include <QString>

// The name of control `index` of a control array, as the windows' designs
// and the settings file name it: "Text2(0)".
inline QString indexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
