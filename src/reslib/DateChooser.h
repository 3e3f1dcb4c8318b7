#pragma once

#include "reslib/DateRecord.h"

class QWidget;

// A calendar on which the operator picks a date. It opens on the date of
// `date`, or on today when that is no valid date (a zeroed record). Returns
// non-zero when a date was chosen; year, month, day and day of the week of
// `date` then hold it, the time fields are left alone.
int Call_dlg111(QWidget *owner, DateRecord &date);
