#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtGlobal>

// Writes settings fields little-endian and unpadded. A text is its byte
// count (unsigned 16-bit) and its code page 932 bytes; a text with
// characters that code page lacks is written with "?" in their place, and
// its exact form is kept in exactTexts() under the control's name.
class RecordWriter {
public:
    void int16(qint16 value);
    void int32(qint32 value);
    void color(quint32 value);
    void text(const QString &control, const QString &value);

    const QByteArray &bytes() const { return bytes_; }
    const QMap<QString, QString> &exactTexts() const { return exactTexts_; }

private:
    QByteArray bytes_;
    QMap<QString, QString> exactTexts_;
};
