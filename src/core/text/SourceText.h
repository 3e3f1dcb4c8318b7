#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text files as people make them: UTF-8 from an editor (with or without a
// byte order mark) or code page 932 from a Japanese spreadsheet program,
// told apart by their bytes.
namespace sourcetext {

enum class Encoding { Utf8, Utf8WithBom, Cp932 };

// "UTF-8", "UTF-8 (BOM)", "CP932".
QString encodingName(Encoding encoding);

struct Decoded {
    Encoding encoding = Encoding::Utf8;
    QString text; // without the byte order mark
};

// Where a file that is neither encoding stops making sense.
struct BadByte {
    qint64 offset = 0; // 0-based in the file
    int line = 0; // 1-based
    qint64 lineOffset = 0; // 0-based offset of that line's first byte
    unsigned char byte = 0;
};

// UTF-8 when every byte sequence is valid UTF-8 (a byte order mark means
// UTF-8 whatever follows), else code page 932 when that decodes every byte.
// Otherwise nothing, with `bad` the first bad byte of the reading that got
// further: that is the one the file most likely meant.
std::optional<Decoded> decode(const QByteArray &bytes, BadByte *bad = nullptr);

// Offset of the first byte that is not valid UTF-8, or -1.
qint64 firstBadUtf8(const QByteArray &bytes, qint64 from = 0);
// Offset of the first byte that starts no code page 932 character, or -1.
qint64 firstBadCp932(const QByteArray &bytes, qint64 from = 0);

} // namespace sourcetext
