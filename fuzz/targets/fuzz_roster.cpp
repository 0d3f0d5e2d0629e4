// The juror roster: any text as a juror type's file, or as the pools file,
// gives a roster or one error line with its place, never a crash. The first
// byte chooses which file the rest is; the other file is a good one.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "game/jury/JurorRoster.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view GOOD_TYPE = "id = \"a\"\nnameText = \"甲\"\ndetailText = \"x\"\ndisposition = \"Guilty\"\n";
constexpr std::string_view GOOD_POOLS =
    "tutorial = \"a\"\nforced = \"a\"\ncommon = [\"a\", \"a\", \"a\"]\npostTutorial = []\nrare = [\"a\", \"a\", "
    "\"a\"]\n";

void Write(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const fs::path folder = fs::temp_directory_path() / ("fuzz_roster_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool asPools = data[0] & 1;
    Write(folder / "a.toml", asPools ? GOOD_TYPE : text);
    Write(folder / JurorRoster::POOLS_FILE, asPools ? text : GOOD_POOLS);
    JurorRoster::Load(folder);
    return 0;
}
