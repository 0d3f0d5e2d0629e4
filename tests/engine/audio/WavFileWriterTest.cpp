// --audio-out's file appears under its name only when whole: while the run
// plays, and after a write that failed at any step, the name holds what it
// held before (nothing, or an older file) and no temporary file stays.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "engine/audio/WavFileWriter.h"
#include "engine/audio/WavReader.h"
#include "engine/storage/FileStore.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes unchanged.
std::string Read(const fs::path& file) {
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

size_t FilesIn(const fs::path& dir) {
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
    return files;
}

class WavFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The process id keeps runs side by side out of each other's directory. This member must stay
    // above `file`, which is built from it during construction.
    const fs::path dir = fs::temp_directory_path() / ("jury_wav_" + std::to_string(::getpid()));
    const std::string file = (dir / "mix.wav").string();
    const float samples[8] = {0.5f, -0.5f, 0.25f, -0.25f, 0, 0, 1, -1};
};
}  // namespace

TEST_F(WavFileWriterTest, TheFileAppearsWhenFinishedAndReadsBack) {
    WavFileWriter wav;
    std::string error;
    ASSERT_TRUE(wav.Open(file, 8000, 2, error)) << error;
    // The count is in frames, not samples: 4 frames of 2 channels use up all 8 floats.
    wav.Append(samples, 4);
    // RIFF pads a chunk of odd length, such as these 3 bytes, to an even one; the file must still
    // parse with it.
    wav.AddChunk("jmix", "abc", 3);
    EXPECT_FALSE(fs::exists(file)) << "not under its name before it is whole";
    ASSERT_TRUE(wav.Finish(error)) << error;
    const auto clip = WavReader::Parse(Read(file), "mix", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_DOUBLE_EQ(clip->Length(), 4.0 / 8000);
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_F(WavFileWriterTest, AFailedWriteAtAnyStepLeavesTheOldFileWhole) {
    for (auto step : {FileStore::WriteStep::Create, FileStore::WriteStep::Write, FileStore::WriteStep::Sync,
                      FileStore::WriteStep::Close, FileStore::WriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        std::ofstream(file, std::ios::trunc) << "old mix";
        std::string error;
        {
            // The inner scope ends the writer before the directory is checked, so whatever its
            // destructor cleans up counts too.
            FileStore::FailWritesAt failing(step);
            WavFileWriter wav;
            // A failure may already show in Open, in which case there is nothing to finish;
            // otherwise Finish has to report it. Either way `error` must be filled.
            if (wav.Open(file, 8000, 2, error)) {
                wav.Append(samples, 4);
                EXPECT_FALSE(wav.Finish(error));
            }
        }
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Read(file), "old mix");
        EXPECT_EQ(FilesIn(dir), 1u) << "no temporary file left behind";
    }
}

TEST_F(WavFileWriterTest, AFullDeviceIsReported) {
    // On Linux this device opens normally but fails each write for lack of space, so Open succeeds
    // and Finish is where the error must appear.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    WavFileWriter wav;
    std::string error;
    ASSERT_TRUE(wav.Open("/dev/full", 8000, 2, error)) << error;
    wav.Append(samples, 4);
    EXPECT_FALSE(wav.Finish(error));
    EXPECT_EQ(error, "No space left on device");
}
