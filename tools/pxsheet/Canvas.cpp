/*
 * Draws rectangles, checkerboards, scaled images and text into an RGBA byte buffer and writes it
 * out as a PNG. Shapes and text go through FillRect, which replaces pixels, while images go
 * through BlendPixel, which mixes by alpha. Both clip to the canvas, so callers may pass positions
 * partly or wholly outside it. Later calls draw over earlier ones.
 */
#include "tools/pxsheet/Canvas.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop
#include <stb_image_write.h>

#include <algorithm>

namespace {

constexpr int FONT_HEIGHT = 7;
constexpr int BYTES_PER_QUAD_VERTEX = 16;  // x, y, z floats and an RGBA byte colour

// The font only has glyphs for printable ASCII; anything else would index past its tables.
std::string Printable(std::string_view text) {
    // Works byte by byte, so a two-byte UTF-8 character becomes two question marks, and a line
    // break becomes one as well, which keeps text on a single line.
    std::string result(text);
    for (char& c : result)
        if (c < 32 || c > 126) c = '?';
    return result;
}

// Colours are packed with red in the top byte and alpha in the lowest, so shifts of 24, 16, 8 and
// 0 pick red, green, blue and alpha.
uint8_t Channel(uint32_t rgba, int shift) { return static_cast<uint8_t>((rgba >> shift) & 0xFFu); }

}  // namespace

// Sizes below 1 become 1. The buffer size uses the clamped members through this->, as the
// parameters hide them, and so relies on both being declared before bytes.
Canvas::Canvas(int width, int height, uint32_t background)
    : width(std::max(width, 1)),
      height(std::max(height, 1)),
      bytes(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4) {
    FillRect(0, 0, this->width, this->height, background);
}

// Overwrites alpha along with colour, so a translucent fill is stored as given, not mixed. A zero
// or negative size draws nothing.
void Canvas::FillRect(int x, int y, int w, int h, uint32_t rgba) {
    for (int py = std::max(y, 0); py < std::min(y + h, height); ++py)
        for (int px = std::max(x, 0); px < std::min(x + w, width); ++px) {
            uint8_t* p = &bytes[(static_cast<size_t>(py) * width + px) * 4];
            p[0] = Channel(rgba, 24);
            p[1] = Channel(rgba, 16);
            p[2] = Channel(rgba, 8);
            p[3] = Channel(rgba, 0);
        }
}

// cell must be positive, as it is both loop step and divisor. The pattern starts at x, y, and edge
// cells are cut: a width of 10 with cells of 4 gives 4, 4 and 2.
void Canvas::FillChecker(int x, int y, int w, int h, int cell, uint32_t light, uint32_t dark) {
    for (int cy = 0; cy < h; cy += cell)
        for (int cx = 0; cx < w; cx += cell) {
            const bool even = ((cx / cell) + (cy / cell)) % 2 == 0;
            FillRect(x + cx, y + cy, std::min(cell, w - cx), std::min(cell, h - cy), even ? light : dark);
        }
}

void Canvas::BlendPixel(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const unsigned alpha = Channel(rgba, 0);
    if (alpha == 0) return;
    uint8_t* p = &bytes[(static_cast<size_t>(y) * width + x) * 4];
    for (int i = 0; i < 3; ++i) {
        const unsigned source = Channel(rgba, 24 - 8 * i);
        // White at alpha 128 over a value of 100 gives (255 * 128 + 100 * 127) / 255 = 177,
        // rounded down.
        p[i] = static_cast<uint8_t>((source * alpha + p[i] * (255 - alpha)) / 255);
    }
    // An opaque pixel stays at 255 whatever is blended onto it.
    p[3] = static_cast<uint8_t>(alpha + p[3] * (255 - alpha) / 255);
}

// Each source pixel becomes a scale by scale square with no smoothing; fully transparent ones
// leave the canvas as it was.
void Canvas::Blit(const PixelImage& image, int x, int y, int scale) {
    for (int iy = 0; iy < image.height; ++iy)
        for (int ix = 0; ix < image.width; ++ix) {
            const uint32_t rgba = image.rgba[static_cast<size_t>(iy) * image.width + ix];
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) BlendPixel(x + ix * scale + sx, y + iy * scale + sy, rgba);
        }
}

void Canvas::DrawText(std::string_view text, int x, int y, int scale, uint32_t rgba) {
    std::string copy = Printable(text);
    // Reserves 1024 bytes a character, room for 16 quads of four 16-byte vertices.
    std::vector<char> vertices(copy.size() * 1024 + 64);
    const int quads =
        stb_easy_font_print(0, 0, copy.data(), nullptr, vertices.data(), static_cast<int>(vertices.size()));
    for (int q = 0; q < quads; ++q) {
        const auto* corner =
            reinterpret_cast<const float*>(&vertices[static_cast<size_t>(q) * 4 * BYTES_PER_QUAD_VERTEX]);
        // Vertex 2 lies diagonally across from vertex 0, so these two give the whole rectangle.
        // For q = 1 they start at bytes 64 and 96.
        const auto* opposite =
            reinterpret_cast<const float*>(&vertices[(static_cast<size_t>(q) * 4 + 2) * BYTES_PER_QUAD_VERTEX]);
        const int left = static_cast<int>(corner[0]), top = static_cast<int>(corner[1]);
        const int right = static_cast<int>(opposite[0]), bottom = static_cast<int>(opposite[1]);
        // Glyphs are laid out from the origin in font units and scaled here, so their edges stay
        // on whole pixels.
        FillRect(x + left * scale, y + top * scale, (right - left) * scale, (bottom - top) * scale, rgba);
    }
}

int Canvas::TextWidth(std::string_view text, int scale) {
    // The same replacement as in DrawText, so the measured width matches what gets drawn.
    std::string copy = Printable(text);
    return stb_easy_font_width(copy.data()) * scale;
}

int Canvas::TextHeight(int scale) { return FONT_HEIGHT * scale; }

bool Canvas::WritePng(const std::string& path) const {
    // Rows are packed without padding, so the stride is width * 4 bytes; a zero return means the
    // write failed.
    return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}
