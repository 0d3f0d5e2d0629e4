// The build's pixel-map cache as the game reads it: any bytes are refused or
// give sprites whose pixels are made within the cache's bounds, never a crash.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/assets/PixelMapCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PixelMapCache::Reader cache;
    if (!cache.Open(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    std::vector<PixelMapCache::CachedSprite> sprites;
    cache.Take("sprites/tile.px", "pivot 0.5 0\nrg.\n.gr\n", sprites);
    for (const auto& sprite : sprites) {
        std::vector<uint32_t> pixels;
        sprite.makePixels(pixels);
    }
    return 0;
}
