#include "SpeechRequirement.h"
#include "announce/speech/DictionaryPages.h"
#include "announce/speech/KanaReader.h"
#include "announce/speech/MecabDictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int kFilePages = 1024;
constexpr int kStridePages = 16; // 64 kB with 4 kB pages

// Resident kB of the mappings whose line in /proc/self/maps `wanted` picks,
// -1 when there is none.
long residentKbWhere(const std::function<bool(const QByteArray &)> &wanted)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    long total = -1;
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        // A mapping's first line starts with its address range, its other
        // lines with a field name.
        const int colon = int(line.indexOf(':'));
        const int dash = int(line.indexOf('-'));
        if (dash > 0 && (colon < 0 || dash < colon))
            inside = wanted(line);
        else if (inside && line.startsWith("Rss:"))
            total = std::max(total, 0L) + line.mid(4).trimmed().split(' ').value(0).toLong();
    }
    return total;
}

// Resident kB of the mapping that starts at `start`.
long residentKb(const void *start)
{
    const QByteArray head = QByteArray::number(quintptr(start), 16) + '-';
    return residentKbWhere([&](const QByteArray &line) { return line.startsWith(head); });
}

// A file mapped as MeCab maps its dictionary: shared and read-only.
class MappedFile {
public:
    MappedFile(const QString &path, char fill)
    {
        const long page = sysconf(_SC_PAGESIZE);
        size_ = size_t(page) * kFilePages;
        bytes_.resize(qsizetype(size_));
        for (qsizetype i = 0; i < bytes_.size(); ++i)
            bytes_[i] = char(fill + i % 251);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes_) != bytes_.size())
            return;
        file.close();
        // Written just now, so all its pages are in the page cache: every
        // neighbour of a touched page could be mapped with it.
        if (!file.open(QIODevice::ReadOnly))
            return;
        void *at = mmap(nullptr, size_, PROT_READ, MAP_SHARED, file.handle(), 0);
        data_ = at == MAP_FAILED ? nullptr : static_cast<const char *>(at);
    }
    ~MappedFile()
    {
        if (data_)
            munmap(const_cast<char *>(data_), size_);
    }
    const char *data() const { return data_; }
    size_t size() const { return size_; }
    bool unchanged() const { return data_ && std::memcmp(data_, bytes_.constData(), size_) == 0; }

private:
    QByteArray bytes_;
    const char *data_ = nullptr;
    size_t size_ = 0;
};

// Reads one byte of every kStridePages-th page.
void touchSpread(const MappedFile &file)
{
    const long page = sysconf(_SC_PAGESIZE);
    for (size_t at = 0; at < file.size(); at += size_t(page) * kStridePages)
        static_cast<void>(static_cast<const volatile char *>(file.data())[at]);
}

} // namespace

