/*
 * Stateless helpers for colouring text and changing a colour's alpha.
 */
#pragma once
#include <string>
#include <string_view>
#include "engine/base/Math.h"

class ColorUtils {
public:
    // "<color=#RRGGBBAA>" + str + "</color>"
    static std::string ColorString(std::string_view str, Color c);
    // Takes one byte; a multi-byte UTF-8 letter must go through ColorString.
    static std::string ColorCharacter(char character, Color c);
    static Color GetColorWithAlpha(Color c, float alpha);
};
