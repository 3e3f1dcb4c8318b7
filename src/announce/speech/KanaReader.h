#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace MeCab {
class Tagger;
}

// Turns Japanese text into the katakana it is pronounced as, by MeCab with
// the IPA dictionary: kanji get their reading and particles their spoken
// sound (the topic particle は reads ワ). The synthesiser reads kana well but
// not kanji, which is why speech goes through here.
class KanaReader {
public:
    KanaReader();
    ~KanaReader();

    // Opens the first usable IPA dictionary of `dictionaries` (folders);
    // false when none is there or none is the IPA one.
    bool open(const QStringList &dictionaries);
    bool isOpen() const { return tagger_ != nullptr; }
    QString dictionary() const { return dictionary_; }

    // The pronunciation of `text`. Words the dictionary does not know keep
    // their kana, digits and Latin letters; their kanji are dropped, since
    // the synthesiser could only spell them out as "Chinese letter".
    QString reading(const QString &text) const;

private:
    bool tryOpen(const QString &dictionary);

    std::unique_ptr<MeCab::Tagger> tagger_;
    QString dictionary_;
};
