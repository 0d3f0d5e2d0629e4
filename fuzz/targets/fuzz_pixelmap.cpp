// Pixel maps and the palette: any text gives sprites or one error line, never
// a crash. Input: a palette, a line "%%", then a pixel map; without the line
// the whole input is a pixel map over a small fixed palette.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/PixelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view paletteText = "k #000000 outline\nR #c0392b red\nw #ffffffcc glass\n";
    std::string_view mapText = input;
    if (size_t split = input.find("\n%%\n"); split != std::string_view::npos) {
        paletteText = input.substr(0, split);
        mapText = input.substr(split + 4);
    }
    Palette palette;
    std::string error;
    if (!ParsePalette(paletteText, "palette.txt", palette, error)) return 0;
    std::vector<PixelSprite> sprites;
    ParsePixelMap(mapText, "fuzz.px", "fuzz", palette, sprites, error);
    return 0;
}
