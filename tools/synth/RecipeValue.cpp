/*
 * Converts the text of a recipe entry into a number or a yes/no flag. A value that doesn't fit
 * throws a RecipeError placed at the value's column, so callers get either a usable result or an
 * exception.
 */
#include "tools/synth/RecipeValue.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "tools/synth/RecipeError.h"

double RecipeValue::Number(const std::string& file, const RecipeEntry& entry, double min, double max) {
    double value = 0;
    const char* begin = entry.value.data();
    const char* end = begin + entry.value.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up, so "3dB" fails. from_chars also reads "inf" and "nan"; the
    // finite test is needed because NaN would slip through both range comparisons below.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        throw RecipeError(file, entry.line, entry.valueColumn,
                          fmt::format("'{}' must be a number, not '{}'", entry.key, entry.value));
    }
    // Both limits are themselves allowed.
    if (value < min || value > max) {
        throw RecipeError(file, entry.line, entry.valueColumn,
                          fmt::format("'{}' = {} is outside {} to {}", entry.key, entry.value, min, max));
    }
    return value;
}

bool RecipeValue::Flag(const std::string& file, const RecipeEntry& entry) {
    if (entry.value == "yes" || entry.value == "true") return true;
    if (entry.value == "no" || entry.value == "false") return false;
    throw RecipeError(file, entry.line, entry.valueColumn,
                      fmt::format("'{}' must be yes or no, not '{}'", entry.key, entry.value));
}
