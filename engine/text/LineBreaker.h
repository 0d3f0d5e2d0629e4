#pragma once
// Where a line of mixed Chinese and Latin text may wrap: anywhere next to a
// hanzi (or other full-width character), at spaces, never inside a Latin
// word, never before closing punctuation (。，！？：；、」） and the like)
// and never after opening punctuation (「（“ and the like). Listed words
// (LineWords) are kept whole where the line can wrap elsewhere.
#include <string>
#include <string_view>
#include <vector>

class LineBreaker {
public:
    static bool IsClosingPunctuation(char32_t c);
    static bool IsOpeningPunctuation(char32_t c);
    // Ideographs, kana, hangul and full-width forms: a line may wrap next to them.
    static bool IsWide(char32_t c);
    static bool IsSpace(char32_t c) { return c == ' '; }
    // Whether a wrap may fall between `before` and `after` (neither a space).
    static bool CanBreakBetween(char32_t before, char32_t after);

    // The words a wrap keeps whole; replaces the list.
    static void SetWords(std::vector<std::u32string> words);
    // Whether a listed word runs across the boundary before text[j].
    static bool SplitsWord(std::u32string_view text, size_t j);
};
