#pragma once
// Error lines quote what they found wrong, and what they quote comes from
// outside (content files, input scripts, the command line).
#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t MAX_QUOTE = 40;
constexpr std::size_t MAX_LINE = 300;

// The line as it is printed: control characters and broken UTF-8 written as
// \xNN escapes, each quoted stretch longer than MAX_QUOTE characters cut with
// "…", and the whole line kept under MAX_LINE characters, so one bad value
// cannot fill a terminal or send it escape codes.
std::string PrintableErrorLine(std::string_view line);
