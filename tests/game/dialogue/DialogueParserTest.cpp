/*
 * Pins down how bracketed codes such as [w:1] are found in dialogue text, read as values, turned
 * into markup or stripped. The parser functions are static and keep no state, so most tests are
 * tables of input and expected output, many of them malformed. Bad input gives an empty string,
 * zero or a fallback rather than an error. The same notion of a code, from a "[" to the first "]",
 * runs through the finding and stripping functions. The last test covers reading emotion names,
 * which are the values of [e:...] codes.
 */
#include "game/dialogue/DialogueParser.h"
#include <gtest/gtest.h>
#include "game/dialogue/Emotion.h"

// The result includes both brackets, and an empty string means there is no code here. An index
// past the end gives the same answer, so a caller can scan without its own bounds check.
TEST(DialogueParserTest, GetDialogueCodeFindsOnlyClosedCodesAtTheIndex) {
    struct Case {
        std::string message;
        size_t index;
        std::string expected;
    };
    const Case cases[] = {
        {"[w:1]Hi", 0, "[w:1]"},
        {"Hi[w:1]", 2, "[w:1]"},
        {"Hi[w:1]", 1, ""},       // not at a "["
        {"[w:1", 0, ""},          // unclosed: ordinary text
        {"[w:1]", 0, "[w:1]"},    // the "]" is the last character
        {"[a[b]c]", 0, "[a[b]"},  // ends at the first "]"
        {"", 0, ""},
        {"[w]", 9, ""},  // past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogueParser::GetDialogueCode(c.message, c.index), c.expected) << c.message << " @" << c.index;
}

// The reader matches on the initial alone, so "[size:3]" answers to "shake" and "[end]" to "e".
// Code that handles several codes with the same initial has to tell them apart by other means
// before trusting the value.
TEST(DialogueParserTest, ValueReadersCompareOnlyTheFirstLetter) {
    EXPECT_EQ(DialogueParser::GetStringValue("[e:Happy]", "e"), "Happy");
    EXPECT_EQ(DialogueParser::GetStringValue("[end]", "e"), "end");  // no ":": the whole body
    EXPECT_EQ(DialogueParser::GetStringValue("[size:3]", "shake"), "3");
    EXPECT_EQ(DialogueParser::GetStringValue("[w:1]", "t"), "");
    EXPECT_EQ(DialogueParser::GetStringValue("[]", "t"), "");
    // The value starts after the first ":"; later colons belong to it.
    EXPECT_EQ(DialogueParser::GetStringValue("[a:b:c]", "a"), "b:c");
}

// Zero is also the answer for a wrong letter or an unreadable value, so the result cannot tell
// "[w:0]" from a mistake.
TEST(DialogueParserTest, NumbersParseStrictlyOrReadZero) {
    struct FloatCase {
        std::string code;
        float expected;
    };
    // Digits with at most one point are accepted. A sign, a blank or an exponent makes the whole
    // value 0, so negative waits cannot occur.
    const FloatCase floats[] = {
        {"[w:1.5]", 1.5f}, {"[w:-1]", 0}, {"[w: 1]", 0}, {"[w:1 ]", 0}, {"[w:1e3]", 0}, {"[w:1.2.3]", 0},
        {"[w:.5]", 0.5f},  {"[w:2.]", 2}, {"[w:.]", 0},  {"[w:]", 0},   {"[w:abc]", 0}, {"[t:20]", 0},
    };
    for (const FloatCase& c : floats) EXPECT_FLOAT_EQ(DialogueParser::GetFloatValue(c.code, "w"), c.expected) << c.code;

    struct IntCase {
        std::string code;
        int expected;
    };
    // Looser than the float reader: surrounding blanks and a sign are allowed. A value too large
    // for an int gives 0 instead of wrapping. The smallest int is written as a subtraction because
    // 2147483648 itself does not fit in an int.
    const IntCase ints[] = {
        {"[v:-2]", -2},
        {"[v: 7 ]", 7},
        {"[v:+3]", 3},
        {"[v:1.5]", 0},
        {"[v:]", 0},
        {"[v:-]", 0},
        {"[v:1 2]", 0},
        {"[v:99999999999]", 0},
        {"[v:-2147483648]", -2147483647 - 1},
    };
    for (const IntCase& c : ints) EXPECT_EQ(DialogueParser::GetIntValue(c.code, "v"), c.expected) << c.code;
}

TEST(DialogueParserTest, ParseDialogueCodesSubstitutesVariables) {
    const std::vector<std::string> ann = {"Ann"};
    const std::vector<std::string> two = {"Ann", "Bo"};
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("Hello [v:0]!", ann), "Hello Ann!");
    // The index is clamped to the list: 5 becomes the last entry, and -2 below becomes the first.
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("Hello [v:5]!", two), "Hello Bo!");
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("Hello [v:-2]!", two), "Hello Ann!");
    // With no variables there is nothing to clamp to, so the code becomes empty text.
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("Hello [v:0]!"), "Hello !");
    // Every occurrence of the same code is replaced.
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("[v:0] and [v:0]", ann), "Ann and Ann");
}

