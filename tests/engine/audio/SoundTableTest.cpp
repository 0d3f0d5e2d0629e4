/*
 * Parses short TOML texts and checks both results of SoundTable::Parse: a table with its defaults
 * filled in, or a ContentError that names the place of the mistake.
 */
#include "engine/audio/SoundTable.h"

#include <gtest/gtest.h>

namespace {

// The second argument is the source name that toml++ records with each position, which lets errors
// begin with sounds.toml.
std::variant<SoundTable, ContentError> ParseText(std::string_view text) {
    return SoundTable::Parse(toml::parse(text, std::string_view("sounds.toml")));
}

}  // namespace

// A count of 3 becomes the clips whoosh#1 to whoosh#3, a list is used as written, and an entry
// without variations plays the clip of its own name. A bus left out of the file has level 1.
TEST(SoundTableTest, EntriesGiveBusVolumeAndVariations) {
    auto parsed = ParseText(R"(
[buses]
music = 0.5
[sounds.whoosh]
variations = 3
[sounds.blip]
bus = "voices"
variations = ["a", "b"]
no_repeat = false
[sounds.tap]
volume = 0.25
)");
    // The streamed message is evaluated only on failure, so reading the error from the variant
    // does not throw when parsing succeeded.
    ASSERT_TRUE(std::holds_alternative<SoundTable>(parsed)) << std::get<ContentError>(parsed).message;
    const SoundTable& table = std::get<SoundTable>(parsed);
    EXPECT_FLOAT_EQ(table.BusLevel(AudioBus::Music), 0.5f);
    EXPECT_FLOAT_EQ(table.BusLevel(AudioBus::Effects), 1.0f);
    EXPECT_EQ(table.Find("whoosh")->clips, (std::vector<std::string>{"whoosh#1", "whoosh#2", "whoosh#3"}));
    EXPECT_TRUE(table.Find("whoosh")->noRepeat);
    EXPECT_EQ(table.Find("blip")->bus, AudioBus::Voices);
    EXPECT_FALSE(table.Find("blip")->noRepeat);
    EXPECT_EQ(table.OfClip("b"), table.Find("blip"));
    EXPECT_EQ(table.Find("tap")->clips, std::vector<std::string>{"tap"});
    EXPECT_FLOAT_EQ(table.Find("tap")->volume, 0.25f);
    EXPECT_EQ(table.Find("Whoosh"), nullptr);
}

TEST(SoundTableTest, MistakesAreRefusedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A bad value is reported at the value, an unknown key at the key, and a bad list element at
    // that element: column 15, just after the bracket.
    for (const Case c : {
             Case{"[sounds.a]\nvolume = 1.5\n", "sounds.toml:2:10: sound 'a': volume must be above 0 and at most 1"},
             Case{"[sounds.a]\nvolume = 0\n", "sounds.toml:2:10: sound 'a': volume must be above 0"},
             Case{"[sounds.a]\nbus = \"sfx\"\n", "sounds.toml:2:7: sound 'a': bus must be effects, voices, music or ambience"},
             Case{"[sounds.a]\nvariations = 0\n", "sounds.toml:2:14: sound 'a': variations must be 1 to 32"},
             Case{"[sounds.a]\nvariations = [1]\n", "sounds.toml:2:15: sound 'a': a variation is a clip name"},
             Case{"[sounds.a]\nloud = 1\n", "sounds.toml:2:1: sound 'a': unknown key 'loud'"},
             Case{"[buses]\nbass = 1\n", "sounds.toml:2:1: unknown bus 'bass'"},
             Case{"[levels]\n", "sounds.toml:1:2: unknown section 'levels' (buses or sounds)"},
         }) {
        auto parsed = ParseText(c.text);
        ASSERT_TRUE(std::holds_alternative<ContentError>(parsed)) << c.text;
        EXPECT_NE(std::get<ContentError>(parsed).message.find(c.message), std::string::npos)
            << std::get<ContentError>(parsed).message;
    }
}
