/*
 * Runs the collection scene, which shows either a page of jurors or the statistics. Start opens on
 * the jurors, and ManagedUpdate turns a button press into a page turn, a switch of tab or the way
 * back to the title. ShowPage and ShowStatistics rebuild what is seen; the objects a page creates
 * are listed in shown, so that Clear can destroy them before the next page. Types not yet bought
 * appear as silhouettes, recoloured in each late update.
 */
#include "game/collection/JurorCollection.h"
#include <algorithm>
#include <string>
#include "engine/assets/StringTable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/audio/AudioController.h"
#include "game/collection/CollectionText.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorRosterModule.h"
#include "game/save/Profile.h"
#include "game/save/RunSaves.h"
#include "game/scenes/JurorPicture.h"
#include "game/shell/ButtonPress.h"
#include "game/shell/MenuButton.h"

REGISTER_COMPONENT(JurorCollection);

namespace {
const TextKey HEADING{"collection.heading"};
const TextKey STATISTICS_HEADING{"collection.statisticsHeading"};
const TextKey TO_STATISTICS{"collection.toStatistics"};
const TextKey TO_JURORS{"collection.toJurors"};

// Null both for a type without a record and for one whose record has no purchase. The pointer
// leads into the current profile, so it is for use at once and not for keeping.
const ProfileData::Juror* Bought(const std::string& id) {
    const auto& jurors = Profile::Current().jurors;
    const auto found = jurors.find(id);
    return found != jurors.end() && found->second.bought > 0 ? &found->second : nullptr;
}

// The vote bubbles belong to the courtroom; here the card says how a type votes.
void HideBubbles(GameObject& figure) {
    for (const char* name : {"BubbleTop", "BubbleBottom"})
        if (Transform* bubble = figure.transform().Find(name)) bubble->gameObject().SetActive(false);
}
}  // namespace

void JurorCollection::Reflect(Reflector& r) {
    r.Field("cardTemplate", cardTemplate);
    r.Field("hiddenCardTemplate", hiddenCardTemplate);
    r.Field("countsTemplate", countsTemplate);
    r.Field("origin", origin);
    r.Field("step", step);
    r.Field("cardOffset", cardOffset);
    r.Field("countsOffset", countsOffset);
    // At least one column is needed because ShowPage divides by this number, and at least one row
    // so that a page has room for an entry.
    r.Field("columns", columns, AT_LEAST_ONE);
    r.Field("rows", rows, AT_LEAST_ONE);
    r.Field("silhouetteColor", silhouetteColor);
    r.Field("headingText", headingText);
    r.Field("statistics", statistics);
    r.Field("statisticsText", statisticsText);
    r.Field("previousButton", previousButton);
    r.Field("nextButton", nextButton);
    r.Field("tabButton", tabButton);
    r.Field("backButton", backButton);
    r.Field("tabLabel", tabLabel);
    r.Field("tabShadow", tabShadow);
    r.Field("clickSound", clickSound);
}

// ManagedUpdate takes remainders by this count and ShowPage clamps to it less one, so both need it
// to be at least 1.
int JurorCollection::PageCount() const { return JurorPicture::PageCount(columns * rows); }

void JurorCollection::Start() {
    // The lambda captures nothing and reads the profile and the limits when it runs, not when it
    // is handed over.
    if (statisticsText)
        statisticsText->Compose(
            [] { return CollectionText::Statistics(Profile::Current(), RunSaves::Limits().defendants); });
    ShowStatistics(false);
}

void JurorCollection::ManagedUpdate() {
    MenuButton* pressed = ButtonPress::Take({previousButton.Get(), nextButton.Get(), tabButton.Get(), backButton.Get()});
    if (!pressed) return;
    Click();
    // pressed is not null here, so a button missing from the scene cannot match. The last branch
    // is the previous button: from page 0 of 4, (0 + 4 - 1) % 4 gives 3, and adding the count
    // first keeps the remainder from going negative.
    if (pressed == backButton.Get())
        SceneManager::LoadScene("Title");
    else if (pressed == tabButton.Get())
        ShowStatistics(!showingStatistics);
    else if (pressed == nextButton.Get())
        ShowPage((page + 1) % PageCount());
    else
        ShowPage((page + PageCount() - 1) % PageCount());
}

// Only red, green and blue are replaced. The sprite keeps its own alpha, so a part the animation
// has made transparent does not turn solid.
void JurorCollection::ManagedLateUpdate() {
    // After the figures' own animation has set its frame and colours.
    for (auto& sprite : silhouetteSprites)
        if (sprite) sprite->color = Color{silhouetteColor.r, silhouetteColor.g, silhouetteColor.b, sprite->color.a};
}

