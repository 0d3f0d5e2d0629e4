/*
 * Wraps text in rich-text colour tags, with each colour channel written as two hex digits.
 */
#include "game/core/ColorUtils.h"
#include <cmath>
#include <fmt/format.h>

namespace {
int Channel(float v) { return int(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

std::string ColorUtils::ColorString(std::string_view str, Color c) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", Channel(c.r), Channel(c.g), Channel(c.b),
                       Channel(c.a), str);
}

std::string ColorUtils::ColorCharacter(char character, Color c) { return ColorString(std::string(1, character), c); }

Color ColorUtils::GetColorWithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
