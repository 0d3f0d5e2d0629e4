/*
 * Runs the title's row of buttons and decides whether a press may start a new game. The saved run
 * is read once at initialization and decides which buttons show and whether a start must ask
 * first. StartScreen calls LetsNewGameStart while the pointer is held; button presses are handled
 * there, while the menu's own update only draws hover and press. Starting a run goes back through
 * StartScreen's Leave, and the collection is loaded directly.
 */
#include "game/scenes/TitleMenu.h"
#include <functional>
#include "engine/assets/Reflect.h"
#include "engine/assets/StringTable.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/audio/AudioController.h"
#include "game/docket/Docket.h"
#include "game/flow/GameFlowManager.h"
#include "game/save/Profile.h"
#include "game/save/RunSaves.h"
#include "game/scenes/StartScreen.h"
#include "game/shell/ButtonPress.h"
#include "game/shell/MenuButton.h"

REGISTER_COMPONENT(TitleMenu);

namespace {
const TextKey CONTINUE_LABEL{"title.continue"};
const TextKey COLLECTION_LABEL{"title.collection"};
const TextKey APPEAL_LABEL{"title.appeal"};
const TextKey DAILY_LABEL{"title.daily"};
const TextKey DAILY_WON{"title.dailyWon"};
const TextKey DAILY_LOST{"title.dailyLost"};

void Label(TextRenderer* text, std::function<std::string()> compose) {
    if (text) text->Compose(std::move(compose));
}
const TextKey OVERWRITE_NOTICE{"title.overwrite"};
}  // namespace

void TitleMenu::Reflect(Reflector& r) {
    r.Field("continueButton", continueButton);
    r.Field("appealButton", appealButton);
    r.Field("dailyButton", dailyButton);
    r.Field("collectionButton", collectionButton);
    r.Field("appealLabel", appealLabel);
    r.Field("appealShadow", appealShadow);
    r.Field("dailyLabel", dailyLabel);
    r.Field("dailyShadow", dailyShadow);
    r.Field("continueLabel", continueLabel);
    r.Field("continueShadow", continueShadow);
    r.Field("collectionLabel", collectionLabel);
    r.Field("collectionShadow", collectionShadow);
    r.Field("notice", notice);
    r.Field("noticeShadow", noticeShadow);
    r.Field("buttonSpacing", buttonSpacing);
    r.Field("clickSound", clickSound);
}

void TitleMenu::ManagedInitialize() {
    instance = this;
    saved = RunSaves::Read();
    if (continueButton) continueButton->gameObject().SetActive(saved.has_value());
    if (appealButton) appealButton->gameObject().SetActive(Profile::Current().appealOpen);
    // The appeal on offer is the one after those won: with none won the label stands alone, with
    // two won it ends in " 3". StartAppeal computes the same number for the docket.
    const int appeal = Profile::Current().appealsWon + 1;
    for (TextRenderer* text : {continueLabel.Get(), continueShadow.Get()}) Label(text, [] { return CONTINUE_LABEL.Get(); });
    for (TextRenderer* text : {appealLabel.Get(), appealShadow.Get()})
        Label(text, [appeal] { return APPEAL_LABEL.Get() + (appeal > 1 ? " " + std::to_string(appeal) : ""); });
    for (TextRenderer* text : {dailyLabel.Get(), dailyShadow.Get()}) Label(text, [] { return DAILY_LABEL.Get(); });
    for (TextRenderer* text : {collectionLabel.Get(), collectionShadow.Get()})
        Label(text, [] { return COLLECTION_LABEL.Get(); });
    SetText(notice.Get(), "");
    SetText(noticeShadow.Get(), "");
    // Comes after the buttons are switched on or off, since the row counts just the active ones.
    LayOutRow();
}

std::vector<MenuButton*> TitleMenu::ShownButtons() const {
    std::vector<MenuButton*> shown;
    for (MenuButton* button : {continueButton.Get(), appealButton.Get(), dailyButton.Get(), collectionButton.Get()})
        if (button && button->gameObject().ActiveSelf()) shown.push_back(button);
    return shown;
}

void TitleMenu::LayOutRow() {
    const std::vector<MenuButton*> shown = ShownButtons();
    for (size_t k = 0; k < shown.size(); ++k) {
        // Centres the row on its parent: with a spacing of 4, three buttons stand at -4, 0 and 4,
        // two at -2 and 2. An empty row never gets here, so size() - 1 cannot wrap around.
        const float x = (float(k) - float(shown.size() - 1) / 2) * buttonSpacing;
        shown[k]->transform().SetLocalPosition({x, 0, 0});
    }
}

