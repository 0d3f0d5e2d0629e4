#pragma once
// Lays a story screen out for the view it is shown in, every frame (the
// window may change size): the heading hangs from the view's top edge, the
// text box stands on its bottom edge, and the background slides down, no
// further than its own top edge allows, until its focus (the picture the
// story is about, such as the defendant's portrait) is clear of the heading;
// a focus that is clear of the heading but low slides up instead, no further
// than the background's bottom edge allows, until it is clear of the box.
#include "engine/base/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/ManagedBehaviour.h"

class StoryLayout : public ManagedBehaviour {
public:
    COMPONENT_TYPE(StoryLayout)

    Ref<SpriteRenderer> heading;     // moved with its children
    Ref<GameObject> textBox;         // moved with its children (the story text object)
    Ref<SpriteRenderer> textBoxFrame;  // what the text box covers
    Ref<SpriteRenderer> background;
    // The focus rectangle, in world units from the background's position.
    Vec2 focusMin, focusMax;
    float edgeMargin = 0.04f;  // between the view's edges and heading or box
    float focusGap = 0.08f;    // at least this much between heading and focus

    // The focus where it is drawn now, in world units.
    void FocusBounds(Vec2& min, Vec2& max) const;
    void Arrange();

    bool UpdateWhenPaused() const override { return true; }
    void ManagedInitialize() override;
    void ManagedLateUpdate() override;
    void Reflect(Reflector& r) override;

private:
    float backgroundHomeY = 0;  // where the scene put the background
};
