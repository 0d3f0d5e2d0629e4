/*
 * Converts between UTF-8 bytes and code points, with U+FFFD standing in for what is not valid.
 * Both directions refuse surrogates and values above 0x10FFFF, so whatever Append writes, Decode
 * reads back as the same code point.
 */
#include "engine/base/Utf8.h"

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

namespace Utf8 {
std::u32string Decode(std::string_view text) {
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow: 0xE2 >> 4 is 0xE, so two. A stray
        // continuation byte such as 0x80 gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra == 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        bool ok = extra > 0 && i + size_t(extra) < text.size();
        char32_t code = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = IsContinuation(cc);
            code = (code << 6) | (cc & 0x3F);
        }
        // ok is tested first, so extra is never -1 when it indexes the table. The minimum rejects
        // overlong forms: C0 80 decodes to 0, below 0x80.
        ok = ok && code >= MIN_FOR_LENGTH[extra] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!ok) {
            out.push_back(REPLACEMENT);
            // Skips one byte only, so E2 41 gives U+FFFD and then the letter A.
            ++i;
            continue;
        }
        out.push_back(code);
        i += size_t(extra) + 1;
    }
    return out;
}

void Append(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = REPLACEMENT;
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

std::string Encode(char32_t code) {
    std::string out;
    Append(out, code);
    return out;
}
}  // namespace Utf8
