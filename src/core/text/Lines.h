#pragma once

#include <QStringList>

namespace textlines {

// The lines of `text`, where CR, LF and CR LF all end a line. A text that
// ends with a line end gives an empty last line, as QString::split does.
QStringList split(const QString &text);

} // namespace textlines
