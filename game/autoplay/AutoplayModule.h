#pragma once
// --autoplay MODE: a built-in player takes the pointer and keys from start-up
// on. After every frame it looks at the scene and queues its next act on its
// own input script, which Input polls like any other source.
#include <memory>
#include <string>
#include "engine/base/EngineModule.h"
#include "game/autoplay/AutoPlayer.h"

class AutoplayModule : public EngineModule {
public:
    const char* Name() const override { return "autoplay"; }
    void Register(AppRegistry& app) override;
    void Startup(const EngineConfig& config, std::string& error) override;
    void EndFrame() override;
    // The player gave up on a game that stopped reacting: exit code 1.
    bool Failed() const override { return player && player->GaveUp(); }
    void Shutdown() override;

    // The player of a mode ("pass", "smart", "novice"); null for any other name.
    static std::unique_ptr<AutoPlayer> MakePlayer(const std::string& mode);

    // The mode that plays from start-up on; empty: nobody.
    std::string mode;
    // --keys-only: the player presses keys where it would use the pointer.
    bool keysOnly = false;

private:
    std::unique_ptr<AutoPlayer> player;
};
