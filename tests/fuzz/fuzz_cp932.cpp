// Code page 932 conversion: the escape form of a name brings back its bytes
// exactly, and decoded text that encodes in full decodes the same again.
#include "FuzzCheck.h"
#include "core/fare/NameEscape.h"
#include "core/text/Cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(data, int(size));

    const std::optional<QByteArray> back = nameescape::unescape(nameescape::escape(bytes));
    FUZZ_CHECK(back && *back == bytes);

    const QString text = cp932::decode(bytes);
    FUZZ_CHECK(text.size() <= bytes.size());
    int unencodable = -1;
    const QByteArray encoded = cp932::encode(text, &unencodable);
    FUZZ_CHECK(unencodable >= -1 && unencodable < text.size());
    if (unencodable == -1)
        FUZZ_CHECK(cp932::decode(encoded) == text);

    for (int pos = 0; pos < bytes.size(); pos += cp932::charLength(bytes, pos)) {
        const bool pair = cp932::isLeadByte(uchar(bytes[pos])) && pos + 1 < bytes.size();
        FUZZ_CHECK(cp932::charLength(bytes, pos) == (pair ? 2 : 1));
    }
    return 0;
}
