/*
 * Passes whole error lines through PrintableErrorLine: control bytes and malformed UTF-8 come back
 * as \xNN escapes, and long quotes and long lines are cut at MAX_QUOTE and MAX_LINE characters
 * with an ellipsis added.
 */
#include "engine/base/PrintableLine.h"

#include <gtest/gtest.h>

TEST(PrintableErrorLineTest, EscapesControlsAndCutsLongQuotesAndLines) {
    struct Case {
        std::string line, printed;
    };
    // Ten characters over the limit and without a quote, so the cut of the whole line is tested by
    // itself.
    const std::string longLine(MAX_LINE + 10, 'a');
    const Case cases[] = {
        {"f:1:1: plain", "f:1:1: plain"},
        {"f:1:1: \"a\x1b[31m\tb\x7f\"", "f:1:1: \"a\\x1B[31m\\x09b\\x7F\""},
        {"f:1:1: \"\xC2\x85\" and \"\xFF\xC3\"", "f:1:1: \"\\xC2\\x85\" and \"\\xFF\\xC3\""},
        {"f:1:1: \"" + std::string(100, 'x') + "\" after", "f:1:1: \"" + std::string(MAX_QUOTE, 'x') + "…\" after"},
        {"f:1:1: \"" + std::string(100, 'x'), "f:1:1: \"" + std::string(MAX_QUOTE, 'x') + "…"},
        {"f:1:1: \"名字" + std::string(MAX_QUOTE, 'x') + "\"",
         "f:1:1: \"名字" + std::string(MAX_QUOTE - 2, 'x') + "…\""},
        {longLine, std::string(MAX_LINE, 'a') + "…"},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableErrorLine(c.line), c.printed) << c.line;
}
