/*
 * Starts the game: a registered module supplies the title, icon and help blurb, while main parses
 * the command line and then exits with its code, checks the content setup through Engine::Check,
 * or starts and runs the engine.
 */
#include "engine/base/AppRegistry.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/base/EngineModule.h"

namespace {
// The game's name and icon on its window, and its name atop --help.
class GameIdentity : public EngineModule {
public:
    const char* Name() const override { return "identity"; }
    void Register(AppRegistry& app) override {
        app.Title("陪审席");
        app.IconSprite("jurybox_icon");
        app.Blurb("陪审席 — a pixel-art courtroom game. Buy jurors, order the bench, win the verdict.");
    }
};
REGISTER_ENGINE_MODULE(GameIdentity);
}  // namespace

int main(int argc, char** argv) {
    EngineConfig config;
    if (auto exitCode = ParseCommandLine(argc, argv, config)) return *exitCode;
    if (config.check) return Engine::Check(config);
    int code = Engine::Startup(config);
    // A failed startup is still shut down before its code is returned.
    if (code != 0) {
        Engine::Shutdown();
        return code;
    }
    return Engine::Run();
}
