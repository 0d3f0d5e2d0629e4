// The player's files survive a write that fails at any step, and reading
// refuses what is not a plain file of a sane size instead of hanging on it.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/storage/FileStore.h"
#include "engine/storage/UserFolders.h"

namespace fs = std::filesystem;
using FileStore::ReadResult;
using FileStore::WriteStep;

namespace {
// Gives each test an empty folder of its own and the path of a file in it that does not exist yet.
class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("jurybox_store_" + std::to_string(::getpid()));
        // A run that was cut short may have left a folder under the same process id, and its files
        // would upset the entry counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "run.toml").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads without FileStore, so a fault there cannot hide itself. A file that cannot be opened
    // reads as an empty string, which is why existence is checked separately.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts entries of every kind and name directly in the folder, so a temporary file shows up
    // whatever it is called.
    int EntriesInFolder() const { return int(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
    fs::path dir;
    std::string file;
};

TEST_F(FileStoreTest, AWriteFailingAtAnyStepLeavesThePreviousFileWholeAndNoLeftovers) {
    // The new text differs from the old in length and content, so even a partly written file could
    // not pass for the old one.
    const std::string old = "round = 2\n", fresh = std::string(100000, 'x');
    for (WriteStep step : {WriteStep::Create, WriteStep::Write, WriteStep::Sync, WriteStep::Close, WriteStep::Rename}) {
        // With no earlier file, a failed write must not create one either.
        for (bool hadFile : {true, false}) {
            fs::remove(file);
            if (hadFile) std::ofstream(file) << old;
            std::string error;
            {
                FileStore::FailWritesAt failing(step);
                EXPECT_FALSE(FileStore::WriteWhole(file, fresh, error)) << int(step);
            }
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the reason after the prefix is left open.
            EXPECT_EQ(error.rfind(file + ": cannot be written: ", 0), 0u) << error;
            EXPECT_EQ(fs::exists(file), hadFile) << int(step);
            if (hadFile) {
                EXPECT_EQ(Read(file), old) << int(step);
            }
            EXPECT_EQ(EntriesInFolder(), hadFile ? 1 : 0) << "a temporary file was left behind at step " << int(step);
        }
    }
    // The failing object is out of scope by now, so the very same write has to succeed.
    std::string error;
    ASSERT_TRUE(FileStore::WriteWhole(file, fresh, error)) << error;
    EXPECT_EQ(Read(file), fresh);
    EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(FileStoreTest, WritesReplaceTheFileAndFollowThePlayersUmask) {
    std::string error;
    // The empty text comes first: writing zero bytes is a success, not an error.
    for (const char* text : {"", "one", "two, longer than one"}) {
        ASSERT_TRUE(FileStore::WriteWhole(file, text, error)) << error;
        EXPECT_EQ(Read(file), text);
    }
    // The mask can be read only by setting it, so it is set to a passing value and put back at
    // once. With a mask of 022 the file must have mode 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FileStoreTest, WhereAWholeWriteCannotHappenItSaysWhy) {
    // The reason is compared as a prefix, so the empty one for the folder accepts any system
    // message after "cannot be written: ".
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(dir / "missing" / "x.png").string(), "No such file or directory"},
        {dir.string(), ""},  // a folder in the way
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        // The row is skipped where this device is absent or not writable, since the error would
        // then be a different one.
        if (c.path == "/dev/full" && ::access("/dev/full", W_OK) != 0) continue;
        std::string error;
        EXPECT_FALSE(FileStore::WriteWhole(c.path, "bytes", error)) << c.path;
        EXPECT_EQ(error.rfind(c.path + ": cannot be written: " + c.reason, 0), 0u) << error;
    }
    std::string error;
    // Renaming a temporary file over a device would replace the device node, so this target cannot
    // take the usual route.
    EXPECT_TRUE(FileStore::WriteWhole("/dev/null", "bytes", error)) << "a device is written through: " << error;
}

TEST_F(FileStoreTest, ReadingTakesOnlyRegularFilesWithinTheLimit) {
    std::ofstream(dir / "small") << "abc";
    // The limit used below is 64 bytes, so 65 is the smallest size refused and 64 the largest
    // taken.
    std::ofstream(dir / "big") << std::string(65, 'b');
    std::ofstream(dir / "exact") << std::string(64, 'e');
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a
    // careless read would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // This device never reaches an end of file. The link must be judged by its target, just as
    // "link" below is read through to "small".
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(dir / "small", dir / "link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_directories(dir / "folder");
    // The last field is the whole text for a file that is read and the reason for a refused one;
    // nullptr means only the length of 64 is checked.
    const struct {
        const char* name;
        ReadResult result;
        const char* textOrReason;
    } cases[] = {
        {"small", ReadResult::Read, "abc"},
        {"link", ReadResult::Read, "abc"},
        {"exact", ReadResult::Read, nullptr},
        {"absent", ReadResult::Missing, ""},
        {"dangling", ReadResult::Missing, ""},
        {"big", ReadResult::Refused, "larger than 64 bytes"},
        {"fifo", ReadResult::Refused, "not a regular file"},
        {"zero", ReadResult::Refused, "not a regular file"},
        {"folder", ReadResult::Refused, "not a regular file"},
    };
    for (const auto& c : cases) {
        const std::string path = (dir / c.name).string();
        // The old content shows that the call clears the text itself when the file is missing or
        // refused.
        std::string text = "stale", error;
        EXPECT_EQ(FileStore::ReadBounded(path, 64, text, error), c.result) << c.name;
        if (c.result == ReadResult::Refused) {
            EXPECT_EQ(error, path + ": " + c.textOrReason);
            EXPECT_TRUE(text.empty());
        } else if (c.textOrReason) {
            EXPECT_EQ(text, c.textOrReason) << c.name;
        } else {
            EXPECT_EQ(text.size(), 64u);
        }
    }
}

TEST_F(FileStoreTest, ARefusedFileIsKeptAsideOnceAndRemovingAMissingFileIsNoError) {
    std::string aside, error;
    // The second pass finds a .bad file already there and must replace it, so only the newest
    // refused file is kept.
    for (const char* text : {"first", "second"}) {
        std::ofstream(file) << text;
        ASSERT_TRUE(FileStore::SetAside(file, aside, error)) << error;
        EXPECT_EQ(aside, file + ".bad");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(Read(aside), text);
    }
    // The loop has moved the file away, so there is nothing left to set aside.
    EXPECT_FALSE(FileStore::SetAside(file, aside, error));
    EXPECT_NE(error.find("cannot be moved aside"), std::string::npos);
    EXPECT_TRUE(FileStore::Remove(aside, error));
    // The first call removed the file; the second finds none and still reports success.
    EXPECT_TRUE(FileStore::Remove(aside, error));
    EXPECT_FALSE(fs::exists(aside));
    // Neither "a" nor "b" exists, so the parent has to be made too.
    const std::string nested = (dir / "a" / "b").string();
    EXPECT_TRUE(FileStore::MakeFolders(nested, error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    std::ofstream(dir / "plain") << "x";
    EXPECT_FALSE(FileStore::MakeFolders((dir / "plain").string(), error));
}

TEST(UserFoldersTest, FollowTheBaseDirectoryRules) {
    // Copies the value, because a later setenv may overwrite what getenv points to, and keeps
    // unset apart from empty.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto home = keep("HOME"), config = keep("XDG_CONFIG_HOME"), data = keep("XDG_DATA_HOME");
    // An empty or relative XDG path is ignored in favour of HOME. With HOME unset or relative as
    // well, there is no folder, and the result is nullopt.
    const struct {
        const char *home, *config, *data;
        std::optional<std::string> configFolder, dataFolder;
    } cases[] = {
        {"/h", nullptr, nullptr, "/h/.config/jurybox", "/h/.local/share/jurybox"},
        {"/h", "/c", "/d", "/c/jurybox", "/d/jurybox"},
        {"/h", "relative", "", "/h/.config/jurybox", "/h/.local/share/jurybox"},
        {nullptr, nullptr, "/d", std::nullopt, "/d/jurybox"},
        {"relative", nullptr, nullptr, std::nullopt, std::nullopt},
    };
    const auto set = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    };
    // The variables change on each pass, so both functions must read them anew on every call. The
    // checks do not stop the test, so the player's own values are restored after the loop.
    for (const auto& c : cases) {
        set("HOME", c.home);
        set("XDG_CONFIG_HOME", c.config);
        set("XDG_DATA_HOME", c.data);
        EXPECT_EQ(UserFolders::Config(), c.configFolder);
        EXPECT_EQ(UserFolders::Data(), c.dataFolder);
    }
    set("HOME", home ? home->c_str() : nullptr);
    set("XDG_CONFIG_HOME", config ? config->c_str() : nullptr);
    set("XDG_DATA_HOME", data ? data->c_str() : nullptr);
}
}  // namespace
