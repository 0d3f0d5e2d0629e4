#include "game/shell/PauseModule.h"
#include "engine/base/AppRegistry.h"
#include "engine/storage/Settings.h"
#include "engine/render/Screen.h"
#include "game/shell/GamePause.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/ShellAudio.h"

REGISTER_ENGINE_MODULE(PauseModule);

void PauseModule::Register(AppRegistry& app) { app.TraceKinds({"pause"}); }

void PauseModule::BeginFrame() {
    ShellAudio::ApplyVolumes();
    PauseMenu* menu = PauseMenu::instance.Get();
    // The menu left with its scene (Back to title): the new scene runs.
    if (GamePause::Paused() && !(menu && menu->IsOpen())) GamePause::Resume();
    if (menu) menu->FrameStart();
    // A player who turned away finds the game where they left it, behind the menu.
    const bool pauseWhenAway = Settings::Current().pauseWhenInactive;
    if (pauseWhenAway && menu && !menu->IsOpen() && (Screen::Minimised() || !Screen::Focused())) menu->OpenNow();
    ShellAudio::SetMuted(pauseWhenAway && Screen::Minimised());
}

void PauseModule::Shutdown() {
    GamePause::Reset();
    ShellAudio::SetMuted(false);
}
