#pragma once

#include "record/VideoFile.h"

#include <QStringList>
#include <memory>

namespace videofile {

// A new writer from the library in the first of `folders` that has it;
// nullptr with why in `failure`.
std::unique_ptr<VideoFile> load(const QStringList &folders, QString *failure);

} // namespace videofile
