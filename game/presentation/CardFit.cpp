/*
 * Measures juror card texts against fixed boxes and reports the ones that run over as content
 * errors. CardFitModule goes through the card templates, juror types and languages; ChangedCards
 * says which cards need measuring, and PlaceOf finds where each text is written. CardFit::Fault
 * then lays the texts out at each factor, and NameFault and RulesFault put any overrun into words.
 * Boxes and laid-out text are compared in the same unit, target pixels measured from the text's
 * own position.
 */
#include "game/presentation/CardFit.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/StringTable.h"
#include "engine/assets/Templates.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "game/jury/JurorRoster.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/JurorCard.h"

namespace {
constexpr float ART_PIXELS_PER_UNIT = 25;

// A text's box in its own target pixels at `factor`, from its place on the card.
struct PixelBox {
    int left, bottom, right, top;
};

// Scales the box to target pixels and takes away the text's offset from the card's centre. At
// factor 3, a text 0.4 units above the centre has y = 30, so a box from 10 to 19 becomes 0 to 27.
PixelBox BoxFromText(const CardFit::ArtBox& box, const TextRenderer& text, const Transform& card, int factor) {
    const Vec3 at = text.transform().Position() - card.Position();
    const int x = int(std::lround(at.x * ART_PIXELS_PER_UNIT * float(factor)));
    const int y = int(std::lround(at.y * ART_PIXELS_PER_UNIT * float(factor)));
    return {box.left * factor - x, box.bottom * factor - y, box.right * factor - x, box.top * factor - y};
}

// Rounds up, so that even a one-pixel overrun is reported as one art pixel: 4 pixels at factor 3
// give 2.
int ArtPixelsOver(int pixels, int factor) { return (pixels + factor - 1) / factor; }

// Returns an empty string when the name fits or has no lines. Overruns on opposite sides are added
// together, and only the first kind of fault found is reported.
std::string NameFault(const TextBlock& name, const PixelBox& band, int factor) {
    const std::size_t lines = name.lineBottoms.size();
    if (lines == 0) return {};
    if (lines > 1) return fmt::format("takes {} lines on its one-line band", lines);
    const int wider = std::max(band.left - name.left, 0) + std::max(name.right - band.right, 0);
    if (wider > 0) return fmt::format("runs {} art pixels wider than its band", ArtPixelsOver(wider, factor));
    const int taller = std::max(band.bottom - name.bottom, 0) + std::max(name.top - band.top, 0);
    if (taller > 0) return fmt::format("runs {} art pixels taller than its band", ArtPixelsOver(taller, factor));
    return {};
}

// Here too an empty result means a fit. Width and top edge are settled first, so the line count at
// the end deals only with text running off the bottom.
std::string RulesFault(const TextBlock& rules, const PixelBox& paper, int factor) {
    if (rules.lineBottoms.empty()) return {};
    if (rules.wordCut) return "holds a word wider than its paper (cut in two)";
    const int wider = std::max(paper.left - rules.left, 0) + std::max(rules.right - paper.right, 0);
    if (wider > 0) return fmt::format("runs {} art pixels wider than its paper", ArtPixelsOver(wider, factor));
    if (rules.top > paper.top) return "starts above its paper";
    // y points up, so a line is inside while its bottom is at or above the paper's. Bottoms of 10,
    // 0 and -10 over a paper bottom of -5 read as "runs 1 line over its 2-line box".
    const auto inside = std::count_if(rules.lineBottoms.begin(), rules.lineBottoms.end(),
                                      [&](int bottom) { return bottom >= paper.bottom; });
    const auto over = std::ptrdiff_t(rules.lineBottoms.size()) - inside;
    if (over == 0) return {};
    return fmt::format("runs {} line{} over its {}-line box", over, over == 1 ? "" : "s", inside);
}

// Where a card's text is written in `language`: its translation, or (for
// Chinese, and a text the overlay lacks) the juror file.
std::string PlaceOf(const std::string& chinese, const toml::source_region& inJurorFile, Language language) {
    std::string place = Languages::TranslationPlace(language, chinese);
    if (!place.empty()) return place;
    // An error with an empty reason is built just for the place its message starts with; the cut
    // below relies on a two-character separator after it.
    place = ContentErrorAt(inJurorFile, "").message;
    return place.substr(0, place.size() - 2);  // "file:line:column" without the empty reason
}

constexpr std::string_view CARD_TEMPLATES[] = {"JurorCard", "JurorCardShop"};

// The game's own cards are measured by its tests, at every factor in every
// language; at start-up only the cards a --content folder changes are, so
// the game without mods starts as fast as before (measuring opens the fonts
// of every factor). --check measures every card.
class ChangedCards {
public:
    // Any root outside the default ones counts as a mod's. The constructor settles modRoots before
    // the shared files are tested, because FromMod searches that list.
    ChangedCards() {
        all = Engine::Config().check;
        const std::vector<std::string> builtIn = Content::DefaultRoots();
        const std::vector<std::string>& roots = Content::Roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (std::find(builtIn.begin(), builtIn.end(), roots[i]) == builtIn.end()) modRoots.push_back(roots[i]);
        // A folder's own card template or strings table (the default-vote line) changes every card.
        std::vector<std::string> shared = {std::string(StringTable::FILE_NAME)};
        for (Language language : Languages::ALL)
            shared.push_back(Languages::Folder(language) + std::string(StringTable::FILE_NAME));
        for (const std::string& file : Content::List("templates", ".toml"))
            for (std::string_view name : CARD_TEMPLATES)
                if (FileStem(file) == name) shared.push_back(file);
        // The test for a negative root must come first, since the value is then used as an index
        // into roots.
        for (const std::string& file : shared)
            if (const int root = Content::RootOf(file); root >= 0 && FromMod(roots[std::size_t(root)])) all = true;
    }
    // False lets the caller stop before it inspects a single template.
    bool Any() const { return all || !modRoots.empty(); }
    // Whether a card showing texts written at these places is changed.
    bool Changed(std::string_view namePlace, std::string_view rulesPlace) const {
        // One changed text is enough to have the whole card measured, name and rules alike.
        return all || FromMod(namePlace) || FromMod(rulesPlace);
    }

private:
    bool FromMod(std::string_view place) const {
        // The match must end at a folder border: root "mods/a" covers "mods/a/x.toml" but not
        // "mods/ab/x.toml".
        return std::any_of(modRoots.begin(), modRoots.end(), [place](const std::string& root) {
            return place.starts_with(root) && (place.size() == root.size() || place[root.size()] == '/');
        });
    }
    std::vector<std::string> modRoots;
    bool all = false;
};

// Checks the juror types on the cards each card template makes.
class CardFitModule : public EngineModule {
public:
    const char* Name() const override { return "card fit"; }
    void CheckContent(std::vector<std::string>& errors) override {
        // CheckCards dereferences the roster without a test of its own and relies on this return.
        if (!JurorRosterModule::Roster()) return;
        const ChangedCards changed;
        if (!changed.Any()) return;
        for (std::string_view name : CARD_TEMPLATES) {
            const ObjectTree* tree = Templates::FindTree(name);
            if (!tree) continue;
            std::vector<std::string> buildErrors;  // the templates' own were reported when they were read
            tree->Inspect(
                [&](GameObject& top) {
                    // A template whose top object has no JurorCard is passed over without an
                    // error.
                    if (const JurorCard* card = top.GetComponent<JurorCard>()) CheckCards(*card, changed, errors);
                },
                buildErrors);
        }
    }

private:
    static void CheckCards(const JurorCard& card, const ChangedCards& changed, std::vector<std::string>& errors) {
        const JurorRoster& roster = *JurorRosterModule::Roster();
        for (const JurorData& type : roster.Types()) {
            if (card.isBuyPhase && type.id == roster.GetPools().forced) continue;  // never in the shop
            for (Language language : Languages::ALL) {
                const std::string namePlace = PlaceOf(type.nameText, roster.NameTextPlace(type.id), language);
                const std::string rulesPlace = PlaceOf(type.detailText, roster.DetailTextPlace(type.id), language);
                // The places are compared before anything is measured, because Fault may lay out
                // both texts at all six factors.
                if (!changed.Changed(namePlace, rulesPlace)) continue;
                std::optional<CardFit::CardFault> fault = CardFit::Fault(card, type, language);
                if (fault) errors.push_back(fmt::format("{}: {}", fault->inName ? namePlace : rulesPlace, fault->reason));
            }
        }
    }
};
REGISTER_ENGINE_MODULE(CardFitModule);
}  // namespace

