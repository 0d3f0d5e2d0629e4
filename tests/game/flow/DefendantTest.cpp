/*
 * Adds a fixture root with a bad defendant to the default content and checks that loading fails
 * with errors that name the file and line.
 */
#include <algorithm>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"
#include "support/TestGame.h"

class DefendantTest : public TestGame {};

TEST_F(DefendantTest, ABadDefendantIsAContentErrorWithItsPlace) {
    auto roots = Content::DefaultRoots();
    roots.push_back(JURY_FIXTURES_DIR "/flow_bad");
    std::vector<std::string> errors;
    EXPECT_FALSE(Engine::LoadContent(roots, errors));
    auto has = [&](const std::string& tail) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            // Both parts must stand in the same error, so the right message reported at another
            // place does not count.
            return e.find("Main.toml:11:") != std::string::npos && e.find(tail) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("GameFlowManager.defendants: expected 5 vote requirements, one per round, not 4"))
        << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(has("a defendant has no field \"mood\""));
}
