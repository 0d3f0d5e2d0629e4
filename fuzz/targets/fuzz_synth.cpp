// Sound recipes: any text gives an effect or a song, or one error line with
// its place, never a crash. The first byte chooses an effect (even) or a
// song (odd); the recipes are parsed, not rendered.
#include <cstdint>
#include <string>
#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeText.h"
#include "tools/synth/SfxRecipe.h"
#include "tools/synth/SongRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const RecipeText recipe = RecipeText::Parse("fuzz", text);
        if (data[0] & 1)
            SongRecipe::Parse(recipe);
        else
            SfxRecipe::Parse(recipe);
    } catch (const RecipeError&) {
    }
    return 0;
}
