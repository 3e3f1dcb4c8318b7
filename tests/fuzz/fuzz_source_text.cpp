// Telling UTF-8 from code page 932 by the bytes: a reading is one that
// decodes every byte, and a refusal points at a byte neither reading takes.
#include "FuzzCheck.h"
#include "core/text/Cp932.h"
#include "core/text/SourceText.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    // fromRawData makes no copy: the array is a view of the fuzzer's buffer and is good only for
    // this call.
    const QByteArray bytes = QByteArray::fromRawData(data, int(size));
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    sourcetext::BadByte bad;
    const auto decoded = sourcetext::decode(bytes, &bad);
    if (decoded) {
        switch (decoded->encoding) {
        case sourcetext::Encoding::Utf8WithBom:
            FUZZ_CHECK(bom);
            // A text with a mark then passes the same two checks, which leave the three mark bytes
            // out.
            [[fallthrough]];
        case sourcetext::Encoding::Utf8:
            FUZZ_CHECK(sourcetext::firstBadUtf8(bytes, bom ? 3 : 0) == -1);
            FUZZ_CHECK(decoded->text.toUtf8() == bytes.mid(bom ? 3 : 0));
            break;
        case sourcetext::Encoding::Cp932:
            FUZZ_CHECK(!bom);
            // Code page 932 is the second choice: it may be reported only for bytes that fail as
            // UTF-8.
            FUZZ_CHECK(sourcetext::firstBadUtf8(bytes) >= 0);
            FUZZ_CHECK(sourcetext::firstBadCp932(bytes) == -1);
            FUZZ_CHECK(decoded->text == cp932::decode(bytes));
            break;
        }
        return 0;
    }
    FUZZ_CHECK(bad.offset >= 0 && bad.offset < bytes.size());
    FUZZ_CHECK(bad.byte == uchar(bytes[int(bad.offset)]));
    FUZZ_CHECK(bad.line == 1 + bytes.left(int(bad.offset)).count('\n'));
    FUZZ_CHECK(bad.lineOffset <= bad.offset);
    FUZZ_CHECK(sourcetext::firstBadUtf8(bytes, bom ? 3 : 0) >= 0);
    return 0;
}
