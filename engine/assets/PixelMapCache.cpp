/*
 * Turns parsed sprites into one byte string and reads them back. Encode replaces each pixel with a
 * one-byte index into its sprite's own colour list. Reader::Open walks the whole string once and
 * keeps only where each file's sprites begin; Take compares a stamp or a hash, then reads the
 * sprite headers again from that place. Pixels stay encoded until makePixels runs. The writing and
 * reading functions must agree field by field, because nothing in the bytes marks where a field
 * starts.
 */
#include "engine/assets/PixelMapCache.h"
#include <sys/stat.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace PixelMapCache {
namespace {
// Open tells layouts apart by these bytes alone, so a change to what is written needs a new value
// here.
constexpr std::string_view MAGIC = "JBPXMAP2";
constexpr size_t MAX_COLOURS = 256;  // a pixel is one byte, its colour's index

static_assert(std::endian::native == std::endian::little, "the cache is written and read little-endian");

// Copies the raw bytes with no padding between fields, so integers need a fixed width and Get must
// ask for the same type.
template <class T>
void Put(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

void PutText(std::string& out, std::string_view text) {
    Put(out, uint32_t(text.size()));
    out.append(text);
}

// The sprite's colours in order of first use, or nothing when it has more
// than an index can tell apart (never from a palette of ASCII characters).
std::vector<uint32_t> ColoursOf(const PixelSprite& sprite) {
    std::vector<uint32_t> colours;
    for (uint32_t pixel : sprite.image.rgba)
        if (std::find(colours.begin(), colours.end(), pixel) == colours.end()) {
            if (colours.size() == MAX_COLOURS) return {};
            colours.push_back(pixel);
        }
    return colours;
}

bool Fits(const Entry& entry) {
    // An empty colour list means either no pixels or too many colours; only the second rules the
    // entry out.
    for (const PixelSprite& sprite : entry.sprites)
        if (ColoursOf(sprite).empty() && !sprite.image.rgba.empty()) return false;
    return true;
}

// The pixel count is not written: ReadSprite takes it as width times height, so rgba must hold
// exactly that many pixels or every later field is read from the wrong place.
void PutSprite(std::string& out, const PixelSprite& sprite) {
    PutText(out, sprite.name);
    Put(out, int32_t(sprite.image.width));
    Put(out, int32_t(sprite.image.height));
    Put(out, sprite.pivotX);
    Put(out, sprite.pivotY);
    Put(out, sprite.pixelsPerUnit);
    const std::vector<uint32_t> colours = ColoursOf(sprite);
    Put(out, uint32_t(colours.size()));
    for (uint32_t colour : colours) Put(out, colour);
    // Pixels A, B, A give the colours {A, B} and the bytes 0, 1, 0. Fill reads the bytes as
    // unsigned, so indices above 127 survive the cast to char.
    for (uint32_t pixel : sprite.image.rgba)
        out.push_back(char(std::find(colours.begin(), colours.end(), pixel) - colours.begin()));
}

// Reads the cache front to back, never past its end.
class Cursor {
public:
    explicit Cursor(std::string_view bytes, size_t at = 0) : bytes(bytes), at(at) {}

    template <class T>
    std::optional<T> Get() {
        if (bytes.size() - at < sizeof(T)) return std::nullopt;
        T value;
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    std::optional<std::string_view> GetText() {
        auto size = Get<uint32_t>();
        if (!size) return std::nullopt;
        return GetBytes(*size);
    }
    std::optional<std::string_view> GetBytes(uint64_t size) {
        // The position never passes the end, so this subtraction cannot wrap, while at + size
        // could overflow for a huge size.
        if (bytes.size() - at < size) return std::nullopt;
        std::string_view taken = bytes.substr(at, size_t(size));
        at += size_t(size);
        return taken;
    }
    size_t At() const { return at; }
    bool AtEnd() const { return at == bytes.size(); }

private:
    std::string_view bytes;
    size_t at;
};

// Where a sprite's colours and pixel indices lie in the cache.
struct PixelData {
    size_t colours = 0;  // offset of its colours
    uint32_t colourCount = 0;
    size_t data = 0;  // offset of its indices
    size_t pixels = 0;

    void Fill(std::string_view bytes, std::vector<uint32_t>& out) const {
        // Indices past the sprite's colours (a damaged file) read as transparent.
        uint32_t palette[MAX_COLOURS] = {};
        // Copied because the colours follow a name of any length and may not be aligned for
        // uint32_t. ReadSprite has already limited colourCount to 256, so they fit the table.
        std::memcpy(palette, bytes.data() + colours, size_t(colourCount) * sizeof(uint32_t));
        out.resize(pixels);
        const auto* index = reinterpret_cast<const unsigned char*>(bytes.data() + data);
        for (size_t i = 0; i < pixels; ++i) out[i] = palette[index[i]];
    }
};

// One sprite's header read into `sprite` and where its pixels lie; false
// when the cache ends inside it or its sizes make no sense.
bool ReadSprite(Cursor& in, PixelSprite& sprite, PixelData& pixels) {
    auto name = in.GetText();
    auto width = in.Get<int32_t>(), height = in.Get<int32_t>();
    auto pivotX = in.Get<float>(), pivotY = in.Get<float>(), ppu = in.Get<float>();
    auto colourCount = in.Get<uint32_t>();
    // A failed Get leaves the cursor where it was, so a later, smaller read may still succeed; all
    // are checked before any is used.
    if (!name || !width || !height || !pivotX || !pivotY || !ppu || !colourCount) return false;
    if (*width < 0 || *height < 0 || *colourCount > MAX_COLOURS) return false;
    // Two sides below 2^31 multiply to less than 2^62, so the product cannot overflow before
    // GetBytes compares it with what is left.
    const uint64_t count = uint64_t(*width) * uint64_t(*height);
    pixels.colours = in.At();
    auto colours = in.GetBytes(uint64_t(*colourCount) * sizeof(uint32_t));
    pixels.data = in.At();
    auto data = in.GetBytes(count);
    if (!colours || !data) return false;
    pixels.colourCount = *colourCount;
    pixels.pixels = size_t(count);
    sprite.name = std::string(*name);
    sprite.image.width = *width;
    sprite.image.height = *height;
    sprite.pivotX = *pivotX;
    sprite.pivotY = *pivotY;
    sprite.pixelsPerUnit = *ppu;
    return true;
}
}  // namespace

uint64_t HashOf(std::string_view bytes) {
    // Eight bytes a step, each word mixed in by multiplication and rotation.
    constexpr uint64_t K1 = 0x9E3779B97F4A7C15ull, K2 = 0xBF58476D1CE4E5B9ull, K3 = 0x94D049BB133111EBull;
    uint64_t h = K1 ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = std::rotl(h ^ (word * K2), 29) * K3;
    }
    // Of 20 bytes the loop takes two words and the last four land here, padded with zeros. Inputs
    // that differ only in trailing zeros still start from different values, as the length seeds
    // the hash.
    uint64_t tail = 0;
    if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    h = std::rotl(h ^ (tail * K2), 29) * K3;
    h ^= h >> 31;
    return (h * K2) ^ (h >> 29);
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{uint64_t(info.st_size), int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::string Encode(std::string_view paletteText, const std::vector<Entry>& entries) {
    std::string out(MAGIC);
    Put(out, uint64_t(paletteText.size()));
    Put(out, HashOf(paletteText));
    // Counted with the same test as the loop below, since Open reads exactly this many entries and
    // refuses leftover bytes.
    Put(out, uint32_t(std::count_if(entries.begin(), entries.end(), Fits)));
    for (const Entry& entry : entries) {
        if (!Fits(entry)) continue;
        PutText(out, entry.file);
        Put(out, entry.stamp.size);
        Put(out, entry.stamp.modified);
        Put(out, HashOf(entry.source));
        Put(out, uint32_t(entry.sprites.size()));
        for (const PixelSprite& sprite : entry.sprites) PutSprite(out, sprite);
    }
    return out;
}

bool Reader::Open(std::string cache) {
    // Moved to the heap before a view is taken: a short string can hold its characters inside
    // itself, so an earlier view would dangle after the move.
    auto kept = std::make_shared<const std::string>(std::move(cache));
    return Open(*kept, kept);
}

bool Reader::Open(std::string_view cache, std::shared_ptr<const void> keeper) {
    *this = {};
    Cursor in(cache);
    auto magic = in.GetBytes(MAGIC.size());
    auto size = in.Get<uint64_t>(), hash = in.Get<uint64_t>();
    auto entries = in.Get<uint32_t>();
    if (!magic || *magic != MAGIC || !size || !hash || !entries) return false;
    // Collected aside and moved in after the last check, so a refused cache leaves the reader
    // empty.
    std::map<std::string, Place, std::less<>> found;
    for (uint32_t e = 0; e < *entries; ++e) {
        auto file = in.GetText();
        auto sourceSize = in.Get<uint64_t>();
        auto modified = in.Get<int64_t>();
        auto sourceHash = in.Get<uint64_t>();
        auto count = in.Get<uint32_t>();
        if (!file || !sourceSize || !modified || !sourceHash || !count) return false;
        Place place{{*sourceSize, *modified}, *sourceHash, in.At(), *count};
        PixelSprite sprite;
        PixelData pixels;
        for (uint32_t s = 0; s < *count; ++s)
            if (!ReadSprite(in, sprite, pixels)) return false;
        // If a path occurs twice, emplace keeps the first entry.
        found.emplace(std::string(*file), place);
    }
    if (!in.AtEnd()) return false;
    bytes = cache;
    owner = std::move(keeper);
    paletteSize = *size;
    paletteHash = *hash;
    places = std::move(found);
    return true;
}

// Take does not look at the palette, so the caller has to ask here first.
bool Reader::MadeWithPalette(std::string_view paletteText) const {
    return owner && paletteText.size() == paletteSize && HashOf(paletteText) == paletteHash;
}

bool Reader::Take(std::string_view file, const FileStamp& stamp, std::vector<CachedSprite>& out) const {
    auto found = places.find(file);
    return found != places.end() && found->second.stamp == stamp && TakeAt(found->second, out);
}

bool Reader::Take(std::string_view file, std::string_view source, std::vector<CachedSprite>& out) const {
    auto found = places.find(file);
    if (found == places.end()) return false;
    const Place& place = found->second;
    return source.size() == place.stamp.size && HashOf(source) == place.hash && TakeAt(place, out);
}

bool Reader::TakeAt(const Place& place, std::vector<CachedSprite>& out) const {
    Cursor in(bytes, place.sprites);
    // Filled aside so that a failure midway leaves `out` as it was.
    std::vector<CachedSprite> sprites(place.count);
    for (CachedSprite& cached : sprites) {
        PixelData pixels;
        if (!ReadSprite(in, cached.sprite, pixels)) return false;
        // The lambda holds its own copies of the view and the owner, so it still works after the
        // Reader is reopened or destroyed.
        cached.makePixels = [bytes = bytes, owner = owner, pixels](std::vector<uint32_t>& made) {
            pixels.Fill(bytes, made);
        };
    }
    for (CachedSprite& cached : sprites) out.push_back(std::move(cached));
    return true;
}
}  // namespace PixelMapCache
