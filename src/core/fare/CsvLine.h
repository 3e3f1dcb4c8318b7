#pragma once

#include <QString>
#include <QStringList>

// One line of comma-separated values (or tab-separated, as spreadsheet
// programs also save text): a field that starts with a double quote runs to
// the next lone quote, with "" standing for a quote inside it; any other
// field runs to the next separator.
namespace csvline {

struct Split {
    QStringList fields;
    // 0 when the line is well formed, else the 1-based number of the field
    // that is not, with a description.
    int badField = 0;
    QString error;
};

Split split(const QString &line, QChar separator = QLatin1Char(','));

// `field` as it must be written: quoted when it holds a comma or a quote.
QString quoted(const QString &field);

} // namespace csvline
