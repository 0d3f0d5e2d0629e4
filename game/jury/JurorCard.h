#pragma once
// The information card under a juror: its name and rules text, following the
// juror sideways within +-xExtent, in front while the juror is dragged, and
// gone in the first update after the juror is. Bench cards carry the action
// badge; shop cards state the default vote instead. While the pointer rests
// on a bench card or its juror, or while the action runs, the badge's
// meaning stands beside it in a word, and a pointed card comes to the front
// so no neighbour hides its badge.
#include <string>
#include <vector>
#include "engine/assets/Languages.h"
#include "engine/scene/Object.h"
#include "engine/scene/RememberedComponent.h"
#include "game/core/ManagedBehaviour.h"

class JurorInteractable;
class SortingGroup;
class BoxCollider2D;
class SpriteRenderer;
struct Sprite;
class TextRenderer;
struct JurorData;

class JurorCard : public ManagedBehaviour {
public:
    COMPONENT_TYPE(JurorCard)

    Ref<JurorInteractable> juror;
    bool isBuyPhase = false;
    float xExtent = 0;
    Ref<SortingGroup> sortingGroup;
    Ref<TextRenderer> titleText;
    Ref<TextRenderer> detailText;
    Ref<GameObject> actionBadge;
    // The badge's picture of the action, one sprite per AfterVoteAction value.
    Ref<SpriteRenderer> badgeIcon;
    std::vector<const Sprite*> badgeIcons;
    // The badge's meaning in a word, on its plate beside the badge.
    // Its right end is the label object's position, kept beside the badge as
    // it pulses; the plate's width follows the word.
    Ref<GameObject> badgeLabel;
    Ref<SpriteRenderer> badgeLabelPlate;
    Ref<TextRenderer> badgeLabelText;

    void Reflect(Reflector& r) override;
    void Start() override;
    void ManagedUpdate() override;

    void DisplayData(const JurorData& data);
    // The card's name and rules as shown in `language`; a shop card's rules
    // begin with the juror's default vote.
    static std::string TitleOf(const JurorData& data, Language language);
    static std::string RulesOf(const JurorData& data, bool shopCard, Language language);
    void SetActionBadgePulsing(bool pulsing);
    // What of the card the pointer is on. The badge counts first: it reaches
    // over the neighbour's card, which must not then come in front of it.
    enum class Pointing { None, CardOrJuror, Badge };
    Pointing PointedAt() const;

private:
    void PlaceLabelBesideBadge();
    void FitLabelPlate();

    bool badgePulsing = false;
    // Asked of every card every frame.
    mutable RememberedComponent<SpriteRenderer> badgePicture;
    mutable RememberedComponent<SpriteRenderer> cardPicture;
    mutable RememberedComponent<BoxCollider2D> jurorBody;
};
