#include "game/scenes/TitleMenu.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/StringTable.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/audio/AudioController.h"
#include "game/save/RunSaves.h"
#include "game/scenes/StartScreen.h"
#include "game/shell/MenuButton.h"

REGISTER_COMPONENT(TitleMenu);

namespace {
const TextKey CONTINUE_LABEL{"title.continue"};
const TextKey OVERWRITE_NOTICE{"title.overwrite"};

Vec2 PointerWorld() {
    const Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint(Vec3(Input::MousePosition())).XY() : Input::MousePosition();
}
}  // namespace

void TitleMenu::Reflect(Reflector& r) {
    r.Field("continueButton", continueButton);
    r.Field("continueLabel", continueLabel);
    r.Field("continueShadow", continueShadow);
    r.Field("notice", notice);
    r.Field("noticeShadow", noticeShadow);
    r.Field("clickSound", clickSound);
}

void TitleMenu::ManagedInitialize() {
    instance = this;
    saved = RunSaves::Read();
    if (continueButton) continueButton->gameObject().SetActive(saved.has_value());
    SetText(continueLabel.Get(), CONTINUE_LABEL.Get());
    SetText(continueShadow.Get(), CONTINUE_LABEL.Get());
    SetText(notice.Get(), "");
    SetText(noticeShadow.Get(), "");
}

void TitleMenu::ManagedUpdate() {
    if (!continueButton || !saved) return;
    const bool over = continueButton->Contains(PointerWorld());
    continueButton->Show(over, over && Input::GetMouseButton(0));
}

bool TitleMenu::LetsNewGameStart() {
    if (!saved) return true;
    if (!Input::GetMouseButtonDown(0)) return false;
    if (continueButton && continueButton->Contains(PointerWorld())) {
        Click();
        if (StartScreen* start = World::FindObjectOfType<StartScreen>()) start->Leave(RunSaves::Continue(*saved));
        saved.reset();
        return false;
    }
    if (!asked) {
        asked = true;
        Click();
        SetText(notice.Get(), OVERWRITE_NOTICE.Get());
        SetText(noticeShadow.Get(), OVERWRITE_NOTICE.Get());
        return false;
    }
    RunSaves::Remove();
    return true;
}

void TitleMenu::SetText(TextRenderer* text, const std::string& value) {
    if (text) text->SetText(value);
}

void TitleMenu::Click() {
    if (AudioController* audio = AudioController::Instance(); audio && !clickSound.empty())
        audio->PlaySound2D(clickSound, 1, 0, {}, {}, AudioParams::Randomization(true));
}
