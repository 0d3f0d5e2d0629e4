/*
 * Finds the explanation for a point in the world or for a focused component, with the area it
 * speaks of. At walks the active jurors and takes the first hit among a card's badge, its keywords
 * and the juror's bubble, then tries the cash display. ForFocus does no hit test: it gathers all
 * that applies to one juror into a single text. Areas come from what is drawn now, through
 * renderer bounds and laid-out glyphs. The shared `composed` text and the static buffers mean that
 * calls must not overlap, as on several threads.
 */
#include "game/tooltip/TipTopics.h"
#include <algorithm>
#include <array>
#include <string>
#include <vector>
#include "engine/assets/StringTable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/base/Utf8.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/GameFlowManager.h"
#include "game/jury/BenchArea.h"
#include "game/jury/CashManager.h"
#include "game/jury/Economy.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorAnimController.h"
#include "game/jury/JurorCard.h"

namespace {
const TextKey BUBBLE_GUILTY{"tips.bubbleGuilty"};
const TextKey BUBBLE_INNOCENT{"tips.bubbleInnocent"};
const TextKey BUBBLE_UNCERTAIN{"tips.bubbleUncertain"};
const TextKey CASH_BEFORE_START{"tips.cash"};
const TextKey CASH_AFTER_START{"tips.cashEnd"};

// One per AfterVoteAction value, None first.
const std::array<const TextKey*, 8> BADGE_TIPS = [] {
    // Static because the array keeps their addresses after the lambda has returned.
    static const TextKey extraVote{"tips.badgeExtraVote"}, toGuilty{"tips.badgeChangeLeftToGuilty"},
        toInnocent{"tips.badgeChangeLeftToInnocent"}, cash{"tips.badgeGainCash"},
        neighbour{"tips.badgeForceNeighbourVote"}, switchAll{"tips.badgeSwitchAll"},
        doubleActivate{"tips.badgeDoubleActivate"};
    // Starts as all nulls, and an action without a line below stays null, which BadgeTip reads as
    // nothing to explain. The size must exceed the highest action value used as an index here.
    std::array<const TextKey*, 8> tips{};
    tips[size_t(AfterVoteAction::ExtraVote)] = &extraVote;
    tips[size_t(AfterVoteAction::ChangeLeftToGuilty)] = &toGuilty;
    tips[size_t(AfterVoteAction::ChangeLeftToInnocent)] = &toInnocent;
    tips[size_t(AfterVoteAction::GainCash)] = &cash;
    tips[size_t(AfterVoteAction::ForceNeighbourVote)] = &neighbour;
    tips[size_t(AfterVoteAction::SwitchAll)] = &switchAll;
    tips[size_t(AfterVoteAction::DoubleActivate)] = &doubleActivate;
    return tips;
}();

// A card's keyword as the card writes it, and what it means.
struct Keyword {
    TextKey word, tip;
};
const Keyword KEYWORDS[] = {
    {TextKey{"tips.wordDefault"}, TextKey{"tips.keywordDefault"}},
    {TextKey{"tips.wordAfterVote"}, TextKey{"tips.keywordAfterVote"}},
    {TextKey{"tips.wordAfterTrial"}, TextKey{"tips.keywordAfterTrial"}},
    {TextKey{"tips.wordWhenBought"}, TextKey{"tips.keywordWhenBought"}},
    {TextKey{"tips.wordCannotSell"}, TextKey{"tips.keywordCannotSell"}},
};
// Each keyword's part number is KEYWORD + k, so five keywords take 10 to 14. The count must stay
// under 90 to keep clear of WHOLE.
constexpr int KEYWORD_COUNT = int(std::size(KEYWORDS));

// Parts of a juror, for telling its subjects apart.
enum Part { BUBBLE = 1, BADGE = 2, KEYWORD = 10, WHOLE = 100 };

// Composed explanations keep their storage, so pointing along the bench allocates nothing.
std::string composed;

Rect Union(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

std::optional<Rect> DrawnArea(const GameObject* object) {
    const auto* renderer = object ? object->GetComponent<Renderer>() : nullptr;
    WorldBounds drawn{};
    // No object, no renderer, an inactive object and a renderer that reports no bounds all count
    // as not drawn, so callers need no checks of their own.
    if (!renderer || !object->ActiveInHierarchy() || !renderer->GetWorldBounds(drawn)) return std::nullopt;
    return Rect{drawn.min, drawn.max};
}

template <typename Visit>
void ForEachJuror(Visit visit) {
    // `visit` returns true to end the whole walk, the shop's jurors included. The bench goes
    // first, so its jurors win where areas overlap.
    if (BenchArea* bench = BenchArea::instance.Get())
        for (const Ref<JurorInteractable>& juror : bench->Jurors())
            if (JurorInteractable* j = juror.Get(); j && j->gameObject().ActiveInHierarchy())
                if (visit(*j)) return;
    GameFlowManager* flow = GameFlowManager::instance.Get();
    BuyPhaseSequencer* shop = flow ? flow->buyPhaseSequencer.Get() : nullptr;
    if (!shop) return;
    for (const Ref<JurorInteractable>& juror : shop->buyableJurors)
        if (JurorInteractable* j = juror.Get(); j && j->gameObject().ActiveInHierarchy())
            if (visit(*j)) return;
}

std::optional<Rect> BubbleArea(const JurorInteractable& juror) {
    const JurorAnimController* anim = juror.Anim();
    if (!anim || !anim->dispositionShown) return std::nullopt;
    std::optional<Rect> top = DrawnArea(anim->topBubble.Get());
    std::optional<Rect> bottom = DrawnArea(anim->bottomBubble.Get());
    // With one half drawn, that half is the area; with neither, `bottom` is returned empty.
    if (!top || !bottom) return top ? top : bottom;
    return Union(*top, *bottom);
}

const std::string& BubbleTip(const JurorInteractable& juror) {
    const JurorAnimController* anim = juror.Anim();
    // Judged by the letter sprite on show, not by the juror's data, so the text agrees with what
    // the player sees. A sprite that matches neither letter, or a missing controller, gives the
    // uncertain text.
    const Sprite* letter = anim && anim->bubbleLetter ? anim->bubbleLetter->sprite : nullptr;
    if (anim && letter == anim->guiltyLetterSprite) return BUBBLE_GUILTY.Get();
    if (anim && letter == anim->innocentLetterSprite) return BUBBLE_INNOCENT.Get();
    return BUBBLE_UNCERTAIN.Get();
}

const std::string* BadgeTip(const JurorCard& card) {
    const JurorInteractable* juror = card.juror.Get();
    // A card with no juror counts as action 0, None, whose entry in BADGE_TIPS is null. The range
    // check below must come before the indexing.
    const auto action = juror ? size_t(juror->Data().afterVoteAction) : 0;
    if (!card.actionBadge || !card.actionBadge->ActiveInHierarchy() || action >= BADGE_TIPS.size()) return nullptr;
    return BADGE_TIPS[action] ? &BADGE_TIPS[action]->Get() : nullptr;
}

// Keyword k as its card spells it, spaces left out (the layout makes no
// quads for them); decoded again only when its text changes (a language
// switch, new content).
const std::u32string& Needle(int k) {
    static std::array<std::string, KEYWORD_COUNT> decodedFrom;
    static std::array<std::u32string, KEYWORD_COUNT> needles;
    const std::string& word = KEYWORDS[k].word.Get();
    if (decodedFrom[size_t(k)] != word) {
        decodedFrom[size_t(k)] = word;
        // The old letters must go first, since the loop appends. A word written "After vote" is
        // looked for as "Aftervote".
        needles[size_t(k)].clear();
        for (char32_t c : Utf8::Decode(word))
            if (c != U' ') needles[size_t(k)].push_back(c);
    }
    return needles[size_t(k)];
}

// The rectangle of the first place the rules text, laid out as `quads`,
// spells keyword k.
std::optional<Rect> WordArea(const TextRenderer& text, const std::vector<GlyphQuad>& quads, int k) {
    const std::u32string& needle = Needle(k);
    if (needle.empty() || quads.size() < needle.size()) return std::nullopt;
    // Tries every start that leaves room for the whole word: with 12 quads and a word of 5
    // letters, 0 to 7. The sum on the left avoids an unsigned subtraction.
    for (size_t start = 0; start + needle.size() <= quads.size(); ++start) {
        size_t n = 0;
        while (n < needle.size() && quads[start + n].character == needle[n]) ++n;
        if (n < needle.size()) continue;
        // Every corner in one walk up the parents (the same arithmetic as one at a time).
        static std::vector<Vec3> corners;
        // The buffer is static to reuse its storage, so the corners of the last word found must be
        // cleared out.
        corners.clear();
        for (size_t q = start; q < start + needle.size(); ++q)
            corners.insert(corners.end(), std::begin(quads[q].vertices), std::end(quads[q].vertices));
        text.transform().TransformPoints(corners.data(), corners.size());
        std::optional<Rect> area;
        // Taking the extremes after the transform keeps the box right for scaled or turned text. A
        // word broken over two lines gets one box around both pieces.
        for (const Vec3& corner : corners) {
            const Vec2 p = corner.XY();
            area = area ? Union(*area, {p, p}) : Rect{p, p};
        }
        return area;
    }
    return std::nullopt;
}

// Whether `world` lies near the whole laid-out text: no keyword of it can be
// under a point farther out. The margin is far above any rounding between
// placing the text's box and placing each glyph's corners.
bool NearText(const TextRenderer& text, const std::vector<GlyphQuad>& quads, Vec2 world) {
    constexpr float MARGIN = 0.1f;  // world units; a glyph is about 0.5
    if (quads.empty()) return false;
    // The text's box is found in its own space first, so that only four corners need transforming
    // instead of four for every glyph.
    Vec2 lo = quads.front().vertices[0].XY(), hi = lo;
    for (const GlyphQuad& quad : quads)
        for (const Vec3& v : quad.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
    Vec3 box[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    text.transform().TransformPoints(box, 4);
    Rect near{box[0].XY(), box[0].XY()};
    // Turned text gets an upright box larger than itself, which may let a far point through to the
    // exact test but does not turn a near one away.
    for (const Vec3& corner : box) near = Union(near, {corner.XY(), corner.XY()});
    return world.x >= near.min.x - MARGIN && world.x <= near.max.x + MARGIN && world.y >= near.min.y - MARGIN &&
           world.y <= near.max.y + MARGIN;
}

std::optional<Tip> CardTipAt(JurorCard& card, Vec2 world) {
    if (!card.gameObject().ActiveInHierarchy()) return std::nullopt;
    // The badge goes before the keywords: it wins where they overlap, and a hit on it spares
    // looking at the text's layout.
    if (const std::string* badge = BadgeTip(card))
        if (std::optional<Rect> area = DrawnArea(card.actionBadge.Get()); area && area->Contains(world))
            return Tip{*area, *badge, &card.gameObject(), BADGE};
    TextRenderer* rules = card.detailText.Get();
    if (!rules || !rules->gameObject().ActiveInHierarchy()) return std::nullopt;
    const std::vector<GlyphQuad>& quads = rules->LaidOutQuads();
    // A cheap way out for the usual case of a pointer elsewhere, ahead of a search through the
    // quads for each keyword.
    if (!NearText(*rules, quads, world)) return std::nullopt;
    // Where two keywords' areas share the point, the earlier entry of KEYWORDS wins.
    for (int k = 0; k < KEYWORD_COUNT; ++k)
        if (std::optional<Rect> area = WordArea(*rules, quads, k); area && area->Contains(world))
            return Tip{*area, KEYWORDS[k].tip.Get(), &card.gameObject(), KEYWORD + k};
    return std::nullopt;
}

std::optional<Tip> CashTipAt(Vec2 world) {
    CashManager* cash = CashManager::instance.Get();
    GameObject* group = cash ? cash->animParent.Get() : nullptr;
    if (!group || !group->ActiveInHierarchy()) return std::nullopt;
    std::optional<Rect> area;
    // The area is the union of the group's direct children that are drawn; a renderer on the group
    // itself or deeper down adds nothing.
    for (const Transform* child : group->transform().Children())
        if (std::optional<Rect> part = DrawnArea(&child->gameObject())) area = area ? Union(*area, *part) : *part;
    if (!area || !area->Contains(world)) return std::nullopt;
    // Assigning and then appending reuses the string's storage. The starting cash stands between
    // the two texts, so a starting cash of 5 reads as the first text, "5", then the second.
    composed = CASH_BEFORE_START.Get();
    composed += std::to_string(Economy::Get().startingCash);
    composed += CASH_AFTER_START.Get();
    return Tip{*area, composed, group, WHOLE};
}

const JurorInteractable* JurorOf(const Component* focused) {
    if (!focused) return nullptr;
    if (const auto* juror = focused->GetComponent<JurorInteractable>()) return juror;
    // Looks one level up and no further, so a focused component counts when it sits on the juror's
    // object or on a direct child of it.
    const Transform* parent = focused->transform().Parent();
    return parent ? parent->gameObject().GetComponent<JurorInteractable>() : nullptr;
}
}  // namespace

std::optional<Tip> TipTopics::At(Vec2 world) {
    std::optional<Tip> found;
    ForEachJuror([&](JurorInteractable& juror) {
        // The card is asked before the bubble, so it wins where the two overlap. Overwriting
        // `found` loses nothing, since the walk ends as soon as it is set.
        if (JurorCard* card = juror.Card()) found = CardTipAt(*card, world);
        if (!found)
            if (std::optional<Rect> bubble = BubbleArea(juror); bubble && bubble->Contains(world))
                found = Tip{*bubble, BubbleTip(juror), &juror.gameObject(), BUBBLE};
        return found.has_value();
    });
    // The cash display is tried only when no juror has anything at the point.
    return found ? found : CashTipAt(world);
}

std::optional<Tip> TipTopics::ForFocus(const Component* focused) {
    const JurorInteractable* juror = JurorOf(focused);
    if (!juror) return std::nullopt;
    const auto* body = juror->GetComponent<BoxCollider2D>();
    Rect subject = body ? body->Bounds() : Rect{};
    composed.clear();
    if (std::optional<Rect> bubble = BubbleArea(*juror)) {
        // The subject grows with the bubble and then the card, so the area handed back spans all
        // the parts that the text may speak of.
        subject = Union(subject, *bubble);
        // Assigned rather than added, as the bubble's text is the first line and `composed` is
        // empty here.
        composed = BubbleTip(*juror);
    }
    if (JurorCard* card = juror->Card(); card && card->gameObject().ActiveInHierarchy()) {
        if (std::optional<Rect> area = DrawnArea(&card->gameObject())) subject = Union(subject, *area);
        auto add = [](const std::string& line) {
            // The break goes before a line and only when there is one already, so the text neither
            // starts nor ends with an empty line, whichever parts are missing.
            if (!composed.empty()) composed += '\n';
            composed += line;
        };
        if (const std::string* badge = BadgeTip(*card)) add(*badge);
        if (TextRenderer* rules = card->detailText.Get()) {
            const std::vector<GlyphQuad>& quads = rules->LaidOutQuads();
            // Lines follow the order of KEYWORDS, not the order on the card, and a word the card
            // repeats is explained once, because WordArea stops at its first place.
            for (int k = 0; k < KEYWORD_COUNT; ++k)
                if (WordArea(*rules, quads, k)) add(KEYWORDS[k].tip.Get());
        }
    }
    // A juror showing no bubble, badge or known keyword gets no tip at all, rather than an empty
    // plate.
    if (composed.empty()) return std::nullopt;
    return Tip{subject, composed, &juror->gameObject(), WHOLE};
}
