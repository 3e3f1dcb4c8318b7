#pragma once

#include "core/panel/FareCells.h"

#include <QString>
#include <array>

// The ticket-number labels lblSeiriNum(1..24) above the fare cells and the
// numbering styles of the options' style list (Combo2).
namespace labels {

constexpr int kStyleCount = 12; // styles 0..11 of the style list
constexpr double kNumberPointSize = 11; // label 1 showing a number
constexpr double kWordPointSize = 10; // label 1 showing a word

// The font every label is designed with.
QString labelFontName();

// Texts of labels 1..24: element k - 1 is label k.
using LabelTexts = std::array<QString, kFareCells>;

struct TicketLabelLayout {
    LabelTexts texts;
    double label1PointSize = kNumberPointSize;
};

// The label texts of numbering style `style` (the style list's index, -1 for
// no selection); `leadingZero` non-zero writes one-digit numbers with a 0
// before them. Labels the style leaves alone keep their text from `current`:
// all of them for a style outside 0..11, label 1 for the styles 0 and 1 never
// (they number it), label 1 always gets a size.
TicketLabelLayout SeirikenNumSet(int style, int leadingZero, const LabelTexts &current);

// The word a style shows in label 1, empty for the plain styles 10 and 11 and
// for styles without a word.
QString styleWord(int style);

// Digits 0..9 turned into their full-width forms; other characters kept.
QString fullWidthDigits(const QString &text);

// The text of the message box that reports a failure of the label layout.
QString failureText(int code, const QString &description);
QString failureTitle();

} // namespace labels
