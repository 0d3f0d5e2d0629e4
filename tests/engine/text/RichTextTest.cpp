/*
 * Checks how marked-up text becomes styled characters and how damaged UTF-8 is decoded. The markup
 * cases run through both Parse and StripTags, which must agree on the visible text. Further checks
 * follow colour and size through nested tags, then try byte sequences that are not valid UTF-8.
 */
#include "engine/text/RichText.h"
#include <gtest/gtest.h>
#include "engine/base/Utf8.h"

namespace {
constexpr Color BASE{0.1f, 0.2f, 0.3f, 1};
constexpr float BASE_SIZE = 26;

// Turns the code points back into UTF-8 so that Parse can be compared with plain strings.
std::string Visible(const std::vector<StyledChar>& chars) {
    std::string out;
    for (const StyledChar& c : chars) Utf8::Append(out, c.code);
    return out;
}
}  // namespace

TEST(RichTextTest, MarkupIsRemovedAndAnythingElseShownAsItIs) {
    struct Case {
        const char* text;
        const char* visible;
    };
    // Only a complete, valid tag vanishes. In "a<<color=#FFFFFF>b" the first "<" stays and the
    // second opens a tag, giving "a<b".
    const Case cases[] = {
        {"plain", "plain"},
        {"a<color=#FF0000>b</color>c", "abc"},
        {"<color=#00FF0080>半透明</color>", "半透明"},
        {"<size=52>大</size>小", "大小"},
        {"<color=#FF0000><size=40>x</size></color>", "x"},
        {"</color>stray close", "stray close"},
        {"<color=red>named</color>", "<color=red>named"},
        {"<color=#12345>short</color>", "<color=#12345>short"},
        {"<size=abc>x</size>", "<size=abc>x"},
        {"<size=0>x", "<size=0>x"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"a<<color=#FFFFFF>b", "a<b"},
        {"unclosed <color=#FFFFFF", "unclosed <color=#FFFFFF"},
        {"line\r\nnext", "line\nnext"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Visible(RichText::Parse(c.text, BASE, BASE_SIZE)), c.visible) << c.text;
        EXPECT_EQ(RichText::StripTags(c.text), c.visible) << c.text;
    }
}

TEST(RichTextTest, TagsSetColourAndSizeAndNest) {
    auto chars =
        RichText::Parse("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e<size=52>f</size>", BASE, BASE_SIZE);
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_EQ(chars[0].color, BASE);
    EXPECT_FALSE(chars[0].colored);
    EXPECT_EQ(chars[1].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(chars[1].colored);
    EXPECT_EQ(chars[2].color, Color::FromRGBA(0x00FF0080));
    // Closing the inner colour returns to the enclosing red, not to the base.
    EXPECT_EQ(chars[3].color, Color(1, 0, 0, 1));
    EXPECT_EQ(chars[4].color, BASE);
    EXPECT_EQ(chars[4].size, BASE_SIZE);
    EXPECT_EQ(chars[5].size, 52);
}

TEST(RichTextTest, MalformedUtf8BecomesReplacementCharacters) {
    // The literal is split because "b" is a hex digit and would otherwise join the \xFF escape.
    EXPECT_EQ(Utf8::Decode("a\xFF"
                           "b"),
              U"a\uFFFDb");
    EXPECT_EQ(Utf8::Decode("\xE4\xB8"), U"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(Utf8::Decode("\xC0\x80"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(Utf8::Decode("中"), U"中");
    EXPECT_EQ(Utf8::Encode(U'中'), "中");
}
