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
#include "game/jury/JuryLimits.h"

class JurorInteractable;

class BenchArea : public ManagedBehaviour {
public:
    COMPONENT_TYPE(BenchArea)

    using JurorList = std::vector<Ref<JurorInteractable>>;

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
    // Every caller that adds a juror refuses while this holds.
    bool IsFull() const { return int(jurorsOnBench.size()) >= JuryLimits::BENCH_CAPACITY; }
    // A new juror from `templ` at the right end, with its card; the row
    // snaps to the new spacing at once. Does not check the capacity.
    JurorInteractable* SpawnJuror(TemplateRef templ);
    void UpdateJurorPositions(JurorInteractable* currentDraggingJuror, bool immediate);
    // Drops the jurors that died or were sold now rather than next frame (a
    // save taken at once then lists the bench the next frame would show).
    void ForgetMissingJurors();
    // Where the juror at `index` comes to rest (world x), and the distance between seats.
    float SeatX(int index) const;
    float SeatSpacing() const;
    void UpdateJurorOrder(JurorInteractable* currentDraggingJuror);

private:
    float XOf(int index) const;
    void RemoveMissingJurors();
    void TraceIfChanged();
    JurorList tracedJurors;
};
