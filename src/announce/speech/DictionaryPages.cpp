#include "announce/speech/DictionaryPages.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <iterator>
#include <linux/userfaultfd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Older kernel headers lack it; the kernel answers whether it has it.
#ifndef UFFD_FEATURE_WP_ASYNC
#define UFFD_FEATURE_WP_ASYNC (1 << 15)
#endif

// "start-end perms offset major:minor inode path": the path is the rest of
// the line and may hold blanks.
bool DictionaryPages::parse(const QByteArray &line, Mapping *mapping, QByteArray *perms)
{
    QList<QByteArray> fields;
    int at = 0;
    while (fields.size() < 5) {
        while (at < line.size() && line.at(at) == ' ')
            ++at;
        const int blank = int(line.indexOf(' ', at));
        if (blank < 0)
            return false;
        fields.append(line.mid(at, blank - at));
        at = blank;
    }
    while (at < line.size() && line.at(at) == ' ')
        ++at;
    mapping->path = line.mid(at);
    *perms = fields.at(1);
    const QList<QByteArray> range = fields.at(0).split('-');
    const QList<QByteArray> majorMinor = fields.at(3).split(':');
    if (range.size() != 2 || majorMinor.size() != 2)
        return false;
    bool ok[6] = {};
    mapping->start = quintptr(range.at(0).toULongLong(&ok[0], 16));
    mapping->end = quintptr(range.at(1).toULongLong(&ok[1], 16));
    mapping->offset = fields.at(2).toULongLong(&ok[2], 16);
    mapping->device
        = majorMinor.at(0).toULongLong(&ok[3], 16) << 32 | majorMinor.at(1).toULongLong(&ok[4], 16);
    mapping->inode = fields.at(4).toULongLong(&ok[5], 10);
    return mapping->end > mapping->start
        && std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; });
}

DictionaryPages::~DictionaryPages()
{
    // Closing it ends the registrations; the mappings themselves stay.
    if (faultFile_ >= 0)
        ::close(faultFile_);
}

void DictionaryPages::find(const QString &folder, const DictionaryPages *before)
{
    mappings_.clear();
    const QString canonical = folder.isEmpty() ? QString() : QDir(folder).canonicalPath();
    if (canonical.isEmpty())
        return;
    const QByteArray prefix = canonical.toLocal8Bit() + '/';
    // /proc files have no size: read to the end, as the kernel writes them.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        Mapping mapping;
        QByteArray perms;
        // Only read-only mappings, whose pages hold nothing but the file's.
        if (!parse(line, &mapping, &perms) || !mapping.path.startsWith(prefix) || perms.contains('w'))
            continue;
        const auto known = [&](const Mapping &other) { return other.start == mapping.start; };
        if (!before || std::none_of(before->mappings_.begin(), before->mappings_.end(), known))
            mappings_.append(mapping);
    }
}

// The kernel skips its mapping of neighbouring pages in an area that a
// userfaultfd write-protects. In the asynchronous mode the kernel resolves
// such faults itself, so nothing has to serve the file descriptor, and the
// dictionary is never written anyway: the registration only serves to stop
// those neighbours from being mapped.
bool DictionaryPages::openFaultFile()
{
#ifdef SYS_userfaultfd
    if (faultFile_ >= 0)
        return true;
    // Faults taken in the kernel are none of its business, and only with
    // this flag may a process without privileges have one.
    const int fd = int(::syscall(SYS_userfaultfd, O_CLOEXEC | O_NONBLOCK | UFFD_USER_MODE_ONLY));
    if (fd < 0)
        return false;
    uffdio_api api {};
    api.api = UFFD_API;
    api.features = UFFD_FEATURE_WP_ASYNC;
    if (::ioctl(fd, UFFDIO_API, &api) != 0 || !(api.features & UFFD_FEATURE_WP_ASYNC)) {
        ::close(fd);
        return false;
    }
    faultFile_ = fd;
    return true;
#else
    return false;
#endif
}

// Only a mapping the process could write may be registered: MeCab's are
// shared and read-only, so the same pages of the same file are mapped
// privately in their place, at the same address. Nothing writes them, so
// they stay the page cache's pages, counted as before. The new mapping is
// made elsewhere and then moved over the old one in one step, so MeCab's
// pages are never missing, even when the kernel refuses one of the steps.
bool DictionaryPages::remapPrivately(const Mapping &mapping) const
{
    const int fd = ::open(mapping.path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info { };
    // The file at that path must still be the one mapped (not replaced
    // since, nor a special file put in its place).
    const bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && quint64(info.st_ino) == mapping.inode
        && (quint64(major(info.st_dev)) << 32 | minor(info.st_dev)) == mapping.device;
    const size_t length = mapping.end - mapping.start;
    void *const fresh
        = same ? ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, off_t(mapping.offset)) : MAP_FAILED;
    ::close(fd);
    if (fresh == MAP_FAILED)
        return false;
    void *const at = reinterpret_cast<void *>(mapping.start);
    if (::mremap(fresh, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, at) == at)
        return true;
    ::munmap(fresh, length);
    return false;
}

int DictionaryPages::mapTouchedPagesOnly()
{
    if (mappings_.isEmpty() || !openFaultFile())
        return 0;
    int done = 0;
    for (const Mapping &mapping : mappings_) {
        if (!remapPrivately(mapping))
            continue;
        // A huge page of the page cache would otherwise be mapped whole.
        void *const at = reinterpret_cast<void *>(mapping.start);
        const size_t length = mapping.end - mapping.start;
        ::madvise(at, length, MADV_NOHUGEPAGE);
        uffdio_register area {};
        area.range.start = mapping.start;
        area.range.len = length;
        area.mode = UFFDIO_REGISTER_MODE_WP;
        if (::ioctl(faultFile_, UFFDIO_REGISTER, &area) == 0)
            ++done;
    }
    return done;
}

void DictionaryPages::release() const
{
    for (const Mapping &mapping : mappings_)
        ::madvise(reinterpret_cast<void *>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED);
}
