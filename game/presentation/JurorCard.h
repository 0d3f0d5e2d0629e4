#pragma once
// The information card under a juror: its name and rules text, following the
// juror sideways within +-xExtent, in front while the juror is dragged, and
// gone in the first update after the juror is. Bench cards carry the action
// badge; shop cards state the default vote instead.
#include <vector>
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class JurorInteractable;
class SortingGroup;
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

    void Reflect(Reflector& r) override;
    void Start() override;
    void ManagedUpdate() override;

    void DisplayData(const JurorData& data);
    void SetActionBadgePulsing(bool pulsing);
};
