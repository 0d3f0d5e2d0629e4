#pragma once
// A freshly loaded courtroom at the first defendant, the same start for every benchmark that plays one.
#include "engine/app/Engine.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameFlowManager.h"

inline void FreshCourtroom(int width, int height) {
    World::Clear();
    Tween::Clear();
    World::Flush();
    Time::Reset();
    SceneManager::Reset();
    Input::Reset();
    Random::Seed(1);
    GameFlowManager::defendantIndex = 0;
    EngineConfig config;
    config.headless = true;
    Engine::UseConfig(config);
    Screen::SetSize(width, height);
    SceneManager::LoadScene("Main");
    SceneManager::ApplyPendingLoad();
}
