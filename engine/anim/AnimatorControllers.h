#pragma once
// Every animator controller of the content, loaded once with it; pointers
// stay valid until the next LoadAll or Clear.
#include <functional>
#include <span>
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
    // More variants of the file anims/<stem>.toml than it lists, for the next
    // LoadAll only (a game's own kinds of look, say); replaces what was
    // provided for that stem before. A name some file lists is
    // left to it; one whose frames are not all there is not made, and its
    // provider reports what the look lacks at its own place.
    static void ProvideVariants(std::string stem, std::vector<std::string> names);
    // Reads one parsed file: one controller named `stem`, or one per variant
    // (its own list, then `provided`).
    static void ParseFile(const ContentValue& doc, std::string_view stem, const SpriteLookup& sprites,
                          std::vector<AnimatorController>& out, std::vector<std::string>& errors,
                          std::span<const std::string> provided = {});
    static const AnimatorController* Find(std::string_view name);
    // Adds (or replaces) a controller made in code (tests).
    static const AnimatorController* Add(AnimatorController controller);
    static void Clear();
};
