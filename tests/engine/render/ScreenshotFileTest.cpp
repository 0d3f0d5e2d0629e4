// A screenshot that fails to be written leaves no cut PNG under its name:
// the previous file, if any, stays whole.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "engine/render/VideoModule.h"
#include "engine/storage/FileStore.h"

namespace fs = std::filesystem;

// An ASSERT is not needed inside the loop, so a step that fails its checks still lets the later
// steps run.
TEST(ScreenshotFileTest, AFailedWriteAtAnyStepLeavesTheOldFileWhole) {
    const fs::path dir = fs::temp_directory_path() / ("jury_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    PixelImage image;
    image.width = 64;
    image.height = 40;
    // One 32-bit value holds a whole pixel, so the buffer has 64 * 40 = 2560 elements, not four
    // times as many.
    image.rgba.assign(size_t(image.width * image.height), 0xff0000ffu);
    for (auto step : {FileStore::WriteStep::Create, FileStore::WriteStep::Write, FileStore::WriteStep::Sync,
                      FileStore::WriteStep::Close, FileStore::WriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        // Truncating and rewriting the file gives each step the same known content, whatever the
        // step before did.
        std::ofstream(file, std::ios::trunc) << "old picture";
        std::string error;
        {
            // The forced failure lasts only for this block; the save after the loop relies on it
            // being gone.
            FileStore::FailWritesAt failing(step);
            EXPECT_FALSE(VideoModule::SavePng(image, file, &error));
        }
        EXPECT_FALSE(error.empty());
        std::stringstream kept;
        kept << std::ifstream(file).rdbuf();
        EXPECT_EQ(kept.str(), "old picture");
        size_t files = 0;
        // Adding the bool counts 1 for each regular file, so a total of 1 means shot.png is alone.
        for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
        EXPECT_EQ(files, 1u) << "no temporary file left behind";
    }
    std::string error;
    EXPECT_TRUE(VideoModule::SavePng(image, file, &error)) << error;
    EXPECT_GT(fs::file_size(file), 8u);
    fs::remove_all(dir);
}
