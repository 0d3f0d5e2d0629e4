/*
 * Turns PNG bytes into 0xRRGGBBAA pixels and back. Decoding first walks the chunks by hand,
 * checking lengths, CRCs and the header, so that a structural fault is reported with its byte
 * offset; stb_image gets the bytes only after that walk succeeds. The walk also hands back the
 * offset of the first IDAT, which becomes the place reported when stb_image itself fails. Encoding
 * feeds the rows from top to bottom to a PngWriter whose sink appends to a string.
 */
#include "engine/assets/PngImage.h"
#include "engine/assets/PngWriter.h"

#include <array>
#include <cstdint>
#include <stb_image.h>
#include <vector>

namespace {
constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
constexpr size_t CHUNK_OVERHEAD = 12;  // length, type, CRC
constexpr uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFF;

uint32_t Read32(std::string_view b, size_t at) {
    // The uint8_t casts come first because char may be signed: 0x89 would otherwise widen to
    // 0xFFFFFF89 and spoil the higher bytes. The caller must make sure that four bytes exist at
    // `at`.
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = table[(crc ^ uint8_t(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool IsChunkType(std::string_view type) {
    for (char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

bool Fail(std::string& error, size_t at, std::string_view reason) {
    error = "byte " + std::to_string(at) + ": " + std::string(reason);
    return false;
}

// The header's fields that stb would otherwise judge without a place.
bool CheckHeader(std::string_view body, size_t at, std::string& error) {
    // Needs all 13 header bytes; CheckChunks tests the length before calling. `at` is the file
    // offset of the body, so at + 8 names the bit depth byte.
    const uint32_t width = Read32(body, 0), height = Read32(body, 4);
    if (width == 0 || height == 0) return Fail(error, at, "the image has no pixels (width or height 0)");
    // With both sides capped at 16384, four bytes a pixel come to at most 1 GiB, which still fits
    // an int.
    if (width > uint32_t(MAX_PNG_SIDE) || height > uint32_t(MAX_PNG_SIDE))
        return Fail(error, at, "the image is larger than " + std::to_string(MAX_PNG_SIDE) + " pixels a side");
    const uint8_t depth = uint8_t(body[8]), colour = uint8_t(body[9]);
    const bool known = (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                       (colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                       ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16));
    if (!known) return Fail(error, at + 8, "unknown bit depth and colour type");
    if (body[10] != 0 || body[11] != 0) return Fail(error, at + 10, "unknown compression or filter method");
    if (uint8_t(body[12]) > 1) return Fail(error, at + 12, "unknown interlace method");
    return true;
}

// Walks the chunks; on success `firstData` is where the first IDAT starts.
bool CheckChunks(std::string_view b, size_t& firstData, std::string& error) {
    if (b.size() < SIGNATURE.size() || b.substr(0, SIGNATURE.size()) != SIGNATURE)
        return Fail(error, 0, "not a PNG file (no PNG signature)");
    // 0 can stand for "no IDAT yet" because the signature occupies that offset.
    firstData = 0;
    for (size_t at = SIGNATURE.size();;) {
        // `at` never passes the end, since the length test below covers the whole chunk before
        // `at` moves on, so this subtraction cannot wrap.
        if (b.size() - at < CHUNK_OVERHEAD) return Fail(error, at, "the file ends before its IEND chunk");
        const uint32_t length = Read32(b, at);
        const std::string_view type = b.substr(at + 4, 4);
        if (length > MAX_CHUNK_LENGTH) return Fail(error, at, "chunk length out of range");
        if (!IsChunkType(type)) return Fail(error, at + 4, "not a chunk type (expected four letters)");
        if (length > b.size() - at - CHUNK_OVERHEAD)
            return Fail(error, at, "chunk '" + std::string(type) + "' runs past the end of the file");
        const std::string_view body = b.substr(at + 8, length);
        // The CRC covers type and body but not the length. A 13-byte IHDR at offset 8 has its body
        // at 16, its CRC at 29 and the next chunk at 33.
        if (Crc32(b.substr(at + 4, length + 4)) != Read32(b, at + 8 + length))
            return Fail(error, at + 8 + length, "chunk '" + std::string(type) + "' fails its CRC check");
        const bool first = at == SIGNATURE.size();
        if (first != (type == "IHDR")) return Fail(error, at, "the first chunk must be IHDR, and only the first");
        if (first && length != 13) return Fail(error, at, "IHDR must hold 13 bytes");
        if (first && !CheckHeader(body, at + 8, error)) return false;
        if (type == "IDAT" && firstData == 0) firstData = at;
        if (type == "IEND") return firstData != 0 || Fail(error, at, "no IDAT chunk before IEND");
        at += CHUNK_OVERHEAD + length;
    }
}
}  // namespace

bool DecodePng(std::string_view bytes, PixelImage& out, std::string& error) {
    size_t firstData = 0;
    if (!CheckChunks(bytes, firstData, error)) return false;
    // stb_image takes the length as an int, so this test must come before the cast.
    if (bytes.size() > size_t(INT32_MAX)) return Fail(error, 0, "the file is too large");
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                                  &width, &height, &channels, 4);
    if (!pixels)
        return Fail(error, firstData, std::string("the image data cannot be decoded (") + stbi_failure_reason() + ")");
    // `out` is first touched here, so a failure above leaves it as it was.
    out.width = width;
    out.height = height;
    const size_t count = size_t(width) * size_t(height);
    out.rgba.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = pixels + i * 4;
        out.rgba[i] = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    stbi_image_free(pixels);
    return true;
}

std::string EncodePng(const PixelImage& image) {
    std::string png;
    PngWriter writer(image.width, image.height, [&png](std::string_view bytes) {
        png += bytes;
        return true;
    });
    // An image with a zero side makes the writer refuse from the start, and the result is an empty
    // string.
    for (int y = 0; y < image.height; ++y) writer.AddRow(image.rgba.data() + size_t(y) * size_t(image.width));
    writer.Finish();
    return png;
}
