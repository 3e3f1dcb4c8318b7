#pragma once

namespace chimei {

// The two typefaces of the display: the design's "ＭＳ ゴシック" and "ＭＳ 明朝".
enum class Typeface { Gothic, Mincho };

} // namespace chimei