TEST(DialogueParserTest, ParseDialogueCodesTurnsSizesAndColoursIntoMarkup) {
    // Size 0 is the closing form; any size tag needs it to return to normal.
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("[size:20]Big[size:0] text"), "<size=20>Big</size> text");
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("[c:]"), "</color>");
    // A colour still open at the end of the text is closed there, whereas the next case closes its
    // own and gets no second tag.
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("[c:red]guilty"), "<color=#D9423A>guilty</color>");
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("a[c:#3F7FD0]b[c:]c"), "a<color=#3F7FD0>b</color>c");
    // A name the game does not know is the default colour, opaque black.
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("[c:mauve]x"), "<color=#000000>x</color>");
    // Other codes are removed; an unclosed "[" stays.
    EXPECT_EQ(DialogueParser::ParseDialogueCodes("[e:Happy]Hi[w:0.5] [shake:1]there[end] [x"), "Hi there [x");
}

TEST(DialogueParserTest, ColoursFromCodes) {
    // Differs from each colour the codes can give here, so a fallback is recognisable.
    const Color fallback{0.1f, 0.2f, 0.3f, 1};
    // The number is laid out as red, green, blue, alpha, with ff for opaque at the end.
    EXPECT_EQ(DialogueParser::GetColorFromCode("[c:blue]", fallback), Color::FromRGBA(0x3f7fd0ff));
    EXPECT_EQ(DialogueParser::GetColorFromCode("[c:#ff0000]", fallback), Color(1, 0, 0, 1));
    // Four hex digits are not a colour, so the caller's fallback is returned, not black as in the
    // markup above.
    EXPECT_EQ(DialogueParser::GetColorFromCode("[c:#ff00]", fallback), fallback);
    EXPECT_EQ(DialogueParser::GetColorFromCode("[c:Blue]", fallback), fallback);  // names are lower case
    EXPECT_EQ(DialogueParser::GetColorFromCode("[w:blue]", fallback), fallback);
}

// A "-" inside a code survives the stripping: "a[x-y]b" becomes "a-b". Whatever counts letters
// from this text must count that dash too.
TEST(DialogueParserTest, GetUnformattedMessageKeepsOnlyVisibleText) {
    struct Case {
        std::string message, expected;
    };
    const Case cases[] = {
        {"[e:Happy]Hi [w:0.5]there", "Hi there"},
        {"a[x-y]b", "a-b"},
        {"[w:-1]", "-"},
        {"no codes", "no codes"},
        {"open [w:1", "open [w:1"},
        {"a]b[c]d", "a]bd"},  // a stray "]" before the first "[" is text
        {"[a[b]c]", "c]"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogueParser::GetUnformattedMessage(c.message), c.expected) << c.message;
    // With braces as delimiters, {x} vanishes and {-} leaves its dash.
    EXPECT_EQ(DialogueParser::GetUnformattedMessage("a{x}b{-}c", "{", "}"), "ab-c");
}

TEST(DialogueParserTest, RemoveLeadingAndTrailingDialogueCodes) {
    struct Case {
        std::string message, expected;
    };
    // Outer blanks are trimmed first and codes second, with no second trim, which is why " spaced
    // " keeps its blanks. Codes in the middle stay, as do brackets that form no complete code.
    const Case cases[] = {
        {"  \n[e:Happy][w:1]middle text[end] \n", "middle text"},
        {"[w:1] spaced [w:2]", " spaced "},  // blanks uncovered by the codes stay
        {"[w:1][w:2]", ""},
        {"[unclosed text", "[unclosed text"},
        {"text] ", "text]"},
        {"a [b] c", "a [b] c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogueParser::RemoveLeadingAndTrailingDialogueCodes(c.message), c.expected) << c.message;
}

// Names must match in case, and numbers must lie within the enum, so "42" gives no emotion.
TEST(DialogueParserTest, EmotionsByNameOrNumber) {
    EXPECT_EQ(EmotionFromName("Happy"), Emotion::Happy);
    EXPECT_EQ(EmotionFromName("4"), Emotion::Sad);
    EXPECT_EQ(EmotionFromName("happy"), std::nullopt);
    EXPECT_EQ(EmotionFromName("42"), std::nullopt);
    EXPECT_EQ(EmotionFromName(""), std::nullopt);
    // Codes may give an emotion by number, so reordering the enum would change the meaning of
    // existing dialogue.
    EXPECT_EQ(int(Emotion::NUM_EMOTIONS), 7);
}
