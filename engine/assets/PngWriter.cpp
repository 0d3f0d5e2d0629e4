#include "engine/assets/PngWriter.h"

#include <zlib.h>

namespace {
constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
constexpr unsigned char FILTER_UP = 2;
constexpr unsigned char COLOUR_RGBA = 6;
// Compressed bytes are sent on in pieces of this size (one IDAT chunk each).
constexpr size_t CHUNK_BYTES = 1 << 16;

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift));
}
}  // namespace

PngWriter::PngWriter(int width, int height, Sink sink)
    : width(width), height(height), sink(std::move(sink)), stream(std::make_unique<z_stream_s>()) {
    previous.assign(size_t(width) * 4, 0);
    filtered.resize(size_t(width) * 4 + 1);
    compressed.resize(CHUNK_BYTES);
    *stream = {};
    ok = width > 0 && height > 0 && deflateInit(stream.get(), Z_DEFAULT_COMPRESSION) == Z_OK;
    if (!ok) return;
    stream->next_out = compressed.data();
    stream->avail_out = uInt(compressed.size());
    std::string header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    header += {8, char(COLOUR_RGBA), 0, 0, 0};  // bit depth, colour type, compression, filter, interlace
    ok = this->sink(SIGNATURE) && Chunk("IHDR", header);
}

PngWriter::~PngWriter() { deflateEnd(stream.get()); }

bool PngWriter::AddRow(const uint32_t* rgba) {
    if (!ok || rows >= height) return ok = false;
    filtered[0] = FILTER_UP;
    for (size_t x = 0; x < size_t(width); ++x) {
        const uint32_t p = rgba[x];
        for (size_t c = 0; c < 4; ++c) {
            const auto byte = static_cast<unsigned char>(p >> (24 - 8 * c));
            filtered[1 + x * 4 + c] = static_cast<unsigned char>(byte - previous[x * 4 + c]);
            previous[x * 4 + c] = byte;
        }
    }
    ++rows;
    stream->next_in = filtered.data();
    stream->avail_in = uInt(filtered.size());
    return Deflate(Z_NO_FLUSH);
}

bool PngWriter::Finish() {
    if (!ok || rows != height) return ok = false;
    stream->next_in = nullptr;
    stream->avail_in = 0;
    return Deflate(Z_FINISH) && Chunk("IEND", {});
}

// Runs deflate over what is waiting; each time the output piece fills up it
// goes out as one IDAT chunk, and at the end whatever is left does.
bool PngWriter::Deflate(int flush) {
    for (;;) {
        const int result = deflate(stream.get(), flush);
        if (result == Z_STREAM_ERROR) return ok = false;
        const bool done = flush == Z_FINISH ? result == Z_STREAM_END : stream->avail_in == 0;
        if (stream->avail_out == 0 || (done && flush == Z_FINISH)) {
            const size_t made = compressed.size() - stream->avail_out;
            if (!Chunk("IDAT", {reinterpret_cast<const char*>(compressed.data()), made})) return false;
            stream->next_out = compressed.data();
            stream->avail_out = uInt(compressed.size());
        }
        if (done) return true;
    }
}

bool PngWriter::Chunk(std::string_view type, std::string_view body) {
    std::string head;
    Put32(head, uint32_t(body.size()));
    head += type;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), uInt(type.size()));
    // (crc32 of a null pointer gives the start value, not the running one.)
    if (!body.empty()) crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    std::string tail;
    Put32(tail, uint32_t(crc));
    ok = ok && sink(head) && (body.empty() || sink(body)) && sink(tail);
    return ok;
}
