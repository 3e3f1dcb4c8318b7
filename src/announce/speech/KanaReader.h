#pragma once

#include "announce/speech/DictionaryPages.h"
#include "announce/speech/ReadingDictionary.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace MeCab {
class Tagger;
}

// Turns Japanese text into the katakana it is pronounced as, by MeCab with
// the IPA dictionary: kanji get their reading and particles their spoken
// sound (the topic particle は reads ワ). The synthesiser reads kana well but
// not kanji, which is why speech goes through here.
//
// Before MeCab sees the text, code page 932 extension kanji become their
// common forms and the user's readings take their spellings. Numbers are
// read with the sound changes of the counter after them (一丁目 イッチョーメ),
// Latin letters by their names. A kanji MeCab cannot read in its word gets
// its reading as a character of its own (the dictionary's, else Unihan's);
// one that has none stays in the reading between kUnreadOpen and
// kUnreadClose, so it is never lost without a trace.
class KanaReader {
public:
    static const QChar kUnreadOpen;
    static const QChar kUnreadClose;

    KanaReader();
    ~KanaReader();

    // Opens the first usable IPA dictionary of `dictionaries` (folders);
    // false when none is there or none is the IPA one.
    bool open(const QStringList &dictionaries);
    bool isOpen() const { return tagger_ != nullptr; }
    QString dictionary() const { return dictionary_; }

    // Readings that win over the dictionary's, longest spelling first.
    void setUserReadings(const ReadingDictionary &readings) { userReadings_ = readings; }

    // The pronunciation of `text`: katakana and the pauses 、。？！ (and their
    // ASCII forms), with unread kanji marked. The dictionary's pages are
    // handed back afterwards (DictionaryPages).
    QString reading(const QString &text) const;
    // `reading` without its unread marks and what they enclose: what the
    // synthesiser is given.
    static QString speakable(const QString &reading);

private:
    struct Token {
        QString surface;
        QStringList features;
        bool unknown = false;
    };

    bool tryOpen(const QString &dictionary);
    std::vector<Token> tokens(const QString &text) const;
    QString readingOfSegment(const QString &text) const;
    QString readingOfToken(const Token &token) const;
    // Reads a number starting at token `i` and a counter after it; the
    // tokens used are added to `i`. False when no number starts there.
    bool readNumber(const std::vector<Token> &tokens, size_t *i, QString *out) const;
    QString readingByCharacter(const QString &surface) const;
    QString readingOfKanji(char32_t kanji) const;

    std::unique_ptr<MeCab::Tagger> tagger_;
    DictionaryPages pages_; // of tagger_'s dictionary
    QString dictionary_;
    ReadingDictionary userReadings_;
};
