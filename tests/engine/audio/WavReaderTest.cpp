/*
 * Feeds the WAV reader files built in memory and checks the decoded clip or the exact error text.
 * One table covers the sample formats it accepts, another the files it refuses, and a single case
 * pins down the length in seconds.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <string>

#include "TestWav.h"

using testwav::Samples;
using testwav::Wav;

TEST(WavReaderTest, DecodesEverySupportedSampleFormat) {
    struct Case {
        const char* name;
        uint16_t format, channels, bits;
        std::string data;
        std::vector<float> expected;
    };
    // Integer samples are scaled by half their range: 0x4000 / 0x8000 = 0.5. 8-bit samples are
    // unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. The last float is a NaN, which
    // must come out as 0.
    const Case cases[] = {
        {"pcm8", 1, 1, 8, Samples({0, 128, 192}, 1), {-1.0f, 0.0f, 0.5f}},
        {"pcm16", 1, 1, 16, Samples({0x8000, 0, 0x4000}, 2), {-1.0f, 0.0f, 0.5f}},
        {"pcm24 stereo", 1, 2, 24, Samples({0x800000, 0x400000}, 3), {-1.0f, 0.5f}},
        {"pcm32", 1, 1, 32, Samples({0x80000000u, 0x40000000u}, 4), {-1.0f, 0.5f}},
        {"float", 3, 1, 32, Samples({0x3f000000u, 0xbf800000u, 0x7fc00000u}, 4), {0.5f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto clip = WavReader::Parse(Wav(c.format, c.channels, 22050, c.bits, c.data), c.name, error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleRate(), 22050);
        // A frame holds one sample per channel, so the two stereo values make one frame.
        ASSERT_EQ(clip->Frames() * c.channels, static_cast<long long>(c.expected.size())) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(clip->Data()[i], c.expected[i]) << c.name << " #" << i;
    }
}

TEST(WavReaderTest, LengthIsFramesOverRate) {
    std::string error;
    // A stereo 16-bit frame takes 4 bytes, so this is 8000 frames of silence, one second at 8000
    // Hz.
    const auto clip = WavReader::Parse(Wav(1, 2, 8000, 16, std::string(8000 * 4, '\0')), "x", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
}

TEST(WavReaderTest, BadFilesSayWhatIsWrong) {
    const std::string good = Wav(1, 1, 44100, 16, Samples({1, 2}, 2));
    std::string truncated = good;
    // The header still promises 4 bytes of data but 2 remain.
    truncated.resize(truncated.size() - 2);
    struct Case {
        std::string bytes;
        std::string error;
    };
    // Offsets name the start of the chunk at fault, not the field: 12 for the format, 36 for the
    // data.
    const Case cases[] = {
        {"hello", "byte 0: not a RIFF WAVE file"},
        {truncated, "byte 36: chunk 'data' runs past the end of the file"},
        {Wav(2, 1, 44100, 4, "xx"), "byte 12: only PCM and 32-bit float WAV files are supported"},
        {Wav(1, 6, 44100, 16, Samples({1, 2, 3, 4, 5, 6}, 2)), "byte 12: only mono and stereo WAV files are supported"},
        {Wav(1, 1, 44100, 12, "xx"), "byte 12: PCM WAV files must have 8, 16, 24 or 32-bit samples"},
        {Wav(1, 1, 100, 16, "xx"), "byte 12: sample rate outside 8000 to 192000 Hz"},
        {Wav(1, 1, 44100, 16, ""), "byte 36: the data chunk holds no samples"},
        {good.substr(0, 12), "byte 12: no format chunk"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavReader::Parse(c.bytes, "x", error));
        EXPECT_EQ(error, c.error);
    }
}
