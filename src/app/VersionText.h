#pragma once

#include <QDate>
#include <QString>

// The version box's text: model number, version, and the credit lines, the
// developer's ending with the current year; CR LF between lines and at the end.
QString versionText(const QString &modelName, const QDate &today = QDate::currentDate());
