#pragma once
// Where each letter of a laid-out UI text sits in the world.
#include <utility>
#include <vector>
#include "engine/base/Math.h"

class UIText;

class CustomUI {
public:
    // (world position, character) in text order, one entry per character
    // other than a space: the centre of its glyph quad. Letters that share a
    // position are all kept, so every character keeps its entry.
    using LetterPositions = std::vector<std::pair<Vec3, char32_t>>;

    static LetterPositions GetTextLetterPositions(UIText& text);
};
