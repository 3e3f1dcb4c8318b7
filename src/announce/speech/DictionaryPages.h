#pragma once

#include <QString>
#include <QVector>
#include <utility>

// MeCab maps its dictionary files (sys.dic alone is about 50 MB) and looks
// words up at scattered places; the kernel maps a block of pages around
// every page touched, and all of them would stay counted in the program's
// memory. Handing the pages back after each reading keeps them in the page
// cache, where the next reading finds them again at little cost.
class DictionaryPages {
public:
    // Finds this process's mappings of the files in `folder`; none is kept
    // when `folder` is empty or maps nothing.
    void find(const QString &folder);
    // Unmaps their pages; the mappings stay valid and fault back in on use.
    void release() const;
    int mappingCount() const { return int(ranges_.size()); }

private:
    QVector<std::pair<quintptr, quintptr>> ranges_;
};
