#include "announce/speech/DictionaryPages.h"

#include <QDir>
#include <QFile>
#include <sys/mman.h>

void DictionaryPages::find(const QString &folder)
{
    ranges_.clear();
    const QString canonical = folder.isEmpty() ? QString() : QDir(folder).canonicalPath();
    if (canonical.isEmpty())
        return;
    const QByteArray prefix = canonical.toLocal8Bit() + '/';
    // /proc files have no size: read to the end, as the kernel writes them.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // "start-end perms offset dev inode path"; only read-only mappings,
        // whose pages hold nothing but the file's.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || !fields.at(5).startsWith(prefix) || fields.at(1).contains('w'))
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool okStart = false;
        bool okEnd = false;
        const quintptr start = quintptr(range.value(0).toULongLong(&okStart, 16));
        const quintptr end = quintptr(range.value(1).toULongLong(&okEnd, 16));
        if (okStart && okEnd && end > start)
            ranges_.append({ start, end });
    }
}

void DictionaryPages::release() const
{
    for (const auto &[start, end] : ranges_)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
}
