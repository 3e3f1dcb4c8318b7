#include "sound/DecoderLibrary.h"

#include "core/files/OwnLibrary.h"

#include <QFileInfo>
#include <QHash>
#include <dlfcn.h>
#include <mutex>

namespace decoderlibrary {
namespace {

struct Loaded {
    std::mutex mutex;
    QStringList folders;
    bool foldersSet = false;
    QHash<QString, Decode> entries; // nullptr too: tried once
};

Loaded &loaded()
{
    static Loaded l;
    return l;
}

// The folder of the file this code was loaded from: the sound library
// within the program, the test program itself in a test.
QString ownFolder()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

Decode load(const QStringList &folders, const QString &file)
{
    // A decoding may run on another thread at any time: never unloaded.
    return reinterpret_cast<Decode>(ownlibrary::open(folders, file, kEntryName).entry);
}

} // namespace

Decode entry(const char *file)
{
    Loaded &l = loaded();
    const std::lock_guard<std::mutex> lock(l.mutex);
    const QString name = QString::fromLatin1(file);
    const auto found = l.entries.constFind(name);
    if (found != l.entries.constEnd())
        return found.value();
    const Decode decode = load(l.foldersSet ? l.folders : QStringList { ownFolder() }, name);
    l.entries.insert(name, decode);
    return decode;
}

void setFolders(const QStringList &folders)
{
    Loaded &l = loaded();
    const std::lock_guard<std::mutex> lock(l.mutex);
    l.folders = folders;
    l.foldersSet = true;
    l.entries.clear();
}

} // namespace decoderlibrary
