/*
 * Registers TaggedValue with Qt's metatypes, so QVariant can hold it.
 */
#pragma once

#include "core/value/TaggedValue.h"

#include <QMetaType>

Q_DECLARE_METATYPE(TaggedValue)
