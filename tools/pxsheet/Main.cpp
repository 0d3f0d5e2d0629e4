// pxsheet: renders sprites into one contact-sheet PNG, to look at the art as a whole.
//   pxsheet -o sheet.png content/sprites/jurors [more folders or files...]

#include <CLI/CLI.hpp>

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/pxsheet/ContactSheet.h"
#include "tools/pxsheet/SpriteFileSet.h"

namespace {

#ifdef JURY_CONTENT_DIR
// The macro must expand to a string literal, because it is joined to the path at compile time.
constexpr const char* DEFAULT_PALETTE = JURY_CONTENT_DIR "/sprites/palette.txt";
#else
constexpr const char* DEFAULT_PALETTE = "content/sprites/palette.txt";
#endif

// Reports a failure on stderr itself, so the caller just has to stop.
bool LoadPalette(const std::string& path, Palette& palette) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot open the palette\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ParsePalette(text.str(), path, palette, error)) {
        std::cerr << error << '\n';
        return false;
    }
    return true;
}

// "#RRGGBB" to 0xRRGGBBFF.
std::optional<uint32_t> ParseBackground(const std::string& text) {
    uint32_t value = 0;
    // Exactly six characters may follow the '#', so the value fits in 24 bits and the later shift
    // by 8 loses nothing.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    // Parsing stops quietly at the first non-hex character, so the end position must be checked
    // too, or "#12345z" would pass as 0x12345.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // "#204060" becomes 0x204060FF, fully opaque.
    return (value << 8) | 0xFFu;
}

}  // namespace

// Returns 2 for a malformed background and 1 for a palette, sprite or output failure. Sprite files
// that fail to load don't stop the run: the rest are still drawn, but the exit code stays 1 so
// that a calling script notices.
int main(int argc, char** argv) {
    CLI::App app{"Render sprites (.px, .png) into one contact-sheet PNG"};
    std::vector<std::string> inputs;
    std::string output, palettePath = DEFAULT_PALETTE, background;
    ContactSheet::Options options;
    app.add_option("inputs", inputs, "sprite files or folders (searched recursively)")->required();
    app.add_option("-o,--output", output, "the PNG to write")->required();
    app.add_option("-p,--palette", palettePath, "the palette file")->capture_default_str();
    app.add_option("-s,--scale", options.scale, "magnification")->capture_default_str()->check(CLI::Range(1, 16));
    app.add_option("-w,--width", options.maxWidth, "wrap blocks at this sheet width")->capture_default_str();
    app.add_option("-b,--background", background, "#RRGGBB behind the sprites instead of a checkerboard");
    app.add_flag("--pivots", options.showPivots, "mark each sprite's pivot");
    bool alone = false;
    app.add_flag("--alone", alone, "draw the one sprite given by itself, magnified, on transparency (an icon)");
    // Returns from main by itself when the arguments don't parse or help was asked for.
    CLI11_PARSE(app, argc, argv);

    if (!background.empty()) {
        options.background = ParseBackground(background);
        if (!options.background) {
            std::cerr << "bad --background '" << background << "', expected #RRGGBB\n";
            return 2;
        }
    }
    Palette palette;
    if (!LoadPalette(palettePath, palette)) return 1;

    // The set keeps a reference to the palette, which therefore has to be declared first and
    // outlive it.
    SpriteFileSet set(palette);
    for (const std::string& input : inputs) set.Add(input);
    for (const std::string& error : set.Errors()) std::cerr << error << '\n';
    if (set.Files().empty()) {
        std::cerr << "no sprites to draw\n";
        return 1;
    }
    if (alone) {
        // Counts what was loaded, not what was named: a folder holding a single one-frame file
        // qualifies, while one file with two frames doesn't.
        if (set.Files().size() != 1 || set.Files().front().sprites.size() != 1) {
            std::cerr << "--alone draws exactly one sprite\n";
            return 1;
        }
        const PixelImage& image = set.Files().front().sprites.front().image;
        // Colour 0 has zero alpha, which gives the transparent ground. This path skips
        // ContactSheet, so margins, labels, --background and --pivots have no effect on the icon.
        Canvas icon(image.width * options.scale, image.height * options.scale, 0);
        icon.Blit(image, 0, 0, options.scale);
        if (!icon.WritePng(output)) {
            std::cerr << output << ": cannot write the PNG\n";
            return 1;
        }
        return set.Errors().empty() ? 0 : 1;
    }
    // The temporary sheet points into the set's files, which live until main ends, and Render
    // returns the canvas by value, so nothing refers to the sheet once this statement is done.
    const Canvas canvas = ContactSheet(set.Files(), options).Render();
    if (!canvas.WritePng(output)) {
        std::cerr << output << ": cannot write the PNG\n";
        return 1;
    }
    size_t count = 0;
    for (const SpriteFile& file : set.Files()) count += file.sprites.size();
    std::cout << output << ": " << count << " sprites from " << set.Files().size() << " files, " << canvas.Width()
              << "x" << canvas.Height() << '\n';
    return set.Errors().empty() ? 0 : 1;
}
