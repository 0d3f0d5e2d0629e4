/*
 * Turns marked-up text into characters with a colour and size, or into plain text. Both public
 * functions share Walk, which decodes the text, lets StyleStack consume the tags it recognises,
 * and emits everything else. Parse reads the tops of the two stacks for each emitted character, so
 * a tag affects only what follows it.
 */
#include "engine/text/RichText.h"
#include <charconv>
#include "engine/base/Utf8.h"

namespace {
constexpr float MAX_TAG_SIZE = 1000;

int HexValue(char32_t c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
    return -1;
}

bool ParseHexColor(std::u32string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned value = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        int d = HexValue(s[i]);
        if (d < 0) return false;
        value = value * 16 + unsigned(d);
    }
    // Six digits get full opacity: #FF8000 becomes 0xFF8000FF. Eight digits already fill the 32
    // bits, so the length check above also prevents overflow.
    if (s.size() == 7) value = (value << 8) | 0xFF;
    out = Color::FromRGBA(value);
    return true;
}

bool ParseSize(std::u32string_view s, float& out) {
    std::string ascii;
    for (char32_t c : s) {
        if (c > 127) return false;
        ascii.push_back(char(c));
    }
    int value = 0;
    auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The whole string must be one integer from 1 to 1000: "24" passes, while "24px", "0", "1001"
    // and an empty size fail and leave the tag visible.
    if (ec != std::errc() || end != ascii.data() + ascii.size() || value <= 0 || value > MAX_TAG_SIZE) return false;
    out = float(value);
    return true;
}

bool StartsWith(std::u32string_view s, std::u32string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// The markup state while walking a text: what each tag does to it.
struct StyleStack {
    // Colours and sizes have separate stacks, so the two kinds of tag may overlap without being
    // closed in order. An empty stack means the base style applies.
    std::vector<Color> colors;
    std::vector<float> sizes;

    // True when `tag` (the text between the brackets) is markup.
    bool Apply(std::u32string_view tag) {
        if (StartsWith(tag, U"color=")) {
            Color c;
            if (!ParseHexColor(tag.substr(6), c)) return false;
            colors.push_back(c);
            return true;
        }
        if (StartsWith(tag, U"size=")) {
            float s;
            if (!ParseSize(tag.substr(5), s)) return false;
            sizes.push_back(s);
            return true;
        }
        if (tag == U"/color") {
            // Returning true on an empty stack still consumes the tag, which is how a stray
            // closing tag vanishes.
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (tag == U"/size") {
            if (!sizes.empty()) sizes.pop_back();
            return true;
        }
        return false;
    }
};

// Walks the text and hands every visible character, with its style, to `emit`.
template <class Emit>
void Walk(std::string_view text, StyleStack& style, Emit emit) {
    std::u32string codes = Utf8::Decode(text);
    size_t i = 0;
    while (i < codes.size()) {
        char32_t c = codes[i];
        if (c == '<') {
            size_t close = codes.find('>', i + 1);
            size_t nextOpen = codes.find('<', i + 1);
            // The closing bracket must come before any further opening one. In "a<b<size=20>c" the
            // first bracket is therefore plain text and the size tag still works. When a tag is
            // refused, only its opening bracket is emitted and the walk resumes at the next
            // character.
            if (close != std::u32string::npos && close < nextOpen &&
                style.Apply(std::u32string_view(codes).substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        if (c != '\r') emit(c);
        ++i;
    }
}
}  // namespace

std::vector<StyledChar> RichText::Parse(std::string_view text, Color baseColor, float baseSize) {
    std::vector<StyledChar> out;
    StyleStack style;
    Walk(text, style, [&](char32_t c) {
        bool colored = !style.colors.empty();
        out.push_back({c, colored ? style.colors.back() : baseColor, colored,
                       style.sizes.empty() ? baseSize : style.sizes.back()});
    });
    return out;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    StyleStack style;
    // The style is tracked but not used here; sharing the walk makes the stripped text match the
    // characters Parse returns.
    Walk(text, style, [&](char32_t c) { Utf8::Append(out, c); });
    return out;
}
