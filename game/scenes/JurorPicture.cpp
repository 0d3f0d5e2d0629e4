#include "game/scenes/JurorPicture.h"
#include <algorithm>
#include "engine/scene/World.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/JurorCard.h"

namespace JurorPicture {

int TypeCount() {
    const JurorRoster* roster = JurorRosterModule::Roster();
    return roster ? int(roster->Types().size()) : 0;
}

int PageCount(int perPage) { return std::max(1, (TypeCount() + perPage - 1) / perPage); }

JurorInteractable* PlaceFigure(const JurorData& type, Vec2 at, Transform& parent) {
    GameObject* object = Instantiate(JurorRosterModule::TemplateOf(type.id), Vec3{at.x, at.y, 0}, &parent);
    JurorInteractable* juror = object ? object->GetComponent<JurorInteractable>() : nullptr;
    if (!juror) {
        if (object) World::Destroy(object);
        return nullptr;
    }
    // A picture, not a piece: nothing here may be dragged or bought.
    juror->SetCollisionEnabled(false);
    return juror;
}

GameObject* PlaceCard(TemplateRef cardTemplate, JurorInteractable& juror, const JurorData& type, Vec2 at,
                      Transform& parent) {
    // A card keeps to its juror's x within xExtent of its parent: held at
    // its own place beside the juror by a parent there and no extent.
    GameObject* place = World::CreateObject("CardPlace", &parent);
    place->transform().SetPosition({at.x, at.y, 0});
    GameObject* cardObject = Instantiate(cardTemplate, Vec3{at.x, at.y, 0}, &place->transform());
    if (JurorCard* card = cardObject ? cardObject->GetComponent<JurorCard>() : nullptr) {
        card->juror = &juror;
        card->xExtent = 0;
        card->DisplayData(type);
    }
    return place;
}

}  // namespace JurorPicture
