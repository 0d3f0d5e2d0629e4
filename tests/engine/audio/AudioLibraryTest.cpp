/*
 * Checks how the audio library fills itself from mounted content. The tests write small files into
 * a temporary tree, mount it as the only root, load, then look clips up by folder and by name.
 * Mount and library outlive a test, so TearDown empties the library and mounts the default roots
 * again before deleting the tree.
 */
#include "engine/audio/AudioLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWav.h"
#include "engine/assets/Content.h"

namespace {

class AudioLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that share a machine out of one another's tree.
        root = std::filesystem::temp_directory_path() / ("audio_library_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Audio/SFX");
        std::filesystem::create_directories(root / "Audio/Loops");
    }
    void TearDown() override {
        AudioLibrary::Clear();
        Content::Mount(Content::DefaultRoots());
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    // Four mono 16-bit frames, half a millisecond at 8000 Hz: enough for a clip that loads.
    std::string Tone() { return testwav::Wav(1, 1, 8000, 16, testwav::Samples({1, 2, 3, 4}, 2)); }

    std::filesystem::path root;
};

}  // namespace

TEST_F(AudioLibraryTest, LoadsEachFolderSortedAndFindsByExactName) {
    Write("Audio/SFX/whoosh.wav", Tone());
    Write("Audio/SFX/Gavel.wav", Tone());
    Write("Audio/SFX/gavel_hit.wav", Tone());
    Write("Audio/SFX/notes.txt", "not a clip");
    Write("Audio/Loops/court.wav", Tone());
    Content::Mount({root.string()});
    std::vector<std::string> errors;
    AudioLibrary::LoadAll(errors);
    ASSERT_TRUE(errors.empty()) << errors.front();

    std::vector<std::string> names;
    for (const ClipRef& clip : AudioLibrary::Folder("Audio/SFX")) names.push_back(clip->Name());
    // notes.txt is missing from the list and caused no error above, so files of other kinds are
    // passed over.
    EXPECT_EQ(names, (std::vector<std::string>{"Gavel", "gavel_hit", "whoosh"}));
    ASSERT_EQ(AudioLibrary::Folder("Audio/Loops").size(), 1u);
    EXPECT_EQ(AudioLibrary::Find("court"), AudioLibrary::Folder("Audio/Loops")[0]);
    EXPECT_FALSE(AudioLibrary::Find("gavel")) << "exact names here; the controller ignores case itself";
    EXPECT_TRUE(AudioLibrary::Folder("Audio/Other").empty());
}

TEST_F(AudioLibraryTest, ABrokenWavIsAnErrorNamingTheFile) {
    Write("Audio/SFX/good.wav", Tone());
    // Twelve bytes that satisfy the RIFF and WAVE check and then stop, hence the error at byte 12.
    Write("Audio/SFX/broken.wav", "RIFF....WAVE");
    Content::Mount({root.string()});
    std::vector<std::string> errors;
    AudioLibrary::LoadAll(errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (root / "Audio/SFX/broken.wav").string() + ": byte 12: no format chunk");
    // The bad file costs only its own clip; its neighbour still loads.
    EXPECT_EQ(AudioLibrary::Folder("Audio/SFX").size(), 1u);
}
