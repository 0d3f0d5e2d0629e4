#pragma once
// The between-rounds board: it drops in listing the five rounds and their
// requirements, marks the played rounds, blinks the current one, pays the
// player from the second round on (3, plus 1 after a won trial) and rises
// away; then the defendant may use its power against the jury (its record's
// `power`: which, in which rounds, with which banner).
#include <string>
#include <vector>
#include "engine/assets/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "game/core/ManagedBehaviour.h"

class BlinkGameObjectActive;
class Interactable;
class Camera;
class JurorInteractable;
class SpriteRenderer;
class TextKey;
class TextRenderer;
struct Sprite;

class MetaPhaseSequencer : public ManagedBehaviour {
public:
    COMPONENT_TYPE(MetaPhaseSequencer)

    Ref<Camera> cam;
    std::vector<Ref<TextRenderer>> trialTexts;
    std::vector<Ref<TextRenderer>> guiltTexts;
    std::vector<Ref<GameObject>> fills;
    std::vector<Ref<BlinkGameObjectActive>> blinkers;
    Ref<TextRenderer> basePaymentText;
    Ref<TextRenderer> bonusPaymentText;
    Ref<TextRenderer> defendantPowerText;
    // The juror a power forces aboard: "forced" in jurors/pools.toml.
    TemplateRef mickeyHorsePrefab;
    Ref<GameObject> crossHairs;
    // The mark in each played round's box: the won or the lost picture.
    std::vector<Ref<SpriteRenderer>> marks;
    const Sprite* wonMarkSprite = nullptr;
    const Sprite* lostMarkSprite = nullptr;
    // Shown beside the board in a defendant's first round: the bench and the
    // cash start afresh with every defendant.
    Ref<GameObject> freshStartNote;
    Ref<TextRenderer> freshStartText;
    // Whether each played round was won, in round order.
    std::vector<bool> roundsWon;
    // The HUD button that brings the board back during the shop, its words,
    // and the board's own cover, which takes presses on it while it is back.
    Ref<Interactable> boardButton;
    Ref<TextRenderer> boardButtonText;
    Ref<Interactable> boardCover;

    // The juror being assassinated, while the power runs.
    Ref<JurorInteractable> target;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void Start() override;
    bool HasSceneReferences() const;

    Sequence MetaPhase(int index, std::vector<int> guiltReqs, std::vector<const TextKey*> trialNames, bool won);
    Sequence JurorPowerSequence(int roundIndex);
    void CamShake();
    // Brings the board back between meta phases (the played rounds marked),
    // or sends it away again.
    void ToggleBoard();
    void SendBoardAway();
    bool BoardBack() const { return boardBack; }

private:
    Sequence AssassinationSequence(std::string text);
    Sequence AllAboardSequence(std::string text);
    static void SetShown(GameObject* object, bool shown);
    // Shows round k's fill with the mark of its result.
    void MarkPlayed(int k);
    void SetBlinking(int round, bool blinking);

    bool inMetaPhase = false;
    bool boardBack = false;
};
