#pragma once

#include "core/files/SafeFile.h"

#include <QByteArray>
#include <QString>

// The editor's private folder for the copies it hands to the simulator: made
// on first use with a random name that no one else can have made first, for
// this user alone (mode 0700), in the user's runtime folder
// ($XDG_RUNTIME_DIR) or else the user's cache folder; removed with all it
// holds when the editor ends. Folders that editors ended by a kill left
// behind are removed the next time one is made.
class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // Writes `bytes` as `fileName` in the folder, making the folder first.
    // Whatever else stands under that name (a link included) is taken away
    // first, never followed. The path written, or empty with `problem` set.
    QString write(const QString &fileName, const QByteArray &bytes, safefile::Problem *problem);

    // The folder, once made; empty before.
    QString path() const { return path_; }

    // Where the folders are made (privatefolder::base()).
    static QString baseFolder();

private:
    bool make(int *error);

    QString path_;
};
