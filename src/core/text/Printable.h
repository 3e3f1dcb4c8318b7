#pragma once

#include <QString>

namespace textprint {

// `text` with every control character written as an escape (\x1B, \u202E):
// a file's text sent to a terminal never reaches it as a command of its own
// (the C0 and C1 controls, DEL, and the marks that turn the direction of
// text).
QString printable(const QString &text);

} // namespace textprint