void TitleMenu::ManagedUpdate() {
    const Vec2 pointer = ButtonPress::PointerWorld();
    for (MenuButton* button : ShownButtons()) {
        const bool over = button->Contains(pointer);
        button->Show(over, over && Input::GetMouseButton(0));
    }
}

bool TitleMenu::TakeButtonPress() {
    // Acts just on the frame the button goes down, so a held pointer does not repeat a choice.
    if (!Input::GetMouseButtonDown(0)) return false;
    const Vec2 pointer = ButtonPress::PointerWorld();
    if (continueButton && saved && continueButton->Contains(pointer)) {
        Click();
        // Leave is given the scene that continuing the saved run returns.
        if (StartScreen* start = World::FindObjectOfType<StartScreen>()) start->Leave(RunSaves::Continue(*saved));
        saved.reset();
        return true;
    }
    if (appealButton && appealButton->gameObject().ActiveSelf() && appealButton->Contains(pointer)) {
        Click();
        // Over a saved run the first press just brings up the notice; the press is taken either
        // way, so it does not also start a new game.
        if (AskedBeforeReplacingTheSave()) StartAppeal();
        return true;
    }
    if (dailyButton && dailyButton->Contains(pointer)) {
        Click();
        StartDaily();
        return true;
    }
    if (collectionButton && collectionButton->Contains(pointer)) {
        Click();
        SceneManager::LoadScene("Collection");
        return true;
    }
    return false;
}

bool TitleMenu::LetsNewGameStart() {
    if (TakeButtonPress()) return false;
    // A pointer held over a button is no press elsewhere.
    const Vec2 pointer = ButtonPress::PointerWorld();
    // The press itself is taken on its first frame alone, but StartScreen keeps asking while the
    // pointer is held. Without this check, holding on today's case after it was played would start
    // a new game on the next frame when no run is saved.
    for (MenuButton* button : ShownButtons())
        if (button->Contains(pointer)) return false;
    if (!saved) return true;
    // With a saved run a fresh press is required. A held one would otherwise raise the notice on
    // one frame and confirm it on the next.
    if (!Input::GetMouseButtonDown(0)) return false;
    const bool wasAsked = asked;
    // Only the press that raises the notice clicks; the confirming one goes on to StartScreen,
    // whose Leave sounds the horn.
    if (!wasAsked) Click();
    return AskedBeforeReplacingTheSave();
}

bool TitleMenu::AskedBeforeReplacingTheSave() {
    if (!saved) return true;
    // One flag serves both the new game and the appeal, so a notice raised by either is not
    // repeated for the other.
    if (!asked) {
        asked = true;
        ShowNotice(OVERWRITE_NOTICE.Get());
        return false;
    }
    RunSaves::Remove();
    saved.reset();
    return true;
}

void TitleMenu::StartAppeal() {
    StartScreen* start = World::FindObjectOfType<StartScreen>();
    // Checked before anything changes: a start screen that is already leaving is disabled, and a
    // late press must not count another run or swap the docket.
    if (!start || !start->Enabled()) return;
    Profile::RunStarted();
    Dockets::Start(Docket::Appeal(Profile::Current().appealsWon + 1));
    GameFlowManager::defendantIndex = 0;
    start->Leave("Story_1");
}

void TitleMenu::StartDaily() {
    const std::string today = Dockets::LocalDate();
    const auto& played = Profile::Current().daily;
    // Results are kept by local date, the value telling won from lost. A result for today shows
    // that outcome instead of starting the case again.
    if (const auto result = played.find(today); result != played.end()) {
        ShowNotice(result->second ? DAILY_WON.Get() : DAILY_LOST.Get());
        return;
    }
    StartScreen* start = World::FindObjectOfType<StartScreen>();
    if (!start || !start->Enabled()) return;
    Profile::RunStarted();
    Dockets::Start(Docket::Daily(today));
    // The defendant is chosen from the date and the number of defendants, and play goes straight
    // to "Main" without a story scene.
    GameFlowManager::defendantIndex = Dockets::DailyDefendant(today, RunSaves::Limits().defendants);
    start->Leave("Main");
}

void TitleMenu::ShowNotice(const std::string& text) {
    SetText(notice.Get(), text);
    SetText(noticeShadow.Get(), text);
}

void TitleMenu::SetText(TextRenderer* text, const std::string& value) {
    if (text) text->SetText(value);
}

void TitleMenu::Click() {
    if (AudioController* audio = AudioController::Instance(); audio && !clickSound.empty())
        audio->PlaySound2D(clickSound, 1, 0, {}, {}, AudioParams::Randomization(true));
}
