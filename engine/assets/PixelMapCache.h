#pragma once
// The pixel maps parsed once at build time, in a compact binary file the
// game reads at start-up instead of parsing about 3 MB of text (half of the
// start-up). Each entry is one source file's sprites, with the size and the
// hash of the bytes they were parsed from, and the whole cache names the
// palette's hash: the game takes an entry only when the file it reads now
// has exactly those bytes under the same palette, so an edited file, a mod's
// file or a stale cache is parsed as text as before.
//
// A file whose size and time of change are still those it had when the cache
// was made is taken without reading it; any other is read, and taken only if
// its bytes hash alike (an installed copy with new times, say).
//
// Layout (little-endian): the magic, the palette's size and hash, the number
// of entries, then per entry its content path, size, time of change, hash and
// sprites; per
// sprite its name, width, height, pivot, pixels per unit, its colours and
// one colour index a pixel. A file with a sprite of more than 256 colours is
// left out of the cache.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/PixelMap.h"

namespace PixelMapCache {
// The cache's name in the generated content folder.
constexpr std::string_view FILE_NAME = "pixelmaps.cache";

// A 64-bit hash of the bytes, to tell a source file from an edited one.
uint64_t HashOf(std::string_view bytes);

// A file's size and last change (nanoseconds), as the file system keeps them.
struct FileStamp {
    uint64_t size = 0;
    int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const std::string& path);

struct Entry {
    std::string file;    // content path, "sprites/…/name.px"
    std::string source;  // the bytes its sprites were parsed from
    FileStamp stamp;     // the source file's when it was read
    std::vector<PixelSprite> sprites;
};

// The cache file's bytes for these parsed files under this palette text.
std::string Encode(std::string_view paletteText, const std::vector<Entry>& entries);

// A sprite from the cache: everything but its pixels, and what fills a
// width × height vector with them. The pixels are made when first needed
// (most of the art is not on screen at start-up); the maker keeps the
// cache's bytes alive.
struct CachedSprite {
    PixelSprite sprite;  // its image's pixels left empty
    std::function<void(std::vector<uint32_t>&)> makePixels;
};

class Reader {
public:
    // Checks the whole cache once; false (and an empty cache) when it is not
    // a cache of this layout or is cut short anywhere. `owner` keeps `bytes`
    // alive for as long as the reader or a sprite taken from it needs them.
    bool Open(std::string_view bytes, std::shared_ptr<const void> owner);
    bool Open(std::string bytes);
    bool MadeWithPalette(std::string_view paletteText) const;
    // Appends the sprites of `file` when the cache holds them for a file of
    // this stamp, or for exactly these source bytes; false otherwise,
    // leaving `out` as it was.
    bool Take(std::string_view file, const FileStamp& stamp, std::vector<CachedSprite>& out) const;
    bool Take(std::string_view file, std::string_view source, std::vector<CachedSprite>& out) const;

private:
    struct Place {
        FileStamp stamp;
        uint64_t hash = 0;
        size_t sprites = 0;  // where its first sprite starts in `bytes`
        uint32_t count = 0;
    };
    bool TakeAt(const Place& place, std::vector<CachedSprite>& out) const;

    std::string_view bytes;
    std::shared_ptr<const void> owner;
    uint64_t paletteSize = 0, paletteHash = 0;
    std::map<std::string, Place, std::less<>> places;
};
}  // namespace PixelMapCache
