#pragma once
// The trial that closes each round: the judge rises, every bench juror votes
// left to right, the discarded kind of token is removed, the counted kind is
// tallied juror by juror against the requirement, the judge gives the
// verdict, and a callback learns whether the round was won.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "game/core/ManagedBehaviour.h"
#include "game/jury/JurorData.h"

class AnimationCurve;
class Animator;
class AudioSource;
class BenchArea;
class Camera;
class TextRenderer;

class TrialSequencer : public ManagedBehaviour {
public:
    COMPONENT_TYPE(TrialSequencer)

    Ref<BenchArea> bench;
    Ref<GameObject> judgeStand;
    Ref<Animator> judgeAnim;
    Ref<GameObject> requirementTextParent;
    Ref<TextRenderer> requirementText;
    Ref<Camera> cam;
    static constexpr float REQ_TEXT_OFFSCREEN_Y = 6.0f;
    float textOnScreenY = 0;
    static constexpr float STAND_OFFSCREEN_Y = -7.0f;
    float standOnScreenY = 0;

    void Reflect(Reflector& r) override;
    void Start() override;
    // Keyframe events of the judge's animations reach OnCameraShakeKeyframe by name.
    bool OnMessage(std::string_view method) override;

    Sequence TrialSequence(bool lastTrial, int requiredVotes, std::function<void(bool)> completedCallback);
    // The last finished trial's count and requirement, for the screens that
    // say how a defendant ended.
    int lastCounted = 0;
    int lastRequired = 0;
    void OnCameraShakeKeyframe();
    void UpdateReqText(int required, int numVotes);
    void PunchReqText(Action impactCallback);
    bool HasSceneReferences() const;

private:
    Sequence VotingPass();
    Sequence DiscardPass(Disposition failureDisp);
    // Deferred text updates read the count when they run, so it lives in a shared holder.
    Sequence CountPass(Disposition successDisp, int requiredVotes, std::shared_ptr<int> numVotes);
    void TraceTrial(bool lastTrial, int requiredVotes, const std::string& holdings, int counted, bool success) const;
    std::string DescribeHoldings() const;
    // Where the judge's sounds come from, when the scene has a judge.
    std::optional<Vec3> JudgePlace() const;
    void SetY(GameObject* object, float y);
    void MoveY(GameObject* object, float y, float duration, const AnimationCurve& curve);
};
