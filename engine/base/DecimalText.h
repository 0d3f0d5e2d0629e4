#pragma once
// Reads a decimal number the way std::from_chars does (an optional '-',
// digits with an optional point, an optional exponent; no spaces, no '+',
// the same in every locale), for standard libraries that do not have its
// floating-point form. False when `text` is not wholly such a number or it
// is not finite.
#include <string_view>

bool ReadDecimal(std::string_view text, double& out);
bool ReadDecimal(std::string_view text, float& out);
