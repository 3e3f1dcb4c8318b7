#pragma once

#include <QString>

// Finds a route's announcement file, `route` + "tp.csv", in `folder`.
// The name is matched without regard to letter case: files made for the
// original equipment are spelled "12tp.csv" as well as "12Tp.csv" (its
// options page shows the latter), and both must keep working here. The
// folder may end in "/" or, as settings carried over from Windows do, in
// "\"; an empty folder means the current one.
namespace tape {

QString fileNameFor(const QString &route);

// The path of the file found, or an empty text when there is none.
QString locateFile(const QString &folder, const QString &route);
// What a search takes: regular files only, or whatever stands under the
// name (a folder, FIFO or link loop too), for a reader that says why such a
// thing is no file of its.
enum class Entries { FilesOnly, Any };

// The same search for another file of the announcement folder.
QString locateNamed(const QString &folder, const QString &name, Entries taken = Entries::FilesOnly);

} // namespace tape
