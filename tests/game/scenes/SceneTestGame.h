#pragma once
// A headless game with the built-in content, scripted input on game time and
// a record of the trace, for the screens around the courtroom.
#include <string>
#include <vector>
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/time/Time.h"
#include "game/host/TraceRecorder.h"
#include "game/scenes/FastForwardButton.h"
#include "support/TestGame.h"

class SceneTestGame : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        Input::Reset();
        Input::AddSource(&script);
        FastForwardButton::hintHidden = false;
        LoadContent();
    }
    void TearDown() override {
        Input::Reset();
        Time::SetTimeScale(1);
        FastForwardButton::hintHidden = false;
        TestGame::TearDown();
    }

    // Holds the pointer button from `from` to `to` (seconds of game time from now).
    void HoldPointer(double from, double to) {
        script.Press(Time::GameTime() + from, {0, 0});
        script.Release(Time::GameTime() + to, {0, 0});
    }
    void Click(double at) { HoldPointer(at, at); }

    // Runs frames until the named scene has loaded (or `limit` seconds pass);
    // returns the game time of its load.
    double RunUntilScene(const std::string& name, double limit) {
        double end = Time::GameTime() + limit;
        while (SceneManager::CurrentName() != name && Time::GameTime() < end) Frame();
        return Time::GameTime();
    }

    // Game times of the trace events of one kind whose field has this value.
    std::vector<double> TimesOf(std::string_view kind, std::string_view key, std::string_view value) const {
        std::vector<double> out;
        for (const auto& line : trace.lines)
            if (line.kind == kind && TraceRecorder::Field(line.json, key) == value)
                out.push_back(std::stod(line.json.substr(line.json.find("\"t\":") + 4)));
        return out;
    }

    InputScript script;
    TraceRecorder trace;
};
