#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtGlobal>

// Reads settings fields in the order they were written. Reading past the
// end sets failed() and yields zeros and empty texts from then on; the
// caller refuses the whole file when it is set.
class RecordReader {
public:
    // `exactTexts`: exact forms of texts by control name (the side file);
    // one is taken when its "?" form is the text's stored bytes.
    RecordReader(const QByteArray &bytes, const QMap<QString, QString> &exactTexts);

    qint16 int16();
    qint32 int32();
    quint32 color();
    QString text(const QString &control);

    bool failed() const { return failed_; }

private:
    const char *take(int count);

    const QByteArray &bytes_;
    const QMap<QString, QString> &exactTexts_;
    int pos_ = 0;
    bool failed_ = false;
};
