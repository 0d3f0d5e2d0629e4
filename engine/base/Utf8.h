#pragma once
// UTF-8 to code points and back. Malformed bytes decode to U+FFFD each, so
// any byte string from content can be laid out without failing.
#include <string>
#include <string_view>

namespace Utf8 {
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t code);
std::string Encode(char32_t code);
}  // namespace Utf8
