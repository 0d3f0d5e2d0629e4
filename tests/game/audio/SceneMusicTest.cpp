// The loop channels as the scenes set them: music on the base source,
// handed over between pieces on the outgoing piece's bar lines; the room tone
// on a source of its own that every music change leaves going; a scene that
// names neither fades both out.
#include "game/audio/SceneMusic.h"

#include <string>
#include <vector>

#include <cmath>

#include "engine/base/Trace.h"
#include "game/audio/AudioController.h"
#include "support/TestGame.h"

namespace {

constexpr double FRAME = 1.0 / 60;

// 80000 samples at 8000 a second make ten seconds, longer than any piece plays in these tests, so
// positions never wrap round.
ClipRef Clip(std::string name) {
    return std::make_shared<const AudioClip>(std::move(name), 8000, 1, std::vector<float>(8000 * 10, 0.25f));
}

class SceneMusicTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        GameObject* object = World::CreateObject("Audio");
        controller = object->AddComponent<AudioController>();
        // Source 0 carries the music and source 2 the room tone, so three are needed.
        for (const char* name : {"Loop0", "Loop1", "Loop2"}) {
            auto* source = World::CreateObject(name, &object->transform())->AddComponent<AudioSource>();
            source->SetPlayOnAwake(false);
            source->SetLoop(true);
            controller->loopSources.emplace_back(source);
        }
        controller->loops = {Clip("theme"), Clip("shop"), Clip("trial"), Clip("room")};
    }

    // The fields are set after AddComponent has returned, so the component can use them only
    // later, from the first frame on. The two lists are indexed by round: round 1 has a shop piece
    // but an empty trial entry, which means silence.
    SceneMusic* Scene(std::string music, std::string ambience) {
        auto* scene = World::CreateObject("Music")->AddComponent<SceneMusic>();
        scene->music = std::move(music);
        scene->ambience = std::move(ambience);
        scene->ambienceVolume = 0.5f;
        scene->fadeDuration = 1;
        scene->shopMusic = {"shop", "shop"};
        scene->trialMusic = {"trial", ""};
        return scene;
    }

    struct Heard {
        std::string clip;  // empty: silent
        float volume;
    };
    // A missing clip, a source that is not playing and a volume of exactly 0 all count as silent.
    // The index must name an existing source, as the result is not checked for null.
    Heard Channel(int index) {
        AudioSource* source = controller->GetLoopSource(index);
        if (!source->Clip() || !source->IsPlaying() || source->Volume() == 0) return {"", 0};
        return {source->Clip()->Name(), source->Volume()};
    }
    void ExpectHeard(int index, const Heard& want, const char* when) {
        const Heard got = Channel(index);
        EXPECT_EQ(got.clip, want.clip) << when << ", loop source " << index;
        EXPECT_NEAR(got.volume, want.volume, 1e-3) << when << ", loop source " << index;
    }

    AudioController* controller = nullptr;
};

}  // namespace

TEST_F(SceneMusicTest, PiecesCrossFadeWhileTheRoomToneGoesOn) {
    Scene("theme", "room");
    Frame();
    ExpectHeard(0, {"", 0}, "the first frame: fading in from silence");
    Advance(1.1);
    ExpectHeard(0, {"theme", 1}, "after the fade");
    ExpectHeard(2, {"room", 0.5f}, "after the fade");

    // A clip that states no bar length is on a bar line everywhere: the change comes at once,
    // the old piece ringing out briefly on the second channel.
    SceneMusic::ShopBegins(1);
    Frames(2);
    ExpectHeard(0, {"shop", 1}, "the shop");
    EXPECT_EQ(Channel(1).clip, "theme") << "the old piece rings out";
    ExpectHeard(2, {"room", 0.5f}, "during the change");
    Advance(SceneMusic::HANDOVER_SECONDS + 0.1);
    ExpectHeard(1, {"", 0}, "after the change");
    ExpectHeard(0, {"shop", 1}, "the shop");

    SceneMusic::TrialBegins(0);
    Advance(1.1);
    ExpectHeard(0, {"trial", 1}, "a trial");
    SceneMusic::TrialBegins(1);  // the final trial brings its own music
    Advance(1.1);
    ExpectHeard(0, {"", 0}, "the final trial");
    SceneMusic::ShopBegins(7);  // a round without a piece
    Advance(1.1);
    ExpectHeard(0, {"", 0}, "past the listed rounds");
    ExpectHeard(2, {"room", 0.5f}, "to the end");
}

