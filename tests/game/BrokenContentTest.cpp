// Every folder under fixtures/broken_content is an overlay with one fault and
// the first line start-up must print for it (expected.txt: the path inside
// the folder, "{content}" for the built-in content folder).
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "engine/assets/ContentError.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {
const fs::path CASES = JURY_FIXTURES_DIR "/broken_content";

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(CASES))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ExpectedLine(const fs::path& folder) {
    std::ifstream in(folder / "expected.txt");
    std::string line;
    std::getline(in, line);
    const std::string content = "{content}";
    if (auto at = line.find(content); at != std::string::npos) line.replace(at, content.size(), JURY_CONTENT_DIR);
    return (folder / line).string();
}

bool HasControlCharacter(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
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

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) { return info.param; });

TEST(PrintableErrorLineTest, EscapesControlsAndCutsLongQuotesAndLines) {
    struct Case {
        std::string line, printed;
    };
    const std::string longLine(MAX_LINE + 10, 'a');
    const Case cases[] = {
        {"f:1:1: plain", "f:1:1: plain"},
        {"f:1:1: \"a\x1b[31m\tb\x7f\"", "f:1:1: \"a\\x1B[31m\\x09b\\x7F\""},
        {"f:1:1: \"\xC2\x85\" and \"\xFF\xC3\"", "f:1:1: \"\\xC2\\x85\" and \"\\xFF\\xC3\""},
        {"f:1:1: \"" + std::string(100, 'x') + "\" after", "f:1:1: \"" + std::string(MAX_QUOTE, 'x') + "…\" after"},
        {"f:1:1: \"" + std::string(100, 'x'), "f:1:1: \"" + std::string(MAX_QUOTE, 'x') + "…"},
        {"f:1:1: \"名字" + std::string(MAX_QUOTE, 'x') + "\"", "f:1:1: \"名字" + std::string(MAX_QUOTE - 2, 'x') + "…\""},
        {longLine, std::string(MAX_LINE, 'a') + "…"},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableErrorLine(c.line), c.printed) << c.line;
}