void JurorCollection::ShowStatistics(bool shownNow) {
    // Set before anything is redrawn, since ShowHeading picks its text by this flag.
    showingStatistics = shownNow;
    if (statistics) statistics->SetActive(shownNow);
    for (MenuButton* button : {previousButton.Get(), nextButton.Get()})
        if (button) button->gameObject().SetActive(!shownNow);
    // The label names the tab a press leads to, not the one on view.
    for (TextRenderer* label : {tabLabel.Get(), tabShadow.Get()})
        if (label) label->Compose([shownNow] { return shownNow ? TO_JURORS.Get() : TO_STATISTICS.Get(); });
    // Clear leaves page alone, so coming back from the statistics shows the page that was left.
    if (shownNow) {
        Clear();
        ShowHeading();
    } else {
        ShowPage(page);
    }
}

// Both lists go together: the silhouette sprites belong to figures in shown, and the late update
// must not go on colouring figures that are being destroyed.
void JurorCollection::Clear() {
    for (auto& object : shown)
        if (object) World::Destroy(object.Get());
    shown.clear();
    silhouetteSprites.clear();
}

void JurorCollection::ShowPage(int index) {
    Clear();
    page = std::clamp(index, 0, PageCount() - 1);
    const int perPage = columns * rows;
    // With 4 columns, 2 rows and 11 types, page 1 starts at 8 and ends at 11, not 16, so the last
    // page holds three entries.
    const int first = page * perPage;
    const int last = std::min(JurorPicture::TypeCount(), first + perPage);
    for (int k = first; k < last; ++k) {
        const int slot = k - first;
        // Slots fill a row before the next begins: with 4 columns, slot 5 is column 1 of row 1,
        // both counted from 0.
        PlaceEntry(k, origin + Vec2{step.x * float(slot % columns), step.y * float(slot / columns)});
    }
    ShowHeading();
}

// typeIndex is not checked here; ShowPage keeps it from 0 to below the type count. If no figure
// can be placed, the slot stays empty and the rest of the page goes on.
void JurorCollection::PlaceEntry(int typeIndex, Vec2 at) {
    const JurorData& type = JurorRosterModule::Roster()->Types()[size_t(typeIndex)];
    JurorInteractable* juror = JurorPicture::PlaceFigure(type, at, transform());
    if (!juror) return;
    // Listed at once, so that Clear also finds the figure when the function returns early below.
    shown.emplace_back(&juror->gameObject());
    HideBubbles(juror->gameObject());
    const ProfileData::Juror* bought = Bought(type.id);
    // A type never bought gets the hidden card and no counts, and its sprites are handed to the
    // late update for colouring.
    if (!bought) {
        std::vector<SpriteRenderer*> sprites;
        juror->gameObject().GetComponentsInChildren(sprites, true);
        for (SpriteRenderer* sprite : sprites) silhouetteSprites.emplace_back(sprite);
        const Vec2 card = at + cardOffset;
        shown.emplace_back(Instantiate(hiddenCardTemplate, Vec3{card.x, card.y, 0}, &transform()));
        return;
    }
    shown.emplace_back(JurorPicture::PlaceCard(cardTemplate, *juror, type, at + cardOffset, transform()));
    const Vec2 place = at + countsOffset;
    GameObject* counts = Instantiate(countsTemplate, Vec3{place.x, place.y, 0}, &transform());
    if (!counts) return;
    shown.emplace_back(counts);
    std::vector<TextRenderer*> texts;
    counts->GetComponentsInChildren(texts, true);
    // A copy, so the lambda does not hold on to the pointer into the profile. The numbers stay as
    // they were when the page was built.
    const ProfileData::Juror numbers = *bought;
    for (TextRenderer* text : texts) text->Compose([numbers] { return CollectionText::Counts(numbers); });
}

void JurorCollection::ShowHeading() {
    if (!headingText) return;
    if (showingStatistics) {
        headingText->Compose([] { return STATISTICS_HEADING.Get(); });
        return;
    }
    // Page 0 of 4 reads "1 / 4". ShowPage sets page before it calls this, and only the heading
    // word is looked up when the lambda runs.
    const std::string pages = std::to_string(page + 1) + " / " + std::to_string(PageCount());
    headingText->Compose([pages] { return HEADING.Get() + pages; });
}

// Without an audio controller or a sound name the press simply stays silent.
void JurorCollection::Click() {
    if (AudioController* audio = AudioController::Instance(); audio && !clickSound.empty())
        audio->PlaySound2D(clickSound, 1, 0, {}, {}, AudioParams::Randomization(true));
}
