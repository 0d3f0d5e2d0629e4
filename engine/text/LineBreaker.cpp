/*
 * Judges wrap positions by two separate tests: CanBreakBetween looks at the characters on either
 * side, and SplitsWord looks for a listed word lying across the boundary. Neither calls the other,
 * so a caller that wants both rules must ask both. The word list is shared by the whole program
 * and stays empty until SetWords fills it.
 */
#include "engine/text/LineBreaker.h"
#include <algorithm>
#include <iterator>

namespace {
constexpr char32_t CLOSING[] = {
    U'。', U'，', U'！', U'？', U'：', U'；', U'、', U'」', U'』', U'）', U'】', U'》', U'〉',
    U'〕', U'〗', U'〙', U'”',  U'’',  U'…',  U'·',  U'～', U'．', U'］', U'｝', U'〞', U'ー',
    U'ゝ', U'ゞ', U'々', U',',  U'.',  U'!',  U'?',  U':',  U';',  U')',  U']',  U'}',  U'%',
};
constexpr char32_t OPENING[] = {
    U'「', U'『', U'（', U'【', U'《', U'〈', U'〔', U'〖', U'〘', U'“', U'‘', U'［', U'｛', U'〝', U'(', U'[', U'{',
};

std::vector<std::u32string>& Words() {
    static std::vector<std::u32string> words;
    return words;
}

template <size_t N>
bool Contains(const char32_t (&set)[N], char32_t c) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}
}  // namespace

bool LineBreaker::IsClosingPunctuation(char32_t c) { return Contains(CLOSING, c); }

bool LineBreaker::IsOpeningPunctuation(char32_t c) { return Contains(OPENING, c); }

bool LineBreaker::IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF) ||
           c == U'“' || c == U'”' || c == U'‘' || c == U'’' || c == U'…' || c == U'—';
}

bool LineBreaker::CanBreakBetween(char32_t before, char32_t after) {
    // Must come before the width test: full-width punctuation is itself wide and would otherwise
    // allow the wrap.
    if (IsClosingPunctuation(after) || IsOpeningPunctuation(before)) return false;
    // A doubled dash is one mark.
    if (before == U'—' && after == U'—') return false;
    // Two Latin letters give false, while a Latin letter beside a hanzi gives true.
    return IsWide(before) || IsWide(after);
}

void LineBreaker::SetWords(std::vector<std::u32string> words) { Words() = std::move(words); }

bool LineBreaker::SplitsWord(std::u32string_view text, size_t j) {
    if (j == 0 || j >= text.size()) return false;
    for (const std::u32string& word : Words()) {
        // A single character has no inner boundary to split.
        if (word.size() < 2) continue;
        // Every placing of the word that has at least one character on each side of j.
        size_t first = j >= word.size() ? j - word.size() + 1 : 0;
        // For a three-character word and j = 5, first is 3, so starts 3 and 4 are tried, covering
        // 3 to 5 and 4 to 6. A start at 5 would put the whole word after the boundary.
        for (size_t start = first; start < j && start + word.size() <= text.size(); ++start)
            if (text.compare(start, word.size(), word) == 0) return true;
    }
    return false;
}
