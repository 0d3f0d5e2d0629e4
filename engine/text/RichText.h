#pragma once
// The rich-text markup of world and UI texts:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, <size=N> ... </size>
// Tags nest. N is the size in target pixels per em (as fontSize). Anything
// else in angle brackets, and a tag that does not parse, is shown as it is;
// a closing tag without an open one is dropped. Carriage returns are dropped
// so "\r\n" reads as one line break.
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Math.h"

struct StyledChar {
    char32_t code = 0;
    Color color;
    bool colored = false;  // inside a colour tag
    float size = 0;        // target pixels per em
};

class RichText {
public:
    static std::vector<StyledChar> Parse(std::string_view text, Color baseColor, float baseSize);
    // The visible characters, markup removed (UTF-8).
    static std::string StripTags(std::string_view text);
};
