#pragma once
// The courtroom scene, headless at the fixed step, with every trace event
// recorded. Phase tests stop the run after its first frame and drive one
// phase themselves; whole-run tests let it play.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Trace.h"
#include "engine/assets/Templates.h"
#include "engine/time/Time.h"
#include "game/flow/GameFlowManager.h"
#include "game/jury/BenchArea.h"
#include "game/jury/JurorInteractable.h"
#include "support/TestGame.h"

class CourtroomTest : public TestGame {
protected:
    struct Recorded {
        std::string kind;
        std::string line;
        double time;
    };

    void SetUp() override {
        TestGame::SetUp();
        GameFlowManager::defendantIndex = 0;
        GameFlowManager::retryRequested = false;
        Trace::SetListener([this](std::string_view kind, std::string_view line) {
            events.push_back({std::string(kind), std::string(line), Time::GameTime()});
        });
        LoadContent();
    }
    void TearDown() override {
        Trace::SetListener(nullptr);
        GameFlowManager::defendantIndex = 0;
        GameFlowManager::retryRequested = false;
        TestGame::TearDown();
    }

    // Loads the courtroom for defendant `index` and runs its first frame.
    GameFlowManager* OpenCourtroom(int index = 0) {
        GameFlowManager::defendantIndex = index;
        LoadScene("Main");
        Frame();
        return GameFlowManager::instance.Get();
    }
    // The courtroom with its run stopped and the bench at its trial position.
    GameFlowManager* OpenForPhase(int index = 0) {
        GameFlowManager* flow = OpenCourtroom(index);
        flow->StopAllSequences();
        flow->ShowDefendantFear(false);  // the intro had frightened the figure
        flow->benchParent->transform().SetPosition(flow->trialPhaseBenchPos);
        events.clear();
        return flow;
    }

    static BenchArea& Bench() { return *BenchArea::instance.Get(); }
    static JurorInteractable* AddJuror(const std::string& id) {
        return Bench().SpawnJuror(Templates::Find("Juror_" + id));
    }
    static std::vector<std::string> BenchIds() {
        std::vector<std::string> ids;
        for (auto& juror : Bench().Jurors())
            if (juror) ids.push_back(juror->Data().id);
        return ids;
    }

    // Frames until `done` holds or `seconds` of game time have passed; true if it held.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        double end = Time::GameTime() + seconds;
        while (!done()) {
            if (Time::GameTime() >= end) return false;
            Frame();
        }
        return true;
    }

    static bool Has(const Recorded& e, std::string_view key, std::string_view value) {
        return e.line.find("\"" + std::string(key) + "\":" + Trace::Quote(value)) != std::string::npos;
    }
    // The ids of the sounds played since the last clear, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> ids;
        for (const Recorded& e : events)
            if (e.kind == "sound") ids.push_back(Field(e.line, "id"));
        return ids;
    }
    int CountSound(std::string_view id) const {
        int n = 0;
        for (const std::string& s : Sounds()) n += s == id;
        return n;
    }
    // The strings shown by the text object named `object`, in order.
    std::vector<std::string> Texts(std::string_view object) const {
        std::vector<std::string> out;
        for (const Recorded& e : events)
            if (e.kind == "text" && Has(e, "object", object)) out.push_back(Field(e.line, "text"));
        return out;
    }
    std::vector<const Recorded*> Events(std::string_view kind) const {
        std::vector<const Recorded*> out;
        for (const Recorded& e : events)
            if (e.kind == kind) out.push_back(&e);
        return out;
    }
    // A string field of a trace line, unescaped enough for our texts.
    static std::string Field(const std::string& line, std::string_view key) {
        std::string needle = "\"" + std::string(key) + "\":\"";
        size_t at = line.find(needle);
        if (at == std::string::npos) return {};
        std::string value;
        for (size_t i = at + needle.size(); i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
                value += line[i] == 'n' ? '\n' : line[i];
            } else {
                value += line[i];
            }
        }
        return value;
    }

    std::vector<Recorded> events;
};
