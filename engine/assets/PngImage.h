#pragma once
// Reads and writes PNG files of RGBA pixels without printing anything. The chunk
// structure is checked first, so a broken file is reported with the place
// of its fault: "byte N: reason".
#include <string>
#include <string_view>
#include "engine/assets/PixelMap.h"

// Larger images are refused before they are decoded.
constexpr int MAX_PNG_SIDE = 16384;

bool DecodePng(std::string_view bytes, PixelImage& out, std::string& error);
// The PNG file of an image.
std::string EncodePng(const PixelImage& image);
