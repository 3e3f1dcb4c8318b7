#pragma once

#include <QString>
#include <QVector>

// MeCab maps its dictionary files (sys.dic alone is about 50 MB) and looks
// words up at scattered places: one reading touches about 200 pages of the
// dictionary and its connection matrix. The kernel maps a block of cached
// pages around every page touched (64 kB, or a whole huge page), so those
// 200 pages become about 9 MB of the program's resident memory while a
// sentence is read. This class keeps the dictionary's share down: it can
// make each fault map only its own page, and it hands the pages back after
// each reading, keeping them in the page cache, where the next reading finds
// them again at little cost.
class DictionaryPages {
public:
    DictionaryPages() = default;
    ~DictionaryPages();
    DictionaryPages(const DictionaryPages &) = delete;
    DictionaryPages &operator=(const DictionaryPages &) = delete;

    // Finds this process's read-only mappings of the files in `folder`,
    // leaving out those `before` found (another reader's, which may go away
    // without telling); none is kept when `folder` is empty or maps nothing.
    void find(const QString &folder, const DictionaryPages *before = nullptr);
    // Makes a fault in the mappings found map the page touched and no
    // other, keeping their addresses and contents; returns how many now do.
    // Needs a kernel whose userfaultfd has asynchronous write protection
    // (Linux 6.7) and allows it to this process; without, nothing changes.
    int mapTouchedPagesOnly();
    // Unmaps their pages; the mappings stay valid and fault back in on use.
    void release() const;
    int mappingCount() const { return int(mappings_.size()); }

private:
    struct Mapping {
        quintptr start = 0;
        quintptr end = 0;
        quint64 offset = 0;
        quint64 device = 0; // as the kernel writes it: major << 32 | minor
        quint64 inode = 0;
        QByteArray path;
    };

    static bool parse(const QByteArray &mapsLine, Mapping *mapping, QByteArray *perms);
    bool remapPrivately(const Mapping &mapping) const;
    bool openFaultFile();

    QVector<Mapping> mappings_;
    int faultFile_ = -1;
};
