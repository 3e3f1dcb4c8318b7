#include "record/VideoFileLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace videofile {

std::unique_ptr<VideoFile> load(const QStringList &folders, QString *failure)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
        if (!QFileInfo(path).isFile())
            continue;
        // Never unloaded: a writer's code must outlive it.
        QLibrary file(path);
        if (!file.load()) {
            *failure = file.errorString();
            return nullptr;
        }
        const auto entry = reinterpret_cast<Entry>(file.resolve(kEntryName));
        std::unique_ptr<VideoFile> writer(entry ? entry(kInterfaceVersion) : nullptr);
        if (!writer)
            *failure = QStringLiteral("%1: not a library of this program's build").arg(path);
        return writer;
    }
    *failure = QStringLiteral("%1 not found").arg(QString::fromLatin1(kFileName));
    return nullptr;
}

} // namespace videofile
