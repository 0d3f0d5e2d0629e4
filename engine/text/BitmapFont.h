#pragma once
// One bitmap font strike (a PCF file of the WenQuanYi package) opened
// through SDL2_ttf. Metrics are in font pixels; glyphs are rasterised
// without anti-aliasing, so every font pixel is either on or off.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0;                // x of the first column, from the pen position
    int top = 0;                 // y of the top row's upper edge, above the baseline
    std::vector<uint8_t> alpha;  // row-major, top row first, 0 or 255
};

class BitmapFont {
public:
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Null with `error` set when the file cannot be opened.
    static std::unique_ptr<BitmapFont> Open(const std::string& path, int emPixels, std::string& error);

    // The nominal size: the advance of a hanzi.
    int EmPixels() const { return emPixels; }
    int Ascent() const { return ascent; }
    int Descent() const { return descent; }  // below the baseline, positive
    int LineSkip() const { return lineSkip; }
    bool Has(char32_t code) const;
    int Advance(char32_t code) const;
    // False for a code the font lacks.
    bool Rasterise(char32_t code, GlyphBitmap& out) const;

private:
    BitmapFont(void* mapped, size_t mappedSize, int emPixels);
    // The file mapped into memory: FreeType reads a PCF file in thousands of
    // small pieces, each a seek and a read of its own from a file; from
    // memory they are copies, and only the pages it reads are loaded.
    void* mapped;
    size_t mappedSize;
    // A gzip-compressed file, inflated once: FreeType's own gzip reader
    // inflates from the start again at every backward seek.
    std::vector<uint8_t> inflated;
    // Asked for every character a text lays out; FreeType loads the glyph each time.
    mutable std::unordered_map<char32_t, int> advances;
    TTF_Font* font = nullptr;
    int emPixels;
    int ascent = 0, descent = 0, lineSkip = 0;
};
