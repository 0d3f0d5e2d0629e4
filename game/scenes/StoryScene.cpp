#include "game/scenes/StoryScene.h"
#include "engine/assets/Languages.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/time/Time.h"
#include "game/docket/Docket.h"
#include "game/flow/GameFlowManager.h"
#include "game/focus/KeyboardFocus.h"
#include "game/interaction/Interactable.h"
#include "game/pixel/ArtGrid.h"
#include "game/save/Profile.h"
#include "game/save/RunSaves.h"
#include "game/audio/AudioController.h"
#include "game/scenes/SceneAudio.h"
#include "game/core/SceneTransition.h"

REGISTER_COMPONENT(StoryScene);

namespace {
constexpr float START_WAIT = 2;
constexpr float LINE_PAUSE = 0.1f;
constexpr float QUICK_MUSIC_FADE = 0.1f;
constexpr float MUSIC_FADE = 1;
constexpr float LEAVE_WAIT = 0.25f;
// The closing line of the last story stays up this long before the game goes back to the title by itself.
constexpr float CLOSING_LINGER = 12;

// The next line: the pointer held, or Space or Return going down. While the
// focus is on something, the keys (and the pointer they drive) press it.
bool TurnsThePage() {
    if (KeyboardFocus::Shown() && KeyboardFocus::Focused()) return false;
    return Input::GetMouseButton(0) || Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Return);
}
bool AnyKeyHeld() { return Input::AnyKey(); }
}  // namespace

void StoryScene::Reflect(Reflector& r) {
    r.Field("final", final);
    r.Field("text", text);
    r.Text("lines", lines);
    r.Field("skipButton", skipButton);
    r.Field("skipInset", skipInset);
}

void StoryScene::Start() {
    // A fast-forward held as the previous scene ended must not carry over.
    Time::SetTimeScale(1);
    if (!final) {
        // A continued run draws on from where its save left the random source.
        if (std::optional<RunState> continued = RunSaves::TakePending(); continued && !continued->round)
            RunSaves::RestoreDraws(*continued);
        RunSaves::SaveAtStory(GameFlowManager::defendantIndex);
    }
    KeyboardFocus::SetSceneAction(this);
    if (Interactable* skip = skipButton.Get()) {
        skip->gameObject().SetActive(Profile::HasSeenStory(SceneManager::CurrentName()));
        skip->CursorSelectStarted.Add([self = Ref<StoryScene>(this)](Interactable*) {
            if (self) self->Skip();
        });
    }
    PlaceSkipButton();
    StartSequence(StorySequence());
    SetTextShown(false);
}

void StoryScene::ManagedLateUpdate() { PlaceSkipButton(); }

void StoryScene::PlaceSkipButton() {
    const Camera* camera = Camera::Main();
    if (!skipButton || !camera) return;
    Vec2 min, max;
    camera->ViewBounds(min, max);
    Transform& at = skipButton->transform();
    at.SetPosition({ArtGrid::Round(min.x + skipInset.x), ArtGrid::Round(max.y - skipInset.y), at.Position().z});
}

void StoryScene::Skip() {
    if (leaving) return;
    StopAllSequences();
    SetTextShown(false);
    StartSequence(LeaveSequence());
}

namespace {
bool PieceStillPlaying() {
    AudioController* audio = AudioController::Instance();
    return audio && audio->PlayingMusicEffect();
}
}  // namespace

Sequence StoryScene::MusicSequence() {
    co_await WaitUntil([] { return !PieceStillPlaying(); });
    if (!stoppedMusic) music = Ref<AudioSource>(SceneAudio::PlayLooping(Sounds::WAITING_MUSIC));
}

Sequence StoryScene::StorySequence() {
    music = {};
    stoppedMusic = false;
    if (!final && PieceStillPlaying())
        StartSequence(MusicSequence());
    else if (!final)
        music = Ref<AudioSource>(SceneAudio::PlayLooping(Sounds::WAITING_MUSIC));
    co_await Wait(START_WAIT);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == STOP_MUSIC_LINE) {
            stoppedMusic = true;
            SceneAudio::FadeOut(music.Get(), QUICK_MUSIC_FADE);
            continue;
        }
        // The last story's closing line stays on screen until the game leaves.
        if (final && i + 1 == lines.size()) {
            ShowClosingLine(lines[i]);
            break;
        }
        co_await ShowLine(lines[i]);
    }
    if (final) {
        co_await Wait(LEAVE_WAIT);
        const float until = Time::TimeSinceLevelLoad() + CLOSING_LINGER;
        co_await WaitUntil([until] { return AnyKeyHeld() || Time::TimeSinceLevelLoad() >= until; });
    }
    co_await LeaveSequence();
}

Sequence StoryScene::LeaveSequence() {
    leaving = true;
    Profile::StorySeen(SceneManager::CurrentName());
    if (final) {
        // The story is over: a game started again from the title begins with
        // the first defendant (past the last one there is no courtroom to play).
        GameFlowManager::defendantIndex = 0;
        Dockets::Start({});
        RunSaves::Remove();
        if (SceneTransition::instance) SceneTransition::instance->Transition(false);
        co_await Wait(1 / SceneTransition::FADE_RATE);
        SceneManager::LoadScene("Title");
        co_return;
    }
    if (!stoppedMusic) SceneAudio::FadeOut(music.Get(), MUSIC_FADE);
    co_await Wait(LEAVE_WAIT);
    if (SceneTransition::instance) SceneTransition::instance->Transition(false);
    SceneManager::LoadScene("Main");
}

Sequence StoryScene::ShowLine(std::string line) {
    SetTextShown(true);
    if (text) text->Compose([line = std::move(line)] { return Languages::Localize(line); });
    SceneAudio::Play(Sounds::BLIP);
    co_await Wait(LINE_PAUSE);
    co_await WaitUntil(&TurnsThePage);
    SetTextShown(false);
    co_await Wait(LINE_PAUSE);
}

void StoryScene::ShowClosingLine(std::string line) {
    SetTextShown(true);
    if (text) text->SetText(std::move(line));
    SceneAudio::Play(Sounds::BLIP);
}

void StoryScene::SetTextShown(bool shown) {
    if (text) text->gameObject().SetActive(shown);
}
