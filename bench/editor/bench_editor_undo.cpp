// Heap memory the fare editor's document keeps after many edits of a
// 301-stop route, against the same edits made on the route's content alone
// (no document, no history): both in one process, in interleaved rounds.
// Usage: bench_editor_undo [edits] [rounds]
#include "core/editor/RouteDocument.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

double heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

RouteDocument::Cell editAt(int i)
{
    return { i % kFareRows, 1 + (i * 7) % kFareColumns, qint16(10 * (1 + i % 500)) };
}

// The document after `edits` fare edits, each one undo step.
double withDocument(int edits)
{
    const double before = heapMb();
    RouteDocument document;
    document.newRoute(kFareRows);
    for (int i = 0; i < edits; ++i)
        document.setFares({ editAt(i) }, QStringLiteral("運賃の変更"));
    malloc_trim(0);
    const double kept = heapMb() - before;
    std::printf("    document: %8.2f MB, %d undo steps\n", kept, document.undoStack().count());
    return kept;
}

// The same edits on the content alone.
double contentOnly(int edits)
{
    const double before = heapMb();
    RouteDocument blank;
    blank.newRoute(kFareRows);
    RouteContent content = blank.content();
    for (int i = 0; i < edits; ++i) {
        const RouteDocument::Cell c = editAt(i);
        content.records[c.stop].Fare[size_t(c.column - 1)] = c.fare;
    }
    malloc_trim(0);
    const double kept = heapMb() - before;
    std::printf("    content:  %8.2f MB\n", kept);
    return kept;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int edits = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    std::vector<double> extra;
    for (int r = 0; r < rounds; ++r) {
        std::printf("round %d\n", r + 1);
        // Either first in turn.
        double doc = 0, plain = 0;
        if (r % 2 == 0) {
            doc = withDocument(edits);
            plain = contentOnly(edits);
        } else {
            plain = contentOnly(edits);
            doc = withDocument(edits);
        }
        extra.push_back(doc - plain);
    }
    std::sort(extra.begin(), extra.end());
    std::printf("Undo history after %d edits on %d stops: median %.2f MB beyond the content "
                "(spread %.2f..%.2f)   (goal: <= 10 MB)\n",
        edits, kFareRows, median(extra), extra.front(), extra.back());
    return 0;
}
