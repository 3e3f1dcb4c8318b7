#pragma once

#include <QStringList>

// Where the UTF-8 IPA dictionary of MeCab may be: beside (or at) the
// dictionary that mecabrc names, and under the folder the MeCab package was
// built with. Only folders holding a compiled dictionary are listed, best
// first; the reader still checks that one is the IPA dictionary.
namespace mecabdic {

QStringList candidates();
// The configuration file MeCab reads, or empty when there is none.
QString rcFile();

} // namespace mecabdic
