#pragma once
// A picture in memory: RGBA pixels (0xRRGGBBAA, top row first) that the
// video device uploads on first use and again whenever the pixels change.
// Sprites, glyph atlases and mask pictures are Textures; render targets are
// RenderTextures.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>
#include "engine/render/DeviceTexture.h"

class Texture {
public:
    Texture(int width, int height, std::vector<uint32_t> rgba);
    Texture(int width, int height);  // transparent
    // Pixels made on first use by `make`, which fills a width × height
    // vector: most of the art is not on screen at start-up.
    using PixelMaker = std::function<void(std::vector<uint32_t>&)>;
    Texture(int width, int height, PixelMaker make);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint32_t>& Pixels() const {
        if (make) MakePixels();
        return pixels;
    }
    uint32_t Pixel(int x, int y) const { return Pixels()[size_t(y) * size_t(width) + size_t(x)]; }

    // Replaces every pixel (same size) or one rectangle of them; the device
    // copy is refreshed before the next draw.
    void SetPixels(std::vector<uint32_t> rgba);
    void SetPixels(int x, int y, int w, int h, const uint32_t* rgba);
    // Changes with every change of the pixels; unique among all textures.
    uint32_t Version() const { return version; }
    // Every pixel fully opaque: drawn without blending, which is much cheaper.
    bool Opaque() const;

    // The device's copy; managed by RenderDevice.
    DeviceTexture& Device() const { return device; }

private:
    void MakePixels() const;

    int width = 0, height = 0;
    mutable std::vector<uint32_t> pixels;
    mutable PixelMaker make;
    uint32_t version;
    mutable DeviceTexture device;
    mutable uint32_t opaqueVersion = 0;
    mutable bool opaque = false;
};
