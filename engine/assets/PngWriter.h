#pragma once
// Writes a PNG file of RGBA rows one row at a time, as the rows come, so a
// large picture is never held whole a second time (a 3840 x 2160 frame is
// 33 MB). Every row is stored with the "up" filter, which turns the repeated
// rows of enlarged pixel art into runs of zeros that deflate squeezes well.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct z_stream_s;

class PngWriter {
public:
    // Bytes go to `sink` as they are made; it returns false when they could
    // not be written (a full disk), and nothing more is sent after that.
    using Sink = std::function<bool(std::string_view bytes)>;
    PngWriter(int width, int height, Sink sink);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The next row, top row first: `width` pixels 0xRRGGBBAA.
    bool AddRow(const uint32_t* rgba);
    // After the last row: the end of the data and of the file. False when a
    // write failed or fewer rows than `height` were given.
    bool Finish();

private:
    bool Deflate(int flush);
    bool Chunk(std::string_view type, std::string_view body);

    int width, height, rows = 0;
    Sink sink;
    bool ok = true;
    std::unique_ptr<z_stream_s> stream;
    std::vector<unsigned char> previous, filtered, compressed;
};
