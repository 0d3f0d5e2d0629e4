/*
 * Checks that ReadDecimal takes and refuses the same texts as std::from_chars, for double and for
 * float targets.
 */
#include "engine/base/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

// The number syntax std::from_chars takes for integers and decimals alike,
// whatever the locale; everything else is refused.
TEST(DecimalTextTest, ReadsWhatFromCharsReadsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"0", true, 0},         {"42", true, 42},     {"-2.5", true, -2.5}, {"1.", true, 1},
        {".5", true, 0.5},      {"1e3", true, 1000},  {"1E-2", true, 0.01}, {"2.5e+1", true, 25},
        {"", false, 0},         {"+1", false, 0},     {" 1", false, 0},     {"1 ", false, 0},
        {"-", false, 0},        {".", false, 0},      {"e5", false, 0},     {"1e", false, 0},
        {"1e+", false, 0},      {"inf", false, 0},    {"nan", false, 0},    {"1e999", false, 0},
        {"0x10", false, 0},     {"1,5", false, 0},    {"--1", false, 0},    {"1.2.3", false, 0},
    };
    for (const Case& c : cases) {
        // No text in the table reads as -7, so a number written in spite of a refusal would show.
        double out = -7;
        EXPECT_EQ(ReadDecimal(c.text, out), c.read) << c.text;
        EXPECT_EQ(out, c.read ? c.value : -7) << c.text << " (a refused text leaves the number alone)";
    }
}

// Reading a float by way of double can round twice, so the results must match from_chars exactly,
// without tolerance. 16777217 is 2^24 + 1, which a float cannot hold; it becomes 16777216.
TEST(DecimalTextTest, FloatsRoundOnceAsFromCharsDoes) {
    for (const char* text : {"0.1", "3.4028235e38", "1.17549435e-38", "0.3333333333333333", "16777217"}) {
        float read = 0, expected = 0;
        ASSERT_TRUE(ReadDecimal(text, read)) << text;
        std::from_chars(text, text + std::char_traits<char>::length(text), expected);
        EXPECT_EQ(read, expected) << text;
    }
    float out = 0;
    // This value fits a double, so the refusal has to come from the range of the target type.
    EXPECT_FALSE(ReadDecimal("1e39", out)) << "beyond a float's range";
}
