#pragma once
// Drives a juror's animation state machine and its disposition bubble:
// the drag pose and "Cursor" layer while held, the held sound, the hands,
// the vote animation the vote sequence waits for, and the bubble's letter
// and colours.
#include <string_view>
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "game/core/ManagedBehaviour.h"
#include "game/jury/JurorData.h"

class Animator;
class AudioSource;
class DraggableInteractable;
class SortingGroup;
class SpriteRenderer;
class TextRenderer;
struct Sprite;

class JurorAnimController : public ManagedBehaviour {
public:
    COMPONENT_TYPE(JurorAnimController)

    static constexpr float DELIBERATE_DURATION = 0.5f;
    static constexpr float VOTE_DURATION = 0.25f;
    static constexpr float BUBBLE_POP_DURATION = 0.1f;

    Ref<DraggableInteractable> draggable;
    Ref<Animator> anim;
    Ref<AudioSource> holdingAudioSource;
    Ref<::SortingGroup> sortingGroup;
    Ref<GameObject> leftHand;
    Ref<GameObject> rightHand;
    Ref<GameObject> topBubble;
    Ref<GameObject> bottomBubble;
    Ref<SpriteRenderer> topBubbleFill;
    Ref<SpriteRenderer> bottomBubbleFill;
    Ref<SpriteRenderer> bubbleLetter;
    const Sprite* innocentLetterSprite = nullptr;
    const Sprite* guiltyLetterSprite = nullptr;
    const Sprite* uncertainLetterSprite = nullptr;
    Color guiltyFillColor;
    Color innocentFillColor;
    bool dispositionShown = true;
    // The look of a juror type: its hands (null keeps the template's) and the
    // overlay that draws its after-vote gesture.
    const Sprite* leftHandSprite = nullptr;
    const Sprite* rightHandSprite = nullptr;
    Ref<Animator> gestureAnim;
    // The votes the juror will hold after the coming trial's voting pass,
    // shown during the shop beside its bubble.
    Ref<TextRenderer> forecastText;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void ManagedUpdate() override;

    // The animator controller of a juror look ("juror_<id>").
    void SetLook(std::string_view look);
    void SetHandsShown(bool shown);
    // Also plays the gesture overlay of "priest", "fist" and "gun".
    void SetTrigger(std::string_view trigger);
    Sequence VoteAnimationSequence(Disposition vote, bool deliberate);
    void SetDispositionShown(bool shown, bool immediate);
    void ShowDispositionType(Disposition disposition);
    // Shows `votes` tokens of `outcome` (none when `outcome` is None).
    void ShowForecast(Disposition outcome, int votes);
    void HideForecast();
    ::SortingGroup* SortingGroup() const;

private:
    void PlayGesture(std::string_view trigger);
    void HideFinishedGesture();
    static void SetHandSprite(GameObject* hand, const Sprite* sprite);
};
