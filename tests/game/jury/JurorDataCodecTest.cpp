/*
 * Loads the default content together with a folder of faulty templates and checks that loading
 * fails with messages that give file, line, column and field.
 */
#include <algorithm>
#include "support/TestGame.h"

class JurorDataCodecTest : public TestGame {};

TEST_F(JurorDataCodecTest, AJurorTemplateNamingNoKnownTypeStopsLoadingWithItsPlace) {
    auto roots = Content::DefaultRoots();
    // Added after the default roots, so the real roster is there and the types are judged against
    // it.
    roots.push_back(JURY_FIXTURES_DIR "/jury_bad_types");
    std::vector<std::string> errors;
    EXPECT_FALSE(Engine::LoadContent(roots, errors));
    // The second text stops before the name of the type that was found, leaving that wording open.
    const char* expected[] = {
        "Juror_nobody.toml:7:8: JurorInteractable.data: unknown juror type \"nobody\"",
        "Juror_numbered.toml:7:8: JurorInteractable.data: expected a juror type id as a string, not a",
    };
    // Searches all the errors, so neither their order nor further ones matter.
    for (const char* e : expected)
        EXPECT_TRUE(
            std::ranges::any_of(errors, [&](const std::string& line) { return line.find(e) != std::string::npos; }))
            << "missing: " << e << "\nfirst error: " << (errors.empty() ? "" : errors.front());
}
