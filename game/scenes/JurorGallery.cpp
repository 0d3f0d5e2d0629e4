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
#include "game/jury/JurorCard.h"

REGISTER_COMPONENT(JurorGallery);

namespace {
const TextKey PAGE_LABEL{"gallery.page"};

int TypeCount() {
    const JurorRoster* roster = JurorRosterModule::Roster();
    return roster ? int(roster->Types().size()) : 0;
}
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

int JurorGallery::PageCount() const {
    int perPage = columns * rows;
    return std::max(1, (TypeCount() + perPage - 1) / perPage);
}

void JurorGallery::Start() { ShowPage(0); }

void JurorGallery::ManagedUpdate() {
    bool next = Input::GetMouseButtonDown(0) || Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Space);
    bool previous = Input::GetKeyDown(Key::Left);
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
    const int last = std::min(TypeCount(), first + perPage);
    for (int k = first; k < last; ++k) {
        const JurorData& type = roster->Types()[size_t(k)];
        int slot = k - first;
        Vec2 at = origin + Vec2{step.x * float(slot % columns), step.y * float(slot / columns)};
        GameObject* object = Instantiate(JurorRosterModule::TemplateOf(type.id), Vec3{at.x, at.y, 0}, &transform());
        JurorInteractable* juror = object ? object->GetComponent<JurorInteractable>() : nullptr;
        if (!juror) {
            if (object) World::Destroy(object);
            continue;
        }
        // A picture, not a piece: nothing here may be dragged or bought.
        juror->SetCollisionEnabled(false);
        shown.emplace_back(object);
        // A card keeps to its juror's x within xExtent of its parent: held at
        // its own place beside the juror by a parent there and no extent.
        GameObject* place = World::CreateObject("CardPlace", &transform());
        place->transform().SetPosition({at.x + cardOffset.x, at.y + cardOffset.y, 0});
        shown.emplace_back(place);
        GameObject* cardObject = Instantiate(cardTemplate, Vec3{at.x + cardOffset.x, at.y + cardOffset.y, 0},
                                             &place->transform());
        if (JurorCard* card = cardObject ? cardObject->GetComponent<JurorCard>() : nullptr) {
            card->juror = juror;
            card->xExtent = 0;
            card->DisplayData(type);
        }
    }
    if (pageText)
        pageText->SetText(PAGE_LABEL.Get() + std::to_string(page + 1) + " / " + std::to_string(PageCount()));
}
