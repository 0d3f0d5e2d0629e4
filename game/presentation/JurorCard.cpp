/*
 * Fills a card from a juror's data and keeps it placed and layered with that juror. Start shows
 * the data once and registers the card with the juror; a later change of data needs another
 * DisplayData call. Each update then reads the juror's position and drag state. Most component
 * references are checked before use, so a card may lack a title, detail text or badge.
 */
#include "game/presentation/JurorCard.h"
#include <algorithm>
#include "engine/assets/StringTable.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/jury/JurorInteractable.h"

REGISTER_COMPONENT(JurorCard);

namespace {
constexpr Vec3 PULSE_SCALE{1.5f, 1.5f, 1};
constexpr Vec3 REST_SCALE{1, 1, 1};
constexpr float PULSE_DURATION = 0.1f;

// Sorting orders used together: title and detail stay above the group's own order, and the dragged
// set lies wholly above the resting one (lowest 12 against highest 5).
struct CardOrders {
    int group, title, detail;
};
constexpr CardOrders DRAGGED_ORDERS{12, 15, 13};
constexpr CardOrders RESTING_ORDERS{2, 5, 3};

const TextKey DEFAULT_GUILTY{"card.defaultGuilty"};
const TextKey DEFAULT_INNOCENT{"card.defaultInnocent"};

std::string DefaultVotePrefix(Disposition disposition) {
    switch (disposition) {
        case Disposition::Guilty: return DEFAULT_GUILTY.Get();
        case Disposition::Innocent: return DEFAULT_INNOCENT.Get();
        default: return "";
    }
}
}  // namespace

void JurorCard::Reflect(Reflector& r) {
    r.Field("juror", juror);
    r.Field("isBuyPhase", isBuyPhase);
    r.Field("xExtent", xExtent);
    r.Field("sortingGroup", sortingGroup);
    r.Field("titleText", titleText);
    r.Field("detailText", detailText);
    r.Field("actionBadge", actionBadge);
    r.Field("badgeIcon", badgeIcon);
    r.Field("badgeIcons", badgeIcons);
}

void JurorCard::Start() {
    JurorInteractable* described = juror.Get();
    if (!described) return;
    DisplayData(described->Data());
    described->SetCard(this);
}

void JurorCard::DisplayData(const JurorData& data) {
    if (auto* title = titleText.Get()) title->SetText(data.nameText);
    std::string prefix = isBuyPhase ? DefaultVotePrefix(data.disposition) : "";
    if (auto* detail = detailText.Get()) detail->SetText(prefix + data.detailText);
    if (actionBadge) actionBadge->SetActive(data.afterVoteAction != AfterVoteAction::None && !isBuyPhase);
    // The enum value is the index, so badgeIcons must follow the enum's order. A value past the
    // end of the list leaves the sprite as it was.
    auto icon = std::size_t(data.afterVoteAction);
    if (auto* renderer = badgeIcon.Get(); renderer && icon < badgeIcons.size()) renderer->sprite = badgeIcons[icon];
}

void JurorCard::SetActionBadgePulsing(bool pulsing) {
    GameObject* badge = actionBadge.Get();
    if (!badge) return;
    TweenOptions pulse;
    pulse.curve = &Curves::EaseInOut();
    if (pulsing) {
        pulse.pingPong = true;
        Tween::Scale(badge, PULSE_SCALE, PULSE_DURATION, pulse);
    } else {
        // The pulse is cancelled first so that it does not compete with the tween back to rest
        // over the same scale.
        Tween::Cancel(badge);
        Tween::Scale(badge, REST_SCALE, PULSE_DURATION, pulse);
    }
}

void JurorCard::ManagedUpdate() {
    JurorInteractable* described = juror.Get();
    if (!described) {
        // Without its juror the card has no position to follow, so it removes its whole object and
        // must not go on to the code below.
        World::Destroy(&gameObject());
        return;
    }
    Transform& xform = transform();
    // The order matters: the juror's x is taken in world space, then the result is limited in the
    // parent's space. With xExtent 2, a local x of 3.5 becomes 2. The extent must not be negative,
    // as std::clamp needs its low bound no higher than its high one.
    xform.SetPosition({described->transform().Position().x, xform.Position().y, 0});
    Vec3 local = xform.LocalPosition();
    xform.SetLocalPosition({std::clamp(local.x, -xExtent, xExtent), local.y, 0});
    const CardOrders& orders = described->BeingDragged() ? DRAGGED_ORDERS : RESTING_ORDERS;
    if (auto* group = sortingGroup.Get()) group->sortingOrder = orders.group;
    if (auto* title = titleText.Get()) title->sortingOrder = orders.title;
    if (auto* detail = detailText.Get()) detail->sortingOrder = orders.detail;
}
