#pragma once

#include "core/tape/TapeItem.h"

#include <QString>

// Reads one line of an announcement file: text, link flag, sound flag,
// separated by commas. The text may be in double quotes (which allow commas
// and are not part of it); blanks around an unquoted field are dropped; an
// empty flag reads 0, as the files written for the original equipment use
// it. A line that does not hold exactly these three fields is refused with
// the reason in `error`, so the operator can be told what to mend.
namespace tape {

bool parseRecord(const QString &line, TapeItem *item, QString *error);

} // namespace tape
