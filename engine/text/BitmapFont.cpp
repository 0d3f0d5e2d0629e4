/*
 * Loads a font file into memory and answers metric and glyph queries from it. Open maps the file,
 * inflates it if it is gzip, then hands the bytes to SDL_ttf, which goes on reading them for as
 * long as the font is open. The mapping and the inflated buffer must therefore outlive the font
 * handle. Has, Advance and Rasterise work on that handle, so they need an object that Open
 * returned.
 */
#include "engine/text/BitmapFont.h"
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {
// Bitmap strikes ignore the point size; any value selects the file's one strike.
constexpr int ANY_POINT_SIZE = 12;

// The file mapped read-only; null with `error` set when it cannot be.
void* MapFile(const std::string& path, size_t& size, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    void* mapped = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file skips it and leaves MAP_FAILED in place.
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        size = size_t(info.st_size);
        mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // errno is copied before close, which may overwrite it. The mapping stays valid once the
    // descriptor is closed.
    const int code = errno;
    close(fd);
    if (mapped != MAP_FAILED) return mapped;
    error = path + ": " + (info.st_size == 0 ? "empty file" : std::strerror(code));
    return nullptr;
}

bool IsGzip(const void* bytes, size_t size) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    return size >= 2 && b[0] == 0x1f && b[1] == 0x8b;
}

// The whole of a gzip stream; false when it is damaged.
bool Inflate(const void* bytes, size_t size, std::vector<uint8_t>& out) {
    z_stream stream{};
    constexpr int GZIP_ONLY = 16 + MAX_WBITS;
    if (inflateInit2(&stream, GZIP_ONLY) != Z_OK) return false;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
    stream.avail_in = uInt(size);
    // Four times the input is only a first guess. The loop doubles the buffer whenever it is full:
    // 100 input bytes start with 400 of output, then 800. Truncated input ends the loop with a
    // status other than Z_STREAM_END, so it counts as damaged.
    out.resize(size * 4);
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == out.size()) out.resize(out.size() * 2);
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = uInt(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}
}  // namespace

BitmapFont::BitmapFont(void* mapped, size_t mappedSize, int emPixels)
    : mapped(mapped), mappedSize(mappedSize), emPixels(emPixels) {}

// The font is closed before the unmapping because it may still read those bytes. The inflated
// buffer is a member, so it is freed only after this body has run.
BitmapFont::~BitmapFont() {
    if (font) TTF_CloseFont(font);
    munmap(mapped, mappedSize);
}

std::unique_ptr<BitmapFont> BitmapFont::Open(const std::string& path, int emPixels, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    size_t size = 0;
    void* mapped = MapFile(path, size, error);
    if (!mapped) return nullptr;
    // From here the object owns the mapping, so each early return below unmaps it through the
    // destructor.
    std::unique_ptr<BitmapFont> opened(new BitmapFont(mapped, size, emPixels));
    const void* bytes = mapped;
    if (IsGzip(mapped, size)) {
        if (!Inflate(mapped, size, opened->inflated)) {
            error = path + ": damaged gzip data";
            return nullptr;
        }
        bytes = opened->inflated.data();
        size = opened->inflated.size();
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes, int(size));
    // The 1 passes ownership of the source to SDL_ttf, which frees it even when opening fails.
    opened->font = source ? TTF_OpenFontRW(source, 1, ANY_POINT_SIZE) : nullptr;
    if (!opened->font) {
        error = path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(opened->font, TTF_HINTING_MONO);
    opened->ascent = TTF_FontAscent(opened->font);
    // SDL_ttf reports the descent as a negative number, so -3 is stored as 3. The line skip is
    // then raised if needed: with an ascent of 12 and a reported skip of 14, it becomes 15.
    opened->descent = -TTF_FontDescent(opened->font);
    opened->lineSkip = std::max(TTF_FontLineSkip(opened->font), opened->ascent + opened->descent);
    return opened;
}

bool BitmapFont::Has(char32_t code) const { return TTF_GlyphIsProvided32(font, Uint32(code)) != 0; }

int BitmapFont::Advance(char32_t code) const {
    if (auto known = advances.find(code); known != advances.end()) return known->second;
    int advance = 0;
    // A failed lookup is cached as 0 too, so it is not tried again.
    if (TTF_GlyphMetrics32(font, Uint32(code), nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
    advances.emplace(code, advance);
    return advance;
}

bool BitmapFont::Rasterise(char32_t code, GlyphBitmap& out) const {
    if (!Has(code)) return false;
    int minX = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font, Uint32(code), &minX, nullptr, nullptr, &maxY, nullptr) != 0) return false;
    SDL_Surface* surface = TTF_RenderGlyph32_Solid(font, Uint32(code), SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    // SDL_ttf puts the surface's top edge at the higher of the ascent and the
    // glyph's top, and its left edge at the pen (or further left for a glyph
    // that reaches back over it).
    out.width = surface->w;
    out.height = surface->h;
    // A glyph starting at 2 gives 0, since its blank columns are already in the surface; one
    // starting at -1 gives -1.
    out.left = std::min(0, minX);
    out.top = std::max(ascent, maxY);
    out.alpha.assign(size_t(out.width) * size_t(out.height), 0);
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    // Rows are stepped by pitch, which can be wider than the glyph. In a solid surface, palette
    // index 0 is the background and anything else is ink.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (pixels[y * surface->pitch + x] != 0) out.alpha[size_t(y) * size_t(out.width) + size_t(x)] = 255;
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}
