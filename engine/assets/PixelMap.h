#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text pixel maps: sprites drawn as rows of palette characters.
// The file format is documented in content/README.md ("Sprites").

// Row-major, top row first, each pixel 0xRRGGBBAA.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;
};

struct PixelSprite {
    std::string name;
    PixelImage image;
    // Fractions of width and height, measured from the bottom-left corner.
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 25;
};

// Indexed by the ASCII code of the pixel character.
struct Palette {
    std::array<uint32_t, 128> colours{};
    std::array<bool, 128> defined{};
};

// Both parsers return false and set `error` to one line "file:line:column: reason"
// on bad input; they never throw. On failure the output is left untouched.

// Lines "<char> #RRGGBB[AA] <name>"; blank lines and lines starting with '#' are skipped.
bool ParsePalette(std::string_view text, std::string_view fileName, Palette& out, std::string& error);

// Appends the file's sprites to `out`: one named `stem`, or one "<stem>:<frame>" per @frame.
bool ParsePixelMap(std::string_view text, std::string_view fileName, std::string_view stem, const Palette& palette,
                   std::vector<PixelSprite>& out, std::string& error);
