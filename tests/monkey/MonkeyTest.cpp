// The monkey: random presses, drags, releases and keys in every scene for
// minutes of game time, under the sanitizers. It fails on a crash, a
// sanitizer report, a leak (at exit) or a stuck game: a long stretch of game
// time without a scene change or any trace event.
//
// Presses anywhere rarely hit a small button, and the tutorial shop waits
// for one; so half of the monkey's presses and drags start on something
// that can be touched (a collider in view), the way a restless player pokes
// at whatever looks pressable.
#include <random>
#include "engine/base/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/World.h"
#include "game/flow/GameFlowManager.h"
#include "support/TestGame.h"

namespace {
constexpr double SECONDS_PER_SCENE = 90;
// Long enough for a whole defendant at the monkey's pace, sentencing included.
constexpr double SECONDS_PER_COURTROOM = 300;
constexpr double LONGEST_QUIET_STRETCH = 60;
// The view is 19.2 x 10.8 world units around the origin.
constexpr float HALF_WIDTH = 9.6f, HALF_HEIGHT = 5.4f;

bool InView(Vec2 p) { return p.x >= -HALF_WIDTH && p.x <= HALF_WIDTH && p.y >= -HALF_HEIGHT && p.y <= HALF_HEIGHT; }

class Monkey {
public:
    explicit Monkey(uint32_t seed) : rng(seed) {}

    // Queues one random act starting at `time`; returns when it is over.
    double Act(InputScript& script, double time) {
        Vec2 at = Aimed();
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2: script.Click(time, at); return time + Gap(0.05, 0.6);
            case 3:
            case 4:
            case 5: {
                double duration = Gap(0.1, 1.2);
                script.Drag(time, at, Aimed(), duration);
                return time + duration + Gap(0.05, 0.4);
            }
            case 6: script.Press(time, at); return time + Gap(0.05, 2.0);  // sometimes held on
            case 7: script.Release(time, at); return time + Gap(0.05, 0.5);
            case 8: script.Move(time, at); return time + Gap(0.02, 0.3);
            default: {
                static const Key keys[] = {Key::Space, Key::F,    Key::Escape, Key::Return,
                                           Key::Tab,   Key::Left, Key::Right,  Key::Down};
                Key k = keys[Pick(8)];
                double hold = Gap(0.05, 1.5);
                script.Key(time, k, true);
                script.Key(time + hold, k, false);
                return time + Gap(0.05, 0.8);
            }
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    double Gap(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vec2 Anywhere() { return {Between(-HALF_WIDTH, HALF_WIDTH), Between(-HALF_HEIGHT, HALF_HEIGHT)}; }

    // Half the time a point inside a collider in view (as the scene is now), else anywhere.
    Vec2 Aimed() {
        if (Pick(2) == 0) return Anywhere();
        std::vector<Rect> targets;
        for (BoxCollider2D* collider : World::FindObjectsOfType<BoxCollider2D>())
            if (Rect r = collider->Bounds(); InView(r.Center())) targets.push_back(r);
        if (targets.empty()) return Anywhere();
        const Rect& r = targets[size_t(Pick(int(targets.size())))];
        return {Between(r.min.x, r.max.x), Between(r.min.y, r.max.y)};
    }

    std::mt19937 rng;
};

// Where the monkey starts: a scene, and for the courtroom the defendant.
struct Start {
    std::string scene;
    int defendant = 0;
    double seconds = SECONDS_PER_SCENE;
    std::string Name() const { return scene == "Main" ? scene + "_defendant" + std::to_string(defendant) : scene; }
};

// Test listings name the start, not its bytes.
void PrintTo(const Start& start, std::ostream* out) { *out << start.Name(); }

// FNV-1a: the same seed from the same name on every platform.
uint32_t SeedOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

class MonkeyTest : public TestGame, public ::testing::WithParamInterface<Start> {
protected:
    void TearDown() override {
        GameFlowManager::defendantIndex = 0;
        TestGame::TearDown();
    }
};
}  // namespace

TEST_P(MonkeyTest, SurvivesRandomInput) {
    const Start& start = GetParam();
    LoadContent();
    double lastEvent = 0;
    Trace::SetListener([&](std::string_view, std::string_view) { lastEvent = Time::InputTime(); });
    GameFlowManager::defendantIndex = start.defendant;
    LoadScene(start.scene);

    InputScript script;
    Input::AddSource(&script);
    Monkey monkey(SeedOf(start.Name()));
    double queuedUntil = Time::InputTime();
    double end = Time::InputTime() + start.seconds;
    double longestQuiet = 0;
    while (Time::InputTime() < end) {
        while (queuedUntil < Time::InputTime() + 2) queuedUntil = monkey.Act(script, queuedUntil);
        Frame();
        longestQuiet = std::max(longestQuiet, Time::InputTime() - lastEvent);
    }
    Input::RemoveSource(&script);
    Input::Reset();
    Trace::SetListener(nullptr);
    EXPECT_LT(longestQuiet, LONGEST_QUIET_STRETCH) << "nothing happened for a long stretch from " << start.Name();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest,
                         ::testing::Values(Start{"Start"}, Start{"Title"}, Start{"Intro"}, Start{"Story_1"},
                                           Start{"Story_2"}, Start{"Story_3"}, Start{"Story_4"}, Start{"Story_5"},
                                           Start{"Main", 0, SECONDS_PER_COURTROOM},
                                           Start{"Main", 1, SECONDS_PER_COURTROOM},
                                           Start{"Main", 2, SECONDS_PER_COURTROOM},
                                           Start{"Main", 3, SECONDS_PER_COURTROOM}),
                         [](const auto& info) { return info.param.Name(); });