TEST_F(SceneMusicTest, ASceneWithoutMusicOrRoomToneFadesBothOut) {
    Scene("theme", "room");
    Advance(1.1);
    // The frame after Destroy lets the old scene's component go before the next one is made. The
    // loop sources belong to the controller and keep playing meanwhile.
    World::Destroy(&SceneMusic::instance->gameObject());
    Frame();
    Scene("", "");
    Advance(1.1);
    ExpectHeard(0, {"", 0}, "the next scene");
    ExpectHeard(2, {"", 0}, "the next scene");
}

TEST_F(SceneMusicTest, TheSamePieceInTheNextSceneCarriesOn) {
    Scene("theme", "");
    Advance(3);
    // About three seconds in. Half a second into the next scene the position must lie beyond this,
    // and the full volume shows that no new fade-in was started.
    const double position = controller->GetLoopSource(0)->PlaybackTime();
    World::Destroy(&SceneMusic::instance->gameObject());
    Frame();
    Scene("theme", "");
    Advance(0.5);
    ExpectHeard(0, {"theme", 1}, "the next scene");
    EXPECT_GT(controller->GetLoopSource(0)->PlaybackTime(), position) << "not restarted";
}

TEST_F(SceneMusicTest, APieceThatFadedOutStartsOverWhenASceneAsksForItAgain) {
    Scene("theme", "");
    Advance(3);
    World::Destroy(&SceneMusic::instance->gameObject());
    Frame();
    Scene("", "");
    Advance(1.1);
    ExpectHeard(0, {"", 0}, "a scene without music");
    World::Destroy(&SceneMusic::instance->gameObject());
    Frame();
    Scene("theme", "");
    // From silence only the fade-in half of the one-second fade is needed, so the theme is at full
    // volume by now. Had it resumed where it faded out, its position would be past three seconds
    // instead of below one.
    Advance(0.6);
    ExpectHeard(0, {"theme", 1}, "the theme again");
    EXPECT_LT(controller->GetLoopSource(0)->PlaybackTime(), 1.0) << "from its start";
}

// The change waits for the playing piece's next bar line, from the trace's
// `sound` frames alone: the new piece starts a whole number of bars after the
// old one did, and asking again for the piece that plays restarts nothing.
TEST_F(SceneMusicTest, ChangesLandOnTheBarLinesOfThePlayingPiece) {
    constexpr double BAR = 0.75;  // seconds: 80 bpm in 4/4
    auto barred = std::make_shared<AudioClip>("theme", 8000, 1, std::vector<float>(8000 * 10, 0.25f));
    barred->SetBarSeconds(BAR);
    controller->loops[0] = barred;
    std::vector<std::pair<std::string, int>> starts;  // loop clip, frame
    Trace::SetListener([&starts](std::string_view kind, std::string_view line) {
        if (kind != "sound" || line.find("\"loop\":true") == std::string_view::npos) return;
        const size_t id = line.find("\"id\":\"") + 6, frame = line.find("\"f\":") + 4;
        starts.emplace_back(std::string(line.substr(id, line.find('"', id) - id)), std::stoi(std::string(line.substr(frame))));
    });
    Scene("theme", "");
    Advance(1.9);  // well inside a bar
    SceneMusic::ShopBegins(1);
    SceneMusic::ShopBegins(1);  // asked twice: still one change
    Advance(1.2);
    Trace::SetListener(nullptr);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0].first, "theme");
    EXPECT_EQ(starts[1].first, "shop");
    const double bars = (starts[1].second - starts[0].second) * FRAME / BAR;
    EXPECT_NEAR(bars, std::round(bars), 1.5 * FRAME / BAR) << "the change is " << bars << " bars in";
    EXPECT_EQ(std::round(bars), 3) << "the next bar line after 1.9 s";
    SceneMusic::ShopBegins(0);  // the same piece again
    Advance(1);
    EXPECT_GT(controller->GetLoopSource(0)->PlaybackTime(), 1.5) << "not restarted";
}
