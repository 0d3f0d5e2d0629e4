// The settings file: what it accepts, where it lives, and that a bad one is
// moved aside, never overwritten or lost.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include "engine/storage/Settings.h"

namespace fs = std::filesystem;

namespace {
// Settings keeps its state for the whole process, so each test resets it before and after. The
// process id in the folder's name keeps test runs going on at the same time apart.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("jurybox_settings_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "settings.toml").string();
        Settings::Reset();
    }
    void TearDown() override {
        Settings::Reset();
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test loads it.
    void Write(const std::string& text) { std::ofstream(file) << text; }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string file;
};

TEST_F(SettingsTest, ParseAcceptsWhatTheGameWritesAndRefusesTheRest) {
    // An unknown key is accepted, so a file with a later setting in it still loads. A known key
    // with a wrong type or a value out of range refuses the file: a volume of 11, -1 or 2.5 fails,
    // where 0 and 3 pass.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"", true},
        {"music_volume = 3\neffects_volume = 0\nfullscreen = true\nwindow_width = 1600\nwindow_height = 900\n", true},
        {"some_later_key = 1\n", true},
        {"music_volume = 11\n", false},
        {"music_volume = -1\n", false},
        {"effects_volume = 2.5\n", false},
        {"fullscreen = \"yes\"\n", false},
        {"window_width = 10\n", false},
        {"language = \"en\"\n", true},
        {"language = \"fr\"\n", false},
        {"language = 1\n", false},
        {"fast_pace = true\n", true},
        {"fast_pace = 1\n", false},
        {"music_volume = \n", false},
        {"[[[", false},
    };
    for (const auto& c : cases) {
        PlayerSettings out;
        std::string error;
        EXPECT_EQ(Settings::Parse(c.text, "s.toml", out, error), c.ok) << c.text;
        // The message must be there exactly when the text is refused; an accepted text leaves it
        // empty.
        EXPECT_EQ(error.empty(), c.ok) << c.text;
    }
    PlayerSettings written;
    written.musicVolume = 4;
    written.fullscreen = true;
    written.windowWidth = 1600;
    written.windowHeight = 900;
    written.language = "en";
    written.fastPace = true;
    PlayerSettings read;
    std::string error;
    // Format and Parse have to agree on key names and value forms, or the settings would not
    // survive a restart.
    ASSERT_TRUE(Settings::Parse(Settings::Format(written), "s.toml", read, error)) << error;
    EXPECT_EQ(read, written);
}

TEST_F(SettingsTest, ChangesAreSavedOnceTheySettleAndReadBack) {
    Settings::Load(file);  // missing: the defaults
    EXPECT_EQ(Settings::Current(), PlayerSettings{});
    Settings::SetMusicVolume(2);
    Settings::SetWindowSize(1500, 800);
    // One call short of the settling time nothing may be on disk yet; the next EndFrame writes the
    // file, with both changes in it.
    for (int i = 0; i < Settings::SETTLE_FRAMES - 1; ++i) Settings::EndFrame();
    EXPECT_FALSE(fs::exists(file));
    Settings::EndFrame();
    ASSERT_TRUE(fs::exists(file));
    // Forgets the values in memory, so what is checked below can only have come from the file.
    Settings::Reset();
    Settings::Load(file);
    EXPECT_EQ(Settings::Current().musicVolume, 2);
    EXPECT_EQ(Settings::Current().windowWidth, 1500);
}

TEST_F(SettingsTest, ABadFileIsMovedAsideAndTheDefaultsUsed) {
    // Well-formed TOML with the wrong type, so the refusal comes from checking the value and not
    // from the syntax.
    Write("music_volume = \"loud\"\n");
    testing::internal::CaptureStderr();
    Settings::Load(file);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("settings.toml"), std::string::npos);
    EXPECT_EQ(Settings::Current(), PlayerSettings{});
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Read(file + ".bad"), "music_volume = \"loud\"\n");
    // Saving after the failed load must create a new settings.toml and leave the .bad copy as it
    // was.
    Settings::SetEffectsVolume(7);
    EXPECT_TRUE(Settings::Save());
    EXPECT_EQ(Read(file + ".bad"), "music_volume = \"loud\"\n");
    EXPECT_NE(Read(file).find("effects_volume = 7"), std::string::npos);
}

TEST_F(SettingsTest, TheFileLivesUnderTheConfigHome) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied into strings at once, because the setenv calls below may invalidate what getenv
    // returned. The raw pointers are later only tested for null.
    const std::string keepXdg = savedXdg ? savedXdg : "", keepHome = savedHome ? savedHome : "";
    setenv("XDG_CONFIG_HOME", "/x/config", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(Settings::DefaultPath(), "/x/config/jurybox/settings.toml");
    // A relative XDG_CONFIG_HOME counts as not set, so the path falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
    EXPECT_EQ(Settings::DefaultPath(), "/home/p/.config/jurybox/settings.toml");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Settings::DefaultPath(), "/home/p/.config/jurybox/settings.toml");
    // With neither variable there is nowhere to put the file, and the result is no path rather
    // than a relative one.
    unsetenv("HOME");
    EXPECT_EQ(Settings::DefaultPath(), std::nullopt);
    // Both variables are unset by now, so one that was missing at the start needs no restoring.
    if (savedXdg) setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
    if (savedHome) setenv("HOME", keepHome.c_str(), 1);
}
TEST_F(SettingsTest, AFileThatIsNoRegularFileIsRefusedInOneLineAndKeptAside) {
    // None of these may hang the start-up or be read until memory runs out.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // Opening a pipe with no writer for reading would normally block, and /dev/zero never ends.
    // The large file is 1 << 20 = 1048576 '#' characters, which is a valid TOML comment, so its
    // size is the only ground for refusing it.
    const Case cases[] = {
        {"a pipe", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }},
        {"far too large", [](const std::string& f) { std::ofstream(f) << std::string(1 << 20, '#'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind. remove_all takes files and folders alike, and
        // removes a link without touching its target.
        fs::remove_all(file);
        fs::remove_all(file + ".bad");
        c.make(file);
        testing::internal::CaptureStderr();
        Settings::Load(file);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("settings.toml"), std::string::npos) << err;
        EXPECT_EQ(Settings::Current(), PlayerSettings{});
        // symlink_status looks at the link itself, so for /dev/zero this checks that the link was
        // moved, not that its target exists.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".bad"))) << "kept aside";
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        Settings::Reset();
    }
}
}  // namespace
