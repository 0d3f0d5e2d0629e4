/*
 * Checks the whole text against the number syntax by hand, then lets a stream convert it, since a
 * stream alone would also take leading spaces or a '+'.
 */
#include "engine/base/DecimalText.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t Digits(std::string_view text, size_t at) {
    size_t n = 0;
    while (at + n < text.size() && IsDigit(text[at + n])) ++n;
    return n;
}

// The number syntax from_chars takes, without its inf and nan (never finite).
bool IsDecimal(std::string_view text) {
    // Traced on "-1.5e3": `at` goes from 1 to 2 after the whole digits, 4 after the fraction and 6
    // after the exponent, which is the full length.
    size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t whole = Digits(text, at);
    at += whole;
    size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = Digits(text, at + 1);
        at += 1 + fraction;
    }
    // One side of the point may be empty: "5." and ".5" pass, "." and "-" don't.
    if (whole + fraction == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t sign = at + 1 < text.size() && (text[at + 1] == '+' || text[at + 1] == '-') ? 1 : 0;
        const size_t exponent = Digits(text, at + 1 + sign);
        if (exponent == 0) return false;
        at += 1 + sign + exponent;
    }
    return at == text.size();
}

template <class Number>
bool Read(std::string_view text, Number& out) {
    if (!IsDecimal(text)) return false;
    std::istringstream in{std::string(text)};
    // A new stream takes the global locale, which may expect a decimal comma.
    in.imbue(std::locale::classic());
    Number value = 0;
    in >> value;
    // "1e999" has valid syntax but overflows, and `out` then keeps its old value.
    if (in.fail() || !std::isfinite(value)) return false;
    out = value;
    return true;
}
}  // namespace

bool ReadDecimal(std::string_view text, double& out) { return Read(text, out); }
bool ReadDecimal(std::string_view text, float& out) { return Read(text, out); }
