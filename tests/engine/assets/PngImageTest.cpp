#include "engine/assets/PngImage.h"
#include "engine/assets/PngWriter.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <string>

namespace {
// A 3 x 2 picture with four distinct colours and one transparent pixel.
const std::vector<uint32_t> PIXELS = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF00, 0x12345678, 0xFF0000FF};

std::string EncodedPicture() {
    std::vector<unsigned char> bytes;
    for (uint32_t p : PIXELS)
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(p >> shift));
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
        },
        &out, 3, 2, 4, bytes.data(), 3 * 4);
    return out;
}

// The picture with its IHDR width replaced and the chunk's CRC made right again.
std::string WithWidth(std::string png, uint32_t width) {
    for (int i = 0; i < 4; ++i) png[size_t(16 + i)] = char(width >> (24 - 8 * i));
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= uint8_t(png[i]);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) png[size_t(29 + i)] = char(crc >> (24 - 8 * i));
    return png;
}
}  // namespace

TEST(PngImageTest, DecodesToRgbaRows) {
    PixelImage image;
    std::string error;
    ASSERT_TRUE(DecodePng(EncodedPicture(), image, error)) << error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, PIXELS);
}

TEST(PngImageTest, BrokenFilesSayWhereTheyAreBroken) {
    const std::string good = EncodedPicture();  // signature, then IHDR at byte 8
    std::string badCrc = good;
    badCrc[16] ^= 1;  // the width, covered by the IHDR's CRC at byte 29
    std::string badType = good;
    badType[12] = '1';
    struct Case {
        std::string bytes, error;
    };
    const Case cases[] = {
        {"GIF89a", "byte 0: not a PNG file (no PNG signature)"},
        {good.substr(0, 8), "byte 8: the file ends before its IEND chunk"},
        {good.substr(0, 20), "byte 8: chunk 'IHDR' runs past the end of the file"},
        {good.substr(0, good.size() - 12),
         "byte " + std::to_string(good.size() - 12) + ": the file ends before its IEND chunk"},
        {badCrc, "byte 29: chunk 'IHDR' fails its CRC check"},
        {badType, "byte 12: not a chunk type (expected four letters)"},
        {WithWidth(good, 0), "byte 16: the image has no pixels (width or height 0)"},
        {WithWidth(good, 70000), "byte 16: the image is larger than 16384 pixels a side"},
        {WithWidth(good, 4), "byte 33: the image data cannot be decoded (not enough pixels)"},
    };
    for (const Case& c : cases) {
        PixelImage image;
        std::string error;
        EXPECT_FALSE(DecodePng(c.bytes, image, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(PngImageTest, EncodedPicturesDecodeToTheSamePixels) {
    // One pixel; and noise too large for one output piece, so several IDAT chunks follow.
    PixelImage one{1, 1, {0x12345678}};
    PixelImage noise{300, 200, {}};
    uint32_t state = 1;
    for (int i = 0; i < noise.width * noise.height; ++i) noise.rgba.push_back(state = state * 1664525u + 1013904223u);
    for (const PixelImage* image : {&one, &noise}) {
        PixelImage decoded;
        std::string error;
        ASSERT_TRUE(DecodePng(EncodePng(*image), decoded, error)) << error;
        EXPECT_EQ(decoded.width, image->width);
        EXPECT_EQ(decoded.height, image->height);
        EXPECT_EQ(decoded.rgba, image->rgba);
    }
}

TEST(PngImageTest, WriterStopsAtAFailedWriteAndAtMissingRows) {
    const uint32_t row[2] = {0xFF0000FF, 0x00FF00FF};
    // The signature and the header's three pieces go out at once; the fifth write is the data's.
    size_t writes = 0;
    PngWriter full(2, 2, [&writes](std::string_view) { return ++writes < 5; });
    EXPECT_TRUE(full.AddRow(row));
    EXPECT_TRUE(full.AddRow(row));
    EXPECT_FALSE(full.Finish());
    EXPECT_EQ(writes, 5u);  // nothing more is sent after the refused write
    PngWriter shortOfRows(2, 2, [](std::string_view) { return true; });
    EXPECT_TRUE(shortOfRows.AddRow(row));
    EXPECT_FALSE(shortOfRows.Finish());
}
