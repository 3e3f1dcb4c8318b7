#pragma once

#include <QChar>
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
    // is no regular file (a folder, FIFO, device, link loop), too large or
    // not UTF-8 is not used; a bad line is left out. Each such fault adds a
    // message to `problems`, the first kMaxLinesNamed bad lines each their
    // own and the rest one message with their count. Safe on any thread.
    static ReadingDictionary load(const QString &folder, QStringList *problems);

    // Adds or replaces one entry; false (and nothing added) when `reading`
    // is not kana or `spelling` is empty.
    bool add(const QString &spelling, const QString &reading);
    int size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }

    // The longest entry spelled at `pos` of `text`: its length and reading
    // (katakana); 0 when none is.
    int longestMatch(const QString &text, int pos, QString *reading) const;

    // At most this many faulty lines are named one by one; the rest are
    // counted in one more message.
    static constexpr int kMaxLinesNamed = 5;

private:
    // add() of a spelling already normalized.
    bool insert(const QString &key, const QString &reading);

    // Spelling (as the reader sees it) to reading; a hash, so that a list
    // of any length loads in time proportional to its length.
    QHash<QString, QString> readings_;
    // By first character, the lengths its spellings have, longest first: a
    // match tries each once.
    QHash<QChar, QVector<int>> lengths_;
    int count_ = 0;
};
