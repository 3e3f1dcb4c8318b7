#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Stop names between their code page 932 bytes and editable text. A
// character whose bytes come back unchanged from a trip through Unicode is
// written as itself; the bytes of anything else (invalid sequences, the NEC
// and IBM duplicates of one character, control bytes) as \xNN, and a
// backslash as \\, so that any name's bytes can be rebuilt exactly.
namespace nameescape {

QString escape(const QByteArray &bytes);

struct Failure {
    int position = 0; // 1-based character of the text where it fails
    QString message;
};

// The bytes `text` stands for, or nothing with the reason in `failure`: a
// backslash not followed by \ or xNN, or a character with no CP932 form.
std::optional<QByteArray> unescape(const QString &text, Failure *failure = nullptr);

} // namespace nameescape
