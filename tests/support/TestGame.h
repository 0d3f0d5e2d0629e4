#pragma once
// A headless game for tests: a clean world, simulated clocks at the fixed
// frame step, and helpers to step frames and game time.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"
#include "engine/assets/Languages.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

class TestGame : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        World::Clear();
        Tween::Clear();
        World::Flush();
        Time::Reset();
        SceneManager::Reset();
        Random::Seed(1);
        // As with --verbose: tests read the host bridge's and the cursor's lines.
        Log::SetDetail(true);
        Languages::Set(Languages::DEFAULT);
        EngineConfig config;
        config.headless = true;
        Engine::UseConfig(config);
    }
    // Loads the built-in content (and an optional overlay); fails the test on errors.
    static void LoadContent(const std::string& overlay = "") {
        auto roots = Content::DefaultRoots();
        if (!overlay.empty()) roots.push_back(overlay);
        std::vector<std::string> errors;
        bool ok = Engine::LoadContent(roots, errors);
        ASSERT_TRUE(ok) << (errors.empty() ? std::string("?") : errors.front());
    }
    static void LoadScene(const std::string& name) {
        SceneManager::LoadScene(name);
        SceneManager::ApplyPendingLoad();
    }
    static void Frame() { Engine::RunFrame(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame();
    }
    // Steps whole frames until at least `seconds` more of game time have passed.
    static void Advance(double seconds) {
        double end = Time::GameTime() + seconds - 1e-9;
        while (Time::GameTime() < end) Engine::RunFrame();
    }
};