// Keeping the MeCab dictionary's share of resident memory down: only pages
// touched are mapped, and they are handed back after each reading.
class TestDictionaryPages : public QObject {
    Q_OBJECT
private slots:
    void findsTheFolderReadOnlyMappings_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain name") << QStringLiteral("ipadic");
        QTest::newRow("name with blanks") << QStringLiteral("my dic  folder");
    }
    void findsTheFolderReadOnlyMappings()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(folder));
        const QString inside = dir.filePath(folder);
        const MappedFile first(inside + QStringLiteral("/sys.dic"), 'a');
        const MappedFile second(inside + QStringLiteral("/matrix.bin"), 'b');
        // A neighbouring folder whose name starts the same is not the folder.
        QVERIFY(QDir(dir.path()).mkpath(folder + QStringLiteral("-other")));
        const MappedFile outside(dir.filePath(folder + QStringLiteral("-other/sys.dic")), 'c');
        QVERIFY(first.data() && second.data() && outside.data());
        DictionaryPages pages;
        pages.find(inside);
        QCOMPARE(pages.mappingCount(), 2);
        pages.find(QString());
        QCOMPARE(pages.mappingCount(), 0);
    }

    void faultMapsOnlyTheTouchedPage()
    {
        QTemporaryDir dir;
        const MappedFile file(dir.filePath(QStringLiteral("sys.dic")), 'x');
        QVERIFY(file.data());
        DictionaryPages pages;
        pages.find(dir.path());
        QCOMPARE(pages.mappingCount(), 1);
        if (pages.mapTouchedPagesOnly() == 0)
            QSKIP("this kernel cannot keep a fault to its own page (needs userfaultfd's asynchronous "
                  "write protection)");
        const void *const start = file.data();
        // The mapping stays where it was, with the file's bytes.
        QVERIFY(file.unchanged());
        pages.release();
        QCOMPARE(residentKb(start), 0L);
        touchSpread(file);
        const long pageKb = sysconf(_SC_PAGESIZE) / 1024;
        QCOMPARE(residentKb(start), pageKb * kFilePages / kStridePages);
        pages.release();
        QCOMPARE(residentKb(start), 0L);
        QVERIFY(file.unchanged());
    }

    void leavesAReplacedFileAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sys.dic"));
        const MappedFile file(path, 'x');
        QVERIFY(file.data());
        // An upgrade puts a new dictionary where the old one was mapped.
        const QString next = dir.filePath(QStringLiteral("sys.dic.new"));
        {
            QFile other(next);
            QVERIFY(other.open(QIODevice::WriteOnly));
            QVERIFY(other.write(QByteArray(int(file.size()), 'N')) == qint64(file.size()));
        }
        QVERIFY(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0);
        // The system lists the old file under this name now; a file that
        // really has it is another file still.
        {
            QFile impostor(path + QStringLiteral(" (deleted)"));
            QVERIFY(impostor.open(QIODevice::WriteOnly));
            QVERIFY(impostor.write(QByteArray(int(file.size()), 'I')) == qint64(file.size()));
        }
        DictionaryPages pages;
        pages.find(dir.path());
        QCOMPARE(pages.mapTouchedPagesOnly(), 0);
        QVERIFY(file.unchanged());
    }

    // Another reader's mappings may go away at any time, and their
    // addresses be given to other memory: they must not be touched.
    void leavesOutMappingsFoundBefore()
    {
        QTemporaryDir dir;
        const MappedFile other(dir.filePath(QStringLiteral("sys.dic")), 'o');
        QVERIFY(other.data());
        DictionaryPages before;
        before.find(dir.path());
        QCOMPARE(before.mappingCount(), 1);
        const MappedFile own(dir.filePath(QStringLiteral("matrix.bin")), 'm');
        QVERIFY(own.data());
        DictionaryPages pages;
        pages.find(dir.path(), &before);
        QCOMPARE(pages.mappingCount(), 1);
        QVERIFY(other.unchanged() && own.unchanged());
        const long otherResident = residentKb(other.data());
        QVERIFY(otherResident > 0);
        pages.mapTouchedPagesOnly();
        pages.release();
        QCOMPARE(residentKb(own.data()), 0L);
        QCOMPARE(residentKb(other.data()), otherResident);
    }

    // The reader keeps none of its dictionary resident between readings,
    // not even after the test reading it opens with.
    void readerKeepsNoPagesBetweenReadings()
    {
        KanaReader reader;
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(reader.open(mecabdic::candidates()));
        const QByteArray folder = QDir(reader.dictionary()).canonicalPath().toLocal8Bit() + '/';
        const auto dictionaryResident
            = [&] { return residentKbWhere([&](const QByteArray &line) { return line.contains(folder); }); };
        QCOMPARE(dictionaryResident(), 0L);
        QVERIFY(!reader.reading(QString::fromUtf8("次は市役所前です")).isEmpty());
        QCOMPARE(dictionaryResident(), 0L);
    }

    // MeCab's own mappings, put in place again privately, read as before.
    void readingsStayTheSame()
    {
        KanaReader reader;
        MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(reader.open(mecabdic::candidates()));
        const QStringList texts = { QString::fromUtf8("次は市役所前です。お降りの方はお知らせください。"),
            QString::fromUtf8("ご乗車ありがとうございます。このバスは駅前経由緑ヶ丘行きです。"),
            QString::fromUtf8("次は中央三丁目、整理券をお取りください。") };
        QStringList before;
        for (const QString &text : texts)
            before << reader.reading(text);
        DictionaryPages pages;
        pages.find(reader.dictionary());
        QVERIFY(pages.mappingCount() > 0);
        pages.mapTouchedPagesOnly();
        for (int round = 0; round < 2; ++round) {
            pages.release();
            for (int i = 0; i < texts.size(); ++i)
                QCOMPARE(reader.reading(texts.at(i)), before.at(i));
        }
    }
};

QTEST_APPLESS_MAIN(TestDictionaryPages)
#include "tst_dictionarypages.moc"
