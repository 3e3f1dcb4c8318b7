/*
 * Asks the opened encoder library's entry function for a writer, passing this program's interface
 * version, and turns either way of failing into a text for the caller.
 */
#include "record/VideoFileLoader.h"

#include "core/files/OwnLibrary.h"

namespace videofile {

std::unique_ptr<VideoFile> load(const QStringList &folders, QString *failure)
{
    const ownlibrary::Opened opened = ownlibrary::open(folders, QString::fromLatin1(kFileName), kEntryName);
    std::unique_ptr<VideoFile> writer(
        opened.entry ? reinterpret_cast<Entry>(opened.entry)(kInterfaceVersion) : nullptr);
    // With an entry present, null means the library refused the interface version.
    if (!writer)
        *failure = opened.entry ? ownlibrary::otherBuild(opened.path) : opened.failure;
    return writer;
}

} // namespace videofile
