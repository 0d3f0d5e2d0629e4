#include "game/scenes/IntroScene.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/time/Time.h"
#include "game/scenes/SceneAudio.h"

REGISTER_COMPONENT(IntroScene);

void IntroScene::Reflect(Reflector& r) {
    r.Field("scrollSpeed", scrollSpeed);
    r.Field("endSceneY", endSceneY);
}

void IntroScene::Start() { musicSource = Ref<AudioSource>(SceneAudio::Play(Sounds::INTRO_MUSIC)); }

void IntroScene::ManagedUpdate() {
    transform().SetPosition(transform().Position() + Vec3(0, 1, 0) * (Time::DeltaTime() * scrollSpeed));
    if (transform().Position().y <= endSceneY) return;
    SetEnabled(false);
    SceneManager::LoadScene("Story_1");
    // Fast-forwarded, the picture ends before the theme: it goes on under the
    // next scene to the end of its phrase, which the story's music waits for.
    SceneAudio::EndOnPhrase(musicSource.Get(), PHRASE_BARS, 1);
}
