#pragma once

#include <QByteArray>
#include <QString>

// Folders for what only this user's own programs may see: scratch copies and
// the local socket through which a second start reaches the running
// simulator.
namespace privatefolder {

// A folder of this user's alone (owned by the user, mode without any rights
// for others), not a symbolic link to one.
bool isPrivate(const QByteArray &nativePath);

// The user's runtime folder ($XDG_RUNTIME_DIR) when it is private; else
// "michikaze" in the user's cache folder, made with mode 0700 when missing.
// Empty when neither can be had.
QString base();

} // namespace privatefolder
