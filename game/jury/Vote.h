#pragma once
// A vote token: a small card whose fill and letter show its outcome. It
// flips with a squash animation (the outcome changes at the thinnest point,
// 0.1 s after the request) and leaves a falling crumpled paper when removed.
#include "engine/scene/GameObject.h"
#include "engine/assets/Templates.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"
#include "game/jury/JurorData.h"

class SpriteRenderer;
struct Sprite;

class Vote : public ManagedBehaviour {
public:
    COMPONENT_TYPE(Vote)

    static constexpr float FLIP_HALF_DURATION = 0.1f;

    Ref<SpriteRenderer> fillRenderer;
    Ref<SpriteRenderer> letterRenderer;
    const Sprite* guiltyLetterSprite = nullptr;
    const Sprite* innocentLetterSprite = nullptr;
    Color guiltyFillColor;
    Color innocentFillColor;
    Color guiltyLetterColor;
    Color innocentLetterColor;
    TemplateRef crumpledPrefab;

    void Reflect(Reflector& r) override;

    Disposition Outcome() const { return outcome; }
    void Initialize(bool guilty);
    void ChangeVote(bool guilty);
    void Cleanup();

private:
    Disposition outcome = Disposition::None;
};
