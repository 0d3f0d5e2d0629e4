#pragma once
// The shop before every trial: the interface slides in with the round's name
// and requirement, three jurors arrive (one in the very first round), the
// player buys, rerolls, reorders and sells, and ends the phase with the
// end-phase button. In a tutorial defendant's first three rounds the phase
// drives the tutorial prompts and holds parts of the interface back.
#include <functional>
#include <string>
#include <vector>
#include "engine/assets/Templates.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "game/core/ManagedBehaviour.h"
#include "game/jury/JurorData.h"

class Camera;
struct JurorData;
class Interactable;
class JurorCard;
class JurorInteractable;
class TextKey;
class TextRenderer;

class BuyPhaseSequencer : public ManagedBehaviour {
public:
    COMPONENT_TYPE(BuyPhaseSequencer)

    // A slot draws from the rare pool above this (from the second defendant on).
    static constexpr float RARE_THRESHOLD = 0.9f;

    bool endedPhase = false;
    // The common pool and the tutorial juror come from jurors/pools.toml, not
    // the scene; each offer draws from the current defendant's pools.
    std::vector<TemplateRef> jurorPrefabPool;
    TemplateRef tutorialJuror;
    TemplateRef jurorCardPrefab;
    Vec2 leftAnchor;
    float jurorSpacing = 0;
    float cardsY = 0;
    Ref<Camera> cam;
    Ref<GameObject> uiParent;
    Ref<Interactable> rerollButton;
    Ref<Interactable> endPhaseButton;
    Ref<TextRenderer> trialDetailText;
    Ref<GameObject> fullBenchText;
    // The words on the refusal notice: why the buy or reroll was refused.
    Ref<TextRenderer> refusalText;
    // The words of the prompt that asks for another juror at the far left;
    // they name the juror to put there.
    Ref<TextRenderer> leadPromptText;
    // The juror that prompt names while it is up.
    Ref<JurorInteractable> promptedLead;
    // The forecast of the coming trial's count against the requirement,
    // kept up to date while the shop is open.
    Ref<TextRenderer> trialForecastText;
    std::vector<Ref<JurorInteractable>> buyableJurors;
    std::vector<Ref<JurorCard>> buyableJurorCards;
    static constexpr Vec2 OFFSCREEN_UI_POS{0, -10};

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void Start() override;
    void ManagedUpdate() override;
    bool HasSceneReferences() const;

    Sequence BuySequence(int trialIndex, int guiltNeeded, const TextKey& trialName);
    Sequence SpawnJurors(bool tutorial);
    Sequence ClearJurors();
    Sequence RerollSequence();
    void OnRerollPressed();
    void OnJurorBuyButtonPressed(JurorInteractable* juror);
    void SpawnJuror(TemplateRef templ, int index);
    void CamShake();

private:
    // The forecast on the bench jurors and beside the requirement.
    void ShowForecast();
    void HideForecast();
    // A refused buy or reroll: the notice says why and stays until the
    // player's next press; the seats or the cash flash.
    void ShowRefusal(const TextKey& why);
    void HideRefusal();
    Sequence TutorialBuySequence();
    Sequence TutorialReorderSequence(int guiltNeeded);
    // A juror, other than the first, that keeps the round winnable when it is
    // moved to the far left; null when none does.
    JurorInteractable* JurorToLead(int guiltNeeded, Disposition counted) const;
    static TemplateRef TakeRandom(std::vector<TemplateRef>& pool);
    // The `shop` trace event: the offer's juror ids in slot order.
    void TraceOffer() const;
    void SetButtonShown(Interactable* button, bool shown);
    // Off while an offer arrives or leaves, so a reroll never walks the shop lists with them.
    void SetRerollPressable(bool pressable);

    // What the forecast shown was worked out from. It is asked for every
    // frame of the shop and worked out again only when one of these changed.
    struct ForecastSeat {
        const JurorInteractable* juror = nullptr;
        const JurorData* type = nullptr;
        int disposition = 0;
        bool operator==(const ForecastSeat&) const = default;
    };
    bool ForecastInputsUnchanged(const std::vector<Ref<JurorInteractable>>& jurors, int counted);
    std::vector<ForecastSeat> forecastSeats, forecastScratch;
    int forecastCounted = 0;
    int forecastShownRequired = 0;
    bool forecastShown = false;

    bool forecasting = false;
    bool refusalShown = false;
    long refusalFrame = 0;
    SequenceHandle refusalFlicker;
    int forecastRequired = 0;
};
