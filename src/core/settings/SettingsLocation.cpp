/*
 * Turns the executable's path, an optional override and a set of environment probes into the path
 * settings are loaded from and the one they are saved to. The choice asks about files and folders
 * only through those probes, so it can run on made-up answers, while settingsPath supplies the
 * real ones.
 */
#include "core/settings/SettingsLocation.h"

#include "core/files/ProgramLayout.h"

#include <QDir>
#include <QFileInfo>

namespace {
const char *const kConfigFolder = "michikaze";
const char *const kExtension = ".in4";
} // namespace

SettingsLocation::Environment SettingsLocation::Environment::system()
{
    Environment e;
    e.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    e.homePath = QDir::homePath();
    e.folderWritable = [](const QString &folder) {
        const QFileInfo info(folder);
        return info.isDir() && info.isWritable();
    };
    e.fileExists = [](const QString &file) { return QFileInfo(file).isFile(); };
    e.installedCopy = [](const QString &folder) { return ProgramLayout::of(folder).installed(); };
    return e;
}

SettingsLocation SettingsLocation::resolve(
    const QString &executablePath, const QString &overridePath, const Environment &environment)
{
    if (!overridePath.isEmpty())
        return { overridePath, overridePath };

    // Only the last suffix goes: "a.b.exe" gives "a.b.in4".
    const QFileInfo exe(executablePath);
    // "X.exe" and "X" both give X.in4; a copy under another name has its own.
    const QString fileName = exe.completeBaseName() + QLatin1String(kExtension);
    const QString programFolder = exe.absolutePath();
    const QString besideProgram = QDir(programFolder).filePath(fileName);
    // An unset installedCopy counts as not installed; the other two probes are called unchecked
    // and must be set.
    const bool installed = environment.installedCopy && environment.installedCopy(programFolder);
    if (!installed && environment.folderWritable(programFolder))
        return { besideProgram, besideProgram };

    // A relative XDG_CONFIG_HOME is to be ignored, as freedesktop.org says.
    QString configHome = environment.configHome;
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = QDir(environment.homePath).filePath(QStringLiteral(".config"));
    const QString inConfig
        = QDir(configHome).filePath(QLatin1String(kConfigFolder) + QLatin1Char('/') + fileName);
    // The two paths differ only in this case: loading takes the file beside the program while
    // saving goes to the configuration folder, whose file wins from then on.
    const bool fallBack = !environment.fileExists(inConfig) && environment.fileExists(besideProgram);
    return { fallBack ? besideProgram : inConfig, inConfig, true };
}

SettingsLocation settingsPath(const QString &executablePath, const QString &overridePath)
{
    return SettingsLocation::resolve(executablePath, overridePath, SettingsLocation::Environment::system());
}
