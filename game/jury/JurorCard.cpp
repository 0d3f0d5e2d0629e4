/*
 * Keeps a juror's card filled in, placed and layered. Start writes the juror's record into the
 * texts and badge and makes the card known to the juror, which uses that link to pulse the badge
 * while its after-vote action runs. From then on each update follows the juror's x, asks where the
 * pointer is, and derives the sorting orders and the badge word's visibility from pointer, drag
 * and pulse. Texts are set as functions that look up the current language when they run.
 */
#include "game/jury/JurorCard.h"
#include <algorithm>
#include "engine/assets/Languages.h"
#include "engine/assets/StringTable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/interaction/GameCursor.h"
#include "game/jury/JurorInteractable.h"

REGISTER_COMPONENT(JurorCard);

namespace {
constexpr Vec3 PULSE_SCALE{1.5f, 1.5f, 1};
constexpr Vec3 REST_SCALE{1, 1, 1};
constexpr float PULSE_DURATION = 0.1f;
// Plate around the word: an art pixel at the ends, half of one above and below.
constexpr Vec2 LABEL_PADDING{0.04f, 0.02f};
// The word ends an art pixel left of the badge as drawn, so the pulsing badge never covers it.
constexpr float LABEL_GAP = 0.04f;
// The cards of a full bench overlap by a few art pixels. Among cards of one
// order the nearer is drawn later, so each lies over its right-hand
// neighbour's left frame and the badge on its own top-right corner stays whole.
constexpr float OVERLAP_DEPTH_PER_UNIT = 0.001f;

// The group order ranks the whole card against other cards; title and detail go to the card's two
// text renderers.
struct CardOrders {
    int group, title, detail;
};
constexpr CardOrders DRAGGED_ORDERS{12, 15, 13};
// Above its resting neighbours, below a dragged card; a pointed badge above a pointed neighbour.
constexpr CardOrders SHOWN_ORDERS{7, 5, 3};
constexpr CardOrders BADGE_POINTED_ORDERS{8, 5, 3};
constexpr CardOrders RESTING_ORDERS{2, 5, 3};

const TextKey DEFAULT_GUILTY{"card.defaultGuilty"};
const TextKey DEFAULT_INNOCENT{"card.defaultInnocent"};

// The glossary's word for each after-vote action, as the badge's label says it.
const TextKey BADGE_CHANGE_LEFT_TO_INNOCENT{"card.badgeChangeLeftToInnocent"};
const TextKey BADGE_EXTRA_VOTE{"card.badgeExtraVote"};
const TextKey BADGE_DOUBLE_ACTIVATE{"card.badgeDoubleActivate"};
const TextKey BADGE_SWITCH_ALL{"card.badgeSwitchAll"};
const TextKey BADGE_GAIN_CASH{"card.badgeGainCash"};
const TextKey BADGE_CHANGE_LEFT_TO_GUILTY{"card.badgeChangeLeftToGuilty"};
const TextKey BADGE_FORCE_NEIGHBOUR_VOTE{"card.badgeForceNeighbourVote"};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added action.
std::string BadgeLabel(AfterVoteAction action) {
    switch (action) {
        case AfterVoteAction::None: return "";
        case AfterVoteAction::ChangeLeftToInnocent: return BADGE_CHANGE_LEFT_TO_INNOCENT.Get();
        case AfterVoteAction::ExtraVote: return BADGE_EXTRA_VOTE.Get();
        case AfterVoteAction::DoubleActivate: return BADGE_DOUBLE_ACTIVATE.Get();
        case AfterVoteAction::SwitchAll: return BADGE_SWITCH_ALL.Get();
        case AfterVoteAction::GainCash: return BADGE_GAIN_CASH.Get();
        case AfterVoteAction::ChangeLeftToGuilty: return BADGE_CHANGE_LEFT_TO_GUILTY.Get();
        case AfterVoteAction::ForceNeighbourVote: return BADGE_FORCE_NEIGHBOUR_VOTE.Get();
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// Uncertain and None have no prefix, so the shop card of an undecided juror shows its rules alone.
std::string DefaultVotePrefix(Disposition disposition, Language language) {
    switch (disposition) {
        case Disposition::Guilty: return DEFAULT_GUILTY.Get(language);
        case Disposition::Innocent: return DEFAULT_INNOCENT.Get(language);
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
    r.Field("badgeLabel", badgeLabel);
    r.Field("badgeLabelPlate", badgeLabelPlate);
    r.Field("badgeLabelText", badgeLabelText);
}

// isBuyPhase must be set before this runs, because DisplayData picks the rules text and the badge
// by it. A card without a juror stays unfilled, and its next update destroys it.
void JurorCard::Start() {
    JurorInteractable* described = juror.Get();
    if (!described) return;
    DisplayData(described->Data());
    described->SetCard(this);
}

std::string JurorCard::TitleOf(const JurorData& data, Language language) {
    return Languages::Localize(data.nameText, language);
}

std::string JurorCard::RulesOf(const JurorData& data, bool shopCard, Language language) {
    // Nothing is inserted between prefix and rules, so any space or line break has to be part of
    // the strings.
    return (shopCard ? DefaultVotePrefix(data.disposition, language) : "") +
           Languages::Localize(data.detailText, language);
}

// The text functions capture copies of the record or the action, so they don't depend on the
// caller's reference staying valid.
void JurorCard::DisplayData(const JurorData& data) {
    if (auto* title = titleText.Get()) title->Compose([data] { return TitleOf(data, Languages::Current()); });
    if (auto* detail = detailText.Get())
        detail->Compose([data, shop = isBuyPhase] { return RulesOf(data, shop, Languages::Current()); });
    if (actionBadge) actionBadge->SetActive(data.afterVoteAction != AfterVoteAction::None && !isBuyPhase);
    // The enum value is the index: GainCash is 5 and takes badgeIcons[5], so the list needs an
    // entry for None at 0. A list too short leaves the sprite as it was.
    auto icon = std::size_t(data.afterVoteAction);
    if (auto* renderer = badgeIcon.Get(); renderer && icon < badgeIcons.size()) renderer->sprite = badgeIcons[icon];
    if (auto* label = badgeLabelText.Get())
        label->Compose([action = data.afterVoteAction] { return BadgeLabel(action); });
    // Hidden until an update finds the card pointed at or the badge pulsing.
    if (badgeLabel) badgeLabel->SetActive(false);
}

// Without a badge the flag stays unchanged too. ManagedUpdate reads the flag, so the word stays up
// while the action runs even with the pointer elsewhere.
void JurorCard::SetActionBadgePulsing(bool pulsing) {
    GameObject* badge = actionBadge.Get();
    if (!badge) return;
    badgePulsing = pulsing;
    TweenOptions pulse;
    pulse.curve = &Curves::EaseInOut();
    if (pulsing) {
        pulse.pingPong = true;
        Tween::Scale(badge, PULSE_SCALE, PULSE_DURATION, pulse);
    } else {
        // Cancelled before the return to rest starts; the other way round, the cancel would also
        // hit the new tween.
        Tween::Cancel(badge);
        Tween::Scale(badge, REST_SCALE, PULSE_DURATION, pulse);
    }
}

void JurorCard::ManagedUpdate() {
    JurorInteractable* described = juror.Get();
    if (!described) {
        // Everything below needs the juror, so the update ends here.
        World::Destroy(&gameObject());
        return;
    }
    Transform& xform = transform();
    // The juror's x is a world position and the limit is in the parent's space, so x is set in
    // world space first and read back as local.
    xform.SetPosition({described->transform().Position().x, xform.Position().y, 0});
    Vec3 local = xform.LocalPosition();
    // xExtent must not be negative, as std::clamp needs its lower bound at or below the upper.
    // With an extent of 3, a local x of 3.4 becomes 3 and the depth 0.003.
    const float x = std::clamp(local.x, -xExtent, xExtent);
    xform.SetLocalPosition({x, local.y, x * OVERLAP_DEPTH_PER_UNIT});
    // Pointed at, or its action running: the whole badge and its word in front of the neighbours.
    Pointing pointing = PointedAt();
    bool shown = pointing != Pointing::None || badgePulsing;
    // The first match wins, so a dragged card gets group order 12 even with the pointer on its
    // badge.
    const CardOrders& orders = described->BeingDragged()     ? DRAGGED_ORDERS
                               : pointing == Pointing::Badge ? BADGE_POINTED_ORDERS
                               : shown                       ? SHOWN_ORDERS
                                                             : RESTING_ORDERS;
    if (auto* group = sortingGroup.Get()) group->sortingOrder = orders.group;
    if (auto* title = titleText.Get()) title->sortingOrder = orders.title;
    if (auto* detail = detailText.Get()) detail->sortingOrder = orders.detail;
    GameObject* badge = actionBadge.Get();
    if (GameObject* label = badgeLabel.Get()) {
        // Follows the badge's own active flag, so shop cards and jurors without an action show no
        // word.
        label->SetActive(badge && badge->ActiveSelf() && shown);
        if (label->ActiveSelf()) {
            PlaceLabelBesideBadge();
            FitLabelPlate();
        }
    }
}

// Needs both badge and label; ManagedUpdate calls this only with the label active, which takes an
// active badge.
void JurorCard::PlaceLabelBesideBadge() {
    const auto* picture = actionBadge->GetComponent<SpriteRenderer>();
    WorldBounds drawn{};
    if (!picture || !picture->GetWorldBounds(drawn)) return;
    Transform& xform = badgeLabel->transform();
    const Vec3 at = xform.Position();
    // Only x changes. A badge whose left edge is drawn at 1.50 puts the word's right end at 1.46,
    // and the end moves further left as the pulse widens the badge.
    xform.SetPosition({drawn.min.x - LABEL_GAP, at.y, at.z});
}

void JurorCard::FitLabelPlate() {
    TextRenderer* text = badgeLabelText.Get();
    SpriteRenderer* plate = badgeLabelPlate.Get();
    WorldBounds word{};
    if (!text || !plate || !plate->sprite || !text->GetWorldBounds(word)) return;
    // The word as the pass that last drew it laid it out: in screen pixels.
    Vec2 size = word.max - word.min + LABEL_PADDING * 2;
    Vec2 pixel = plate->sprite->WorldSize();
    Transform& xform = plate->transform();
    // A word of 0.80 by 0.20 needs a plate of 0.88 by 0.24; a sprite of 0.04 by 0.04 is then
    // scaled 22 by 6.
    xform.SetLocalScale({size.x / pixel.x, size.y / pixel.y, 1});
    // Only the parent's position is subtracted, so the parent must exist and be neither scaled nor
    // rotated.
    Vec2 centre = (word.min + word.max) * 0.5f - xform.Parent()->Position().XY();
    xform.SetLocalPosition({centre.x, centre.y, 0});
}

JurorCard::Pointing JurorCard::PointedAt() const {
    GameCursor* cursor = GameCursor::instance.Get();
    if (!cursor) return Pointing::None;
    Vec2 pointer = cursor->PointerWorldPosition().XY();
    // An inactive object is never under the pointer, so a hidden badge can't claim it.
    auto under = [pointer](const GameObject* object, RememberedComponent<SpriteRenderer>& pictureOf) {
        if (!object || !object->ActiveInHierarchy()) return false;
        const SpriteRenderer* picture = pictureOf.Of(object);
        WorldBounds drawn{};
        return picture && picture->GetWorldBounds(drawn) && Rect{drawn.min, drawn.max}.Contains(pointer);
    };
    if (under(actionBadge.Get(), badgePicture)) return Pointing::Badge;
    if (under(&gameObject(), cardPicture)) return Pointing::CardOrJuror;
    const JurorInteractable* described = juror.Get();
    // The juror is tested by its collider's bounds, the card and badge by their drawn pictures.
    const BoxCollider2D* body = described ? jurorBody.Of(&described->gameObject()) : nullptr;
    return body && body->Bounds().Contains(pointer) ? Pointing::CardOrJuror : Pointing::None;
}
