// The announcement file reader: a table it loads, written out again as
// the format describes, loads the same.
#include "FuzzCheck.h"
#include "core/tape/TapeTable.h"
#include "core/text/Cp932.h"

#include <QStringList>

namespace {

// The line the format gives `item`, or nothing when its text cannot be
// written back exactly (a quote in it, a character code page 932 lacks).
bool lineFor(const TapeItem &item, QByteArray *line)
{
    if (item.Text.contains(QLatin1Char('"')))
        return false;
    int unencodable = -1;
    const QByteArray text = cp932::encode(item.Text, &unencodable);
    if (unencodable >= 0 || cp932::decode(text) != item.Text)
        return false;
    *line = '"' + text + "\"," + QByteArray::number(item.LinkFlag) + ',' + QByteArray::number(item.SoundFlag);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    TapeTable table;
    const TapeLoadResult result = table.loadBytes(QByteArray::fromRawData(data, int(size)));
    const int count = table.GetTapeCount();
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(table.item(0) == nullptr && table.item(count + 1) == nullptr);
    if (result.status == TapeLoadResult::Status::BadRecord) {
        FUZZ_CHECK(result.line >= 1 && result.line <= count);
        FUZZ_CHECK(table.GetTapePos() == result.line);
        FUZZ_CHECK(!result.describe().isEmpty());
        return 0;
    }
    if (result.status == TapeLoadResult::Status::Empty) {
        FUZZ_CHECK(count == 0);
        return 0;
    }
    FUZZ_CHECK(result.ok() && result.describe().isEmpty());
    FUZZ_CHECK(count >= 1 && table.GetTapePos() == 0);

    QByteArray rewritten;
    for (int i = 1; i <= count; ++i) {
        const TapeItem *item = table.item(i);
        FUZZ_CHECK(item != nullptr);
        FUZZ_CHECK(!item->Text.contains(QLatin1Char('\r')) && !item->Text.contains(QLatin1Char('\n')));
        QByteArray line;
        if (!lineFor(*item, &line))
            return 0;
        rewritten += line + "\r\n";
    }
    TapeTable again;
    FUZZ_CHECK(again.loadBytes(rewritten).ok());
    FUZZ_CHECK(again.GetTapeCount() == count);
    for (int i = 1; i <= count; ++i) {
        FUZZ_CHECK(again.item(i)->Text == table.item(i)->Text);
        FUZZ_CHECK(again.GetTapeLinkFlag(i) == table.GetTapeLinkFlag(i));
        FUZZ_CHECK(again.GetTapeSoundFlag(i) == table.GetTapeSoundFlag(i));
    }
    return 0;
}
