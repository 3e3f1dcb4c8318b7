#pragma once

#include <QString>
#include <functional>

// Where the settings file is read from and written to. The program's own
// folder holds "<executable base name>.in4" when that folder can be written
// (a portable copy such as a build tree) and the copy is not an installed
// one; otherwise the file lives in
// "$XDG_CONFIG_HOME/michikaze/" (default "~/.config/michikaze/"), and a file
// left in the read-only program folder is still read until the first save
// there. An explicit path (--settings FILE) overrides both.
struct SettingsLocation {
    QString loadPath;
    QString savePath;
    // The configuration folder may not exist yet: the saver makes it.
    bool createSaveFolder = false;

    struct Environment {
        QString configHome; // $XDG_CONFIG_HOME; empty or relative means ~/.config
        QString homePath;
        std::function<bool(const QString &folder)> folderWritable;
        std::function<bool(const QString &file)> fileExists;
        // An installed copy (share/michikaze beside bin) never writes beside
        // the program, even where it may: /usr/local/bin is root's to write.
        std::function<bool(const QString &programFolder)> installedCopy;

        static Environment system();
    };

    static SettingsLocation resolve(
        const QString &executablePath, const QString &overridePath, const Environment &environment);
};

// The same with the real environment.
SettingsLocation settingsPath(const QString &executablePath, const QString &overridePath = {});
