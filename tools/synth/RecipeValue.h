#pragma once
// Reading typed values out of recipe entries, with errors that point at the value.
#include <string>

#include "tools/synth/RecipeText.h"

class RecipeValue {
public:
    static double Number(const std::string& file, const RecipeEntry& entry, double min, double max);
    static bool Flag(const std::string& file, const RecipeEntry& entry);
};
