#pragma once
// Every juror type of the roster, a mod's too, in roster order: its figure
// (idle, animated) beside its card, a page at a time. A press or Right/Space
// shows the next page, Left the previous one; the pages wrap around.
#include <vector>
#include "engine/assets/Templates.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class TextRenderer;

class JurorGallery : public ManagedBehaviour {
public:
    COMPONENT_TYPE(JurorGallery)

    TemplateRef cardTemplate;
    // The first entry's juror position and the step to the next column and row.
    Vec2 origin;
    Vec2 step{4, -2.3f};
    // The card's place from its juror.
    Vec2 cardOffset{1.7f, 0.9f};
    int columns = 4;
    int rows = 4;
    Ref<TextRenderer> pageText;

    void Reflect(Reflector& r) override;
    void Start() override;
    void ManagedUpdate() override;

    int Page() const { return page; }
    int PageCount() const;
    void ShowPage(int index);

private:
    void Clear();

    int page = 0;
    std::vector<Ref<GameObject>> shown;
};
