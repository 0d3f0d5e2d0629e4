/*
 * Holds a picture's pixels, given at construction or made at the first read, and takes a new
 * version at each change, which tells Opaque() that its kept answer is stale.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace {
// Versions are unique across all textures, not only within one: a texture
// made where a freed one lay must never pass for it with the same version.
uint32_t NextVersion() {
    static uint32_t last = 0;
    return ++last;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint32_t> rgba)
    : width(width), height(height), pixels(std::move(rgba)), version(NextVersion()) {
    // A short vector is filled up with transparent pixels, a long one cut.
    pixels.resize(size_t(width) * size_t(height), 0u);
}

Texture::Texture(int width, int height) : Texture(width, height, std::vector<uint32_t>{}) {}

Texture::Texture(int width, int height, PixelMaker make)
    : width(width), height(height), make(std::move(make)), version(NextVersion()) {}

Texture::~Texture() = default;

void Texture::MakePixels() const {
    // Emptied before the call, so a read of Pixels() from inside the maker cannot start it again.
    PixelMaker maker = std::move(make);
    make = nullptr;
    maker(pixels);
    pixels.resize(size_t(width) * size_t(height), 0u);
}

void Texture::SetPixels(std::vector<uint32_t> rgba) {
    // A maker still waiting would overwrite the new pixels at the next read.
    make = nullptr;
    rgba.resize(size_t(width) * size_t(height), 0u);
    pixels = std::move(rgba);
    version = NextVersion();
}

void Texture::SetPixels(int x, int y, int w, int h, const uint32_t* rgba) {
    // Runs a waiting maker first: until then the vector is empty.
    Pixels();
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height) continue;
        for (int col = 0; col < w; ++col) {
            // Clipped, not shifted: x = -2, w = 5 writes source columns 2 to 4 to 0 to 2.
            const int tx = x + col;
            if (tx >= 0 && tx < width)
                pixels[size_t(ty) * size_t(width) + size_t(tx)] = rgba[size_t(row) * size_t(w) + size_t(col)];
        }
    }
    version = NextVersion();
}

bool Texture::Opaque() const {
    // Versions start at 1, so the initial 0 forces the first scan.
    if (opaqueVersion != version) {
        opaque = std::all_of(Pixels().begin(), Pixels().end(), [](uint32_t p) { return (p & 0xFFu) == 0xFFu; });
        opaqueVersion = version;
    }
    return opaque;
}
