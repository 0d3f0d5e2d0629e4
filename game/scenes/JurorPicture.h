#pragma once
// A juror type shown, not played (the gallery, the collection): its idle
// figure that nothing can drag or buy, and its card beside it.
#include "engine/assets/Templates.h"
#include "engine/base/Math.h"

class GameObject;
class JurorInteractable;
class Transform;
struct JurorData;

namespace JurorPicture {
// How many types the roster holds (0 before it loads).
int TypeCount();
// Pages of `perPage` types each that show the whole roster, at least one.
int PageCount(int perPage);
// The type's figure at `at` (its feet) under `parent`; null when the type has no template.
JurorInteractable* PlaceFigure(const JurorData& type, Vec2 at, Transform& parent);
// Its card at `at` (the card's middle), kept there by a place object of its
// own; returns that place, which owns the card.
GameObject* PlaceCard(TemplateRef cardTemplate, JurorInteractable& juror, const JurorData& type, Vec2 at,
                      Transform& parent);
}  // namespace JurorPicture
