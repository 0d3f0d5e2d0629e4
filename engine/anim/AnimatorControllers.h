#pragma once
// Every animator controller of the content, loaded once with it; pointers
// stay valid until the next LoadAll or Clear.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimatorController.h"

struct ContentValue;

class AnimatorControllers {
public:
    using SpriteLookup = std::function<const Sprite*(std::string_view name)>;

    // Reads content/anims/*.toml; errors as "file:line:column: reason".
    static void LoadAll(std::vector<std::string>& errors);
    // Reads one parsed file: one controller named `stem`, or one per variant.
    static void ParseFile(const ContentValue& doc, std::string_view stem, const SpriteLookup& sprites,
                          std::vector<AnimatorController>& out, std::vector<std::string>& errors);
    static const AnimatorController* Find(std::string_view name);
    // Adds (or replaces) a controller made in code (tests).
    static const AnimatorController* Add(AnimatorController controller);
    static void Clear();
};
