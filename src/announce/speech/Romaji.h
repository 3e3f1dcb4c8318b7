#pragma once

#include <QString>

// Unihan spells Japanese readings in capital romaji, Hepburn and kunrei
// mixed ("GOMI", "HUKAI", "CHOUSENNINJIN", "ATAMAWOAGERU").
namespace romaji {

// The katakana of `romaji`, one kana per syllable as spelled (KOU gives
// コウ); empty when any part of it is no romaji syllable.
QString toKatakana(const QString &romaji);

} // namespace romaji
