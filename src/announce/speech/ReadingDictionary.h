#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The user's own readings for names no dictionary knows: "readings.csv" in
// the announcement folder, UTF-8, one "表記,よみ" a line (若葉橋,わかばばし),
// the reading in either kana script. Blank lines and lines starting with
// "#" are skipped.
class ReadingDictionary {
public:
    static const QString kFileName;
    // Larger files are refused: a reading list is a few hundred lines.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    // Reads readings.csv of `folder` (its name matched regardless of letter
    // case); no file gives an empty dictionary and no problem. A file that
    // is no regular file, too large or not UTF-8 is not used; a bad line is
    // left out. Each such fault adds a message to `problems`.
    static ReadingDictionary load(const QString &folder, QStringList *problems);

    // Adds or replaces one entry; false (and nothing added) when `reading`
    // is not kana or `spelling` is empty.
    bool add(const QString &spelling, const QString &reading);
    int size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }

    // The longest entry spelled at `pos` of `text`: its length and reading
    // (katakana); 0 when none is.
    int longestMatch(const QString &text, int pos, QString *reading) const;

private:
    struct Entry {
        QString spelling;
        QString reading;
    };
    // By first character, longest spelling first.
    QHash<QChar, QVector<Entry>> entries_;
    int count_ = 0;
};
