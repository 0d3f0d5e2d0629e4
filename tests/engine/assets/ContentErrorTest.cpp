/*
 * Pins down the text of content faults. A fault reads source:line:column: message on one line,
 * whether its place comes from a parsed TOML node or from explicit numbers, and a file that cannot
 * be read comes back as a ContentError inside a variant.
 */
#include "engine/assets/ContentError.h"

#include <string_view>
#include <gtest/gtest.h>

TEST(ContentErrorTest, PointsAtTheNodeOnOneLine) {
    toml::table table =
        toml::parse(std::string_view("name = 1\nlist = [true, \"x\"]\n"), std::string_view("scene.toml"));
    const toml::node& second = *table["list"].as_array()->get(1);
    EXPECT_EQ(ContentErrorAt(second, "bad\nentry").message, "scene.toml:2:15: bad entry");
    EXPECT_EQ(ContentErrorAt("f.toml", 3, 4, "why").message, "f.toml:3:4: why");
    EXPECT_EQ(TomlTypeName(table["name"].type()), "integer");
}

TEST(ContentErrorTest, ParseFailureIsAValue) {
    auto missing = ParseContentFile("/nonexistent/dir/x.toml");
    ASSERT_TRUE(std::holds_alternative<ContentError>(missing));
    EXPECT_EQ(std::get<ContentError>(missing).message, "/nonexistent/dir/x.toml: cannot be read");
}

// A check's report: one line per fault, its repeats counted on the first.
TEST(ContentErrorTest, RepeatedFaultsAreFoldedOntoTheirFirstPlace) {
    const std::vector<std::string> errors = {
        "a.toml:1:2: no sprite \"x\"", "b.toml:3:4: unknown field 'y'", "c.toml:5:6: no sprite \"x\"",
        "d.toml: missing file",          "a.toml:9:9: no sprite \"x\"",
    };
    // Faults count as repeats when their text after the position matches, whatever the file.
    EXPECT_EQ(FoldRepeatedErrors(errors), (std::vector<std::string>{"a.toml:1:2: no sprite \"x\" (3 times)",
                                                                    "b.toml:3:4: unknown field 'y'",
                                                                    "d.toml: missing file"}));
    EXPECT_TRUE(FoldRepeatedErrors({}).empty());
}
