/*
 * Shows the juror types page by page and steps through the pages on input. ShowPage destroys the
 * objects of the old page, places a figure and a card for the types of the new one and records
 * them in shown for the next Clear.
 */
#include "game/scenes/JurorGallery.h"
#include <algorithm>
#include <string>
#include "engine/assets/StringTable.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorRosterModule.h"
#include "game/scenes/JurorPicture.h"

REGISTER_COMPONENT(JurorGallery);

namespace {
const TextKey PAGE_LABEL{"gallery.page"};
}  // namespace

void JurorGallery::Reflect(Reflector& r) {
    r.Field("cardTemplate", cardTemplate);
    r.Field("origin", origin);
    r.Field("step", step);
    r.Field("cardOffset", cardOffset);
    r.Field("columns", columns, AT_LEAST_ONE);
    r.Field("rows", rows, AT_LEAST_ONE);
    r.Field("pageText", pageText);
}

// The product is a divisor in JurorPicture::PageCount, so columns and rows must not be 0.
int JurorGallery::PageCount() const { return JurorPicture::PageCount(columns * rows); }

void JurorGallery::Start() { ShowPage(0); }

void JurorGallery::ManagedUpdate() {
    bool next = Input::GetMouseButtonDown(0) || Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Space);
    bool previous = Input::GetKeyDown(Key::Left);
    // Adding PageCount() - 1 steps back without going below 0: from page 0 of 3, (0 + 3 - 1) % 3
    // is 2. next wins when both are pressed.
    if (next) ShowPage((page + 1) % PageCount());
    else if (previous) ShowPage((page + PageCount() - 1) % PageCount());
}

void JurorGallery::Clear() {
    for (auto& object : shown)
        if (object) World::Destroy(object.Get());
    shown.clear();
}

void JurorGallery::ShowPage(int index) {
    Clear();
    page = index;
    const JurorRoster* roster = JurorRosterModule::Roster();
    if (!roster) return;
    const int perPage = columns * rows;
    const int first = page * perPage;
    const int last = std::min(JurorPicture::TypeCount(), first + perPage);
    for (int k = first; k < last; ++k) {
        const JurorData& type = roster->Types()[size_t(k)];
        int slot = k - first;
        // Slots fill row by row: with 4 columns slot 6 is column 2 of row 1, at origin plus (8,
        // -2.3) for the default step.
        Vec2 at = origin + Vec2{step.x * float(slot % columns), step.y * float(slot / columns)};
        JurorInteractable* juror = JurorPicture::PlaceFigure(type, at, transform());
        // A type without a figure leaves its slot empty; later ones keep their places.
        if (!juror) continue;
        shown.emplace_back(&juror->gameObject());
        shown.emplace_back(JurorPicture::PlaceCard(cardTemplate, *juror, type, at + cardOffset, transform()));
    }
    if (pageText)
        pageText->SetText(PAGE_LABEL.Get() + std::to_string(page + 1) + " / " + std::to_string(PageCount()));
}
