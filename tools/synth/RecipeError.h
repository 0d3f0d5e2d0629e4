#pragma once
// A recipe that cannot be rendered; what() reads "file:line:column: reason"
// so editors and the build log can jump to the spot.
#include <stdexcept>
#include <string>

#include <fmt/format.h>

class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& file, int line, int column, const std::string& reason)
        : std::runtime_error(fmt::format("{}:{}:{}: {}", file, line, column, reason)) {}
};
