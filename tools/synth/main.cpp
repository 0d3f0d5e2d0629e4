// synth: renders one sound recipe (.sfx effect or .song piece) to a WAV file.
//   synth RECIPE OUTPUT.wav
// Exits 1 with "file:line:column: reason" when the recipe cannot be rendered.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeText.h"
#include "tools/synth/SfxRecipe.h"
#include "tools/synth/SongRecipe.h"
#include "tools/synth/WavWriter.h"

namespace {

constexpr int SAMPLE_RATE = 44100;

// The samples, and the bar length of a song (0 for an effect).
std::vector<float> RenderRecipe(const std::string& path, double& barSeconds) {
    const RecipeText text = RecipeText::Load(path);
    const std::string extension = std::filesystem::path(path).extension().string();
    barSeconds = 0;
    if (extension == ".sfx") return SfxRecipe::Parse(text).Render(SAMPLE_RATE);
    if (extension == ".song") {
        const SongRecipe song = SongRecipe::Parse(text);
        barSeconds = song.BarSeconds();
        return song.Render(SAMPLE_RATE);
    }
    throw RecipeError(path, 1, 1, "unknown recipe kind '" + extension + "' (expected .sfx or .song)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: synth RECIPE.sfx|RECIPE.song OUTPUT.wav\n");
        return 1;
    }
    try {
        double barSeconds = 0;
        const std::vector<float> samples = RenderRecipe(argv[1], barSeconds);
        std::string error;
        if (!WavWriter::Write(argv[2], samples, SAMPLE_RATE, error, barSeconds)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    } catch (const RecipeError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
