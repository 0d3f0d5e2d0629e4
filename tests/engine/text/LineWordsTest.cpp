/*
 * Mounts a content root, loads the word list from it and checks the errors reported and the words
 * LineBreaker then treats as whole, all through state that outlives a single test.
 */
#include "engine/text/LineWords.h"
#include <gtest/gtest.h>
#include "engine/assets/Content.h"
#include "engine/text/LineBreaker.h"

namespace {
const std::string BAD = std::string(JURY_FIXTURES_DIR) + "/text_bad";

class LineWordsTest : public ::testing::Test {
protected:
    // Puts the default roots and their words back, since a test may leave the bad fixture mounted.
    void TearDown() override {
        Content::Mount(Content::DefaultRoots());
        std::vector<std::string> errors;
        LineWords::LoadAll(errors);
    }
};
}  // namespace

TEST_F(LineWordsTest, BadEntriesAreContentErrorsAndTheGoodWordsStillLoad) {
    Content::Mount({BAD});
    std::vector<std::string> errors;
    LineWords::LoadAll(errors);
    const std::string file = "words.toml:";
    const char* expected[] = {"2:1: unknown key 'extra'", "1:17: a word is", "1:22: a word is", "1:25: a word is"};
    ASSERT_EQ(errors.size(), std::size(expected));
    for (size_t k = 0; k < errors.size(); ++k)
        EXPECT_NE(errors[k].find(file + expected[k]), std::string::npos) << errors[k];
    // Index 2 lies between 陪 and 审, inside the listed word 陪审员.
    EXPECT_TRUE(LineBreaker::SplitsWord(U"好陪审员", 2));
}

TEST_F(LineWordsTest, TheBuiltInListLoadsCleanly) {
    Content::Mount(Content::DefaultRoots());
    std::vector<std::string> errors;
    LineWords::LoadAll(errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(LineBreaker::SplitsWord(U"嘴角", 1));
    EXPECT_FALSE(LineBreaker::SplitsWord(U"嘴角", 0));
    EXPECT_FALSE(LineBreaker::SplitsWord(U"嘴角", 2));
}
