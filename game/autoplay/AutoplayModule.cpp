/*
 * Turns the command-line options into a built-in player and runs it while the engine runs.
 * Register stores the choice, Startup builds the player and adds its input script to Input,
 * EndFrame lets it think, and Shutdown takes it out again. Without a mode no player is built, and
 * the later steps do nothing.
 */
#include "game/autoplay/AutoplayModule.h"
#include <cstdio>
#include "engine/app/Engine.h"
#include "engine/base/AppRegistry.h"
#include "engine/input/Input.h"
#include "game/autoplay/NovicePlayer.h"
#include "game/autoplay/PassPlayer.h"
#include "game/autoplay/SmartPlayer.h"

REGISTER_ENGINE_MODULE(AutoplayModule);

std::unique_ptr<AutoPlayer> AutoplayModule::MakePlayer(const std::string& mode) {
    if (mode == "pass") return std::make_unique<PassPlayer>();
    if (mode == "smart") return std::make_unique<SmartPlayer>();
    if (mode == "novice") return std::make_unique<NovicePlayer>();
    return nullptr;
}

void AutoplayModule::Register(AppRegistry& app) {
    mode.clear();
    keysOnly = false;
    app.Option("--autoplay", "a built-in player: pass, smart or novice", [this](const std::string& text) {
        // This player is built only to test the name, so the option accepts exactly what Startup
        // can build.
        if (!MakePlayer(text)) return std::string("expected pass, smart or novice");
        mode = text;
        return std::string();
    }, "MODE");
    app.Flag("--keys-only", "the built-in player acts through key presses alone, never the pointer",
             [this](const std::string&) {
                 keysOnly = true;
                 // --autoplay is registered, and so read, first.
                 return mode.empty() ? std::string("needs --autoplay MODE") : std::string();
             });
}

void AutoplayModule::Startup(const EngineConfig&, std::string&) {
    if (mode.empty()) return;
    player = MakePlayer(mode);
    player->SetKeysOnly(keysOnly);
    Input::AddSource(&player->Script());
}

void AutoplayModule::EndFrame() {
    if (!player || player->GaveUp()) return;
    player->Think();
    // Think may have given up just now. The reason is printed once, since later frames stop at the
    // first check.
    if (!player->GaveUp()) return;
    std::fprintf(stderr, "--autoplay %s: %s\n", mode.c_str(), player->GiveUpReason().c_str());
    Engine::Quit();
}

void AutoplayModule::Shutdown() {
    if (!player) return;
    // Input was given a pointer into the player, so the source must go before the player does.
    Input::RemoveSource(&player->Script());
    player.reset();
}
