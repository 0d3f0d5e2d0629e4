#pragma once
// The jury bench: the ordered jury (index 0 leftmost votes first), laid out
// in evenly spaced slots centred on the bench object. Each frame it drops
// jurors that no longer exist, lets the dragged juror take the place that
// matches its x, and glides the others to their slots.
#include <vector>
#include "engine/scene/GameObject.h"
#include "engine/assets/Templates.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class JurorInteractable;

class BenchArea : public ManagedBehaviour {
public:
    COMPONENT_TYPE(BenchArea)

    using JurorList = std::vector<Ref<JurorInteractable>>;

    // Callers refuse to add a juror when the bench already holds more than this.
    static constexpr int MAX_JURORS_BEFORE_ADD = 6;

    static inline Ref<BenchArea> instance;

    float maxWidth = 6;
    float maxSpacing = 2;
    TemplateRef jurorCardPrefab;
    Ref<GameObject> jurorCardsParent;
    JurorList jurorsOnBench;
    std::vector<TemplateRef> debugAddJurors;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void ManagedUpdate() override;

    // The list itself, not a copy.
    JurorList& Jurors() { return jurorsOnBench; }
    // A new juror from `templ` at the right end, with its card; the row
    // snaps to the new spacing at once. Does not check the capacity.
    JurorInteractable* SpawnJuror(TemplateRef templ);
    void UpdateJurorPositions(JurorInteractable* currentDraggingJuror, bool immediate);
    void UpdateJurorOrder(JurorInteractable* currentDraggingJuror);

private:
    float XOf(int index) const;
    void RemoveMissingJurors();
    void TraceIfChanged();
    JurorList tracedJurors;
};
