/*
 * Takes Qt's readable product name, or the kernel type if empty.
 */
#include "reslib/OsInfo.h"

#include <QSysInfo>

QString GetOsInfo()
{
    const QString pretty = QSysInfo::prettyProductName();
    return pretty.isEmpty() ? QSysInfo::kernelType() : pretty;
}
