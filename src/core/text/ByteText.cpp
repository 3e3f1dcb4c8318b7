/*
 * Measures and cuts text by its code page 932 bytes.
 */
#include "core/text/ByteText.h"

#include "core/text/Cp932.h"

int LenB_ASCII(const QString &text)
{
    return int(cp932::encode(text).size());
}

QByteArray MidB_ASCII(const QByteArray &bytes, int start, int length)
{
    if (start < 1 || length < 1 || start > bytes.size())
        return QByteArray();
    // A length reaching past the end yields just the bytes that are left.
    return bytes.mid(start - 1, length);
}

QString MidB_ASCII(const QString &text, int start, int length)
{
    return cp932::decode(MidB_ASCII(cp932::encode(text), start, length));
}
