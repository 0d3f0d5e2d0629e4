// Every folder under fixtures/broken_content is an overlay with one fault and
// the first line start-up must print for it (expected.txt: the path inside
// the folder, "{content}" for the built-in content folder).
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "engine/base/PrintableLine.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {
const fs::path CASES = JURY_FIXTURES_DIR "/broken_content";

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(CASES))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    // The iteration order of a directory is unspecified, so sorting keeps the order of the cases
    // the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Takes only the first line of expected.txt. A relative path lands below the case's folder. If the
// line starts with "{content}" and the built-in folder is an absolute path, the / operator drops
// the case's folder and keeps that path alone.
std::string ExpectedLine(const fs::path& folder) {
    std::ifstream in(folder / "expected.txt");
    std::string line;
    std::getline(in, line);
    const std::string content = "{content}";
    if (auto at = line.find(content); at != std::string::npos) line.replace(at, content.size(), JURY_CONTENT_DIR);
    return (folder / line).string();
}

bool HasControlCharacter(std::string_view line) {
    // Without the cast, bytes from 0x80 up, as in UTF-8 text, are negative where char is signed
    // and would count as control characters.
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
}  // namespace

class BrokenContentTest : public TestGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenContentTest, IsRefusedAtStartWithItsPlaceAndReason) {
    const fs::path folder = CASES / GetParam();
    auto roots = Content::DefaultRoots();
    roots.push_back(folder.string());
    std::vector<std::string> errors;
    ASSERT_FALSE(Engine::LoadContent(roots, errors));
    ASSERT_FALSE(errors.empty());
    const std::string first = PrintableErrorLine(errors.front());
    EXPECT_EQ(first, ExpectedLine(folder));
    EXPECT_FALSE(HasControlCharacter(first));
    EXPECT_LE(first.size(), MAX_LINE * 4) << "at most MAX_LINE characters of up to four bytes";
}

// Folder names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) { return info.param; });
