#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/PixelMap.h"

// An RGBA8 picture that the contact sheet is painted into.
class Canvas {
public:
    Canvas(int width, int height, uint32_t background);

    void FillRect(int x, int y, int width, int height, uint32_t rgba);
    void FillChecker(int x, int y, int width, int height, int cell, uint32_t light, uint32_t dark);
    // Draws `image` magnified `scale` times with its top-left corner at (x, y), blending by alpha.
    void Blit(const PixelImage& image, int x, int y, int scale);
    // ASCII text in a small built-in font, magnified `scale` times; (x, y) is the top-left corner.
    void DrawText(std::string_view text, int x, int y, int scale, uint32_t rgba);
    bool WritePng(const std::string& path) const;

    static int TextWidth(std::string_view text, int scale);
    static int TextHeight(int scale);

    int Width() const { return width; }
    int Height() const { return height; }

private:
    void BlendPixel(int x, int y, uint32_t rgba);

    int width, height;
    std::vector<uint8_t> bytes;
};
