// How the time to load readings.csv grows with its length. For lists of n
// entries (all spelled with one first character, the worst case), each run
// times the load and, as its baseline, the same file read, decoded and cut
// into lines and fields, in interleaved pairs; it prints the median ratio
// load / baseline and its spread (first to third quartile). A load in time
// proportional to the list keeps the ratio flat as n grows.
#include "announce/speech/ReadingDictionary.h"
#include "core/files/SafeFile.h"
#include "core/text/Lines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The comparable work without the dictionary: read, decode, split.
int baseline(const QString &path)
{
    const safefile::ReadResult file = safefile::readFile(path, ReadingDictionary::kMaxBytes);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.bytes);
    int fields = 0;
    for (const QString &line : textlines::split(text))
        fields += int(line.trimmed().split(QLatin1Char(',')).size());
    return fields;
}

double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    std::printf("entries   load ms  base ms  ratio (median, quartiles)\n");
    for (int n : { 5000, 10000, 20000, 40000, 80000 }) {
        QByteArray list;
        for (int i = 0; i < n; ++i)
            list += QStringLiteral("駅%1,えき\n").arg(i).toUtf8();
        if (list.size() > ReadingDictionary::kMaxBytes)
            list.truncate(int(ReadingDictionary::kMaxBytes));
        safefile::writeFile(dir.filePath("readings.csv"), list);
        std::vector<double> ratios, loads, bases;
        int sink = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            QStringList problems;
            sink += ReadingDictionary::load(dir.path() + '/', &problems).size();
            const double load = double(t.nsecsElapsed()) / 1e6;
            t.restart();
            sink += baseline(dir.filePath("readings.csv"));
            const double base = double(t.nsecsElapsed()) / 1e6;
            loads.push_back(load);
            bases.push_back(base);
            ratios.push_back(load / base);
        }
        std::printf("%7d  %8.1f %8.1f  %5.2f (%.2f to %.2f)%s\n", n, quantile(loads, 0.5),
            quantile(bases, 0.5), quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75),
            sink < 0 ? "!" : "");
    }
    return 0;
}
