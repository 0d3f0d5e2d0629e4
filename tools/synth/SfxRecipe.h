#pragma once
// An effect recipe: a few global settings and one or more [layer] voices that
// are mixed, normalised and, for loops, folded so the end meets the start.
#include <string>
#include <vector>

#include "tools/synth/Mastering.h"
#include "tools/synth/RecipeText.h"
#include "tools/synth/VoiceParams.h"

class SfxRecipe {
public:
    static SfxRecipe Parse(const RecipeText& text);   // throws RecipeError
    std::vector<float> Render(int sampleRate) const;  // throws RecipeError on silence

private:
    std::string file;
    std::vector<VoiceParams> layers;
    Mastering mastering;
    bool loop = false;
    double crossfade = 0.05;
};