// Returns the first fault only, trying factors from smallest to largest and the name before the
// rules, so a card with several faults shows the next once one is mended. A card lacking one of
// the two text renderers is checked on the other alone.
std::optional<CardFit::CardFault> CardFit::Fault(const JurorCard& card, const JurorData& data, Language language) {
    const TextRenderer* title = card.titleText.Get();
    const TextRenderer* rules = card.detailText.Get();
    const Transform& at = card.transform();
    const std::string where = card.isBuyPhase ? "shop card" : "bench card";
    for (const Factor& f : FACTORS) {
        // Layout uses the same scale as BoxFromText, 75 pixels per unit at factor 3, so the two
        // can be compared directly.
        const float pixelsPerUnit = ART_PIXELS_PER_UNIT * float(f.factor);
        if (title) {
            const std::string name = JurorCard::TitleOf(data, language);
            TextBlock block = TextLayout::Measure(name, title->SettingsFor(name, pixelsPerUnit, language));
            std::string fault = NameFault(block, BoxFromText(BAND, *title, at, f.factor), f.factor);
            if (!fault.empty())
                return CardFault{true, fmt::format("card name for {} {} in {} ({} at {})", data.id, fault,
                                                   Languages::Code(language), where, f.screen)};
        }
        if (rules) {
            const std::string text = JurorCard::RulesOf(data, card.isBuyPhase, language);
            TextBlock block = TextLayout::Measure(text, rules->SettingsFor(text, pixelsPerUnit, language));
            std::string fault = RulesFault(block, BoxFromText(PAPER, *rules, at, f.factor), f.factor);
            if (!fault.empty())
                return CardFault{false, fmt::format("card text for {} {} in {} ({} at {})", data.id, fault,
                                                    Languages::Code(language), where, f.screen)};
        }
    }
    return std::nullopt;
}
