/*
 * Keeps the jury's order and its layout in step. Each frame dead references go first, then the
 * dragged juror is moved within the list according to its x, and then the others glide towards the
 * slots their indexes give them. The list is the one source of order: slot, drawing order and
 * interaction order are all derived from a juror's index. Spawning and initialising skip the glide
 * and place the row at once.
 */
#include "game/jury/BenchArea.h"
#include <algorithm>
#include "engine/base/Trace.h"
#include "engine/base/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorAnimController.h"
#include "game/jury/JurorCard.h"

REGISTER_COMPONENT(BenchArea);

namespace {
constexpr float GLIDE_RATE = 10;  // fraction of the remaining way per second
}

void BenchArea::Reflect(Reflector& r) {
    r.Field("maxWidth", maxWidth);
    r.Field("maxSpacing", maxSpacing);
    r.Field("jurorCardPrefab", jurorCardPrefab);
    r.Field("jurorCardsParent", jurorCardsParent);
    r.Field("jurorsOnBench", jurorsOnBench);
    r.Field("debugAddJurors", debugAddJurors);
}

void BenchArea::ManagedInitialize() {
    instance = this;
    UpdateJurorPositions(nullptr, true);
    TraceIfChanged();
}

// The order matters: XOf reads a missing juror as x = 0, which would mislead the ordering, and the
// layout needs the new order to leave the right gap.
void BenchArea::ManagedUpdate() {
    RemoveMissingJurors();
    // The cast gives null when nothing is dragged or when the dragged object is not a juror.
    auto* dragged = dynamic_cast<JurorInteractable*>(DraggableInteractable::CurrentDraggable());
    UpdateJurorOrder(dragged);
    UpdateJurorPositions(dragged, false);
    TraceIfChanged();
}

void BenchArea::ForgetMissingJurors() {
    RemoveMissingJurors();
    TraceIfChanged();
}

JurorInteractable* BenchArea::SpawnJuror(TemplateRef templ) {
    GameObject* object = Instantiate(templ, &transform());
    // Null tells the caller that nothing joined the bench; an object without the component is
    // destroyed, not left under the bench.
    if (!object) return nullptr;
    auto* juror = object->GetComponent<JurorInteractable>();
    if (!juror) {
        Log::Warning(fmt::format("template {} has no JurorInteractable; not placed on the bench", templ.Name()));
        World::Destroy(object);
        return nullptr;
    }
    juror->SetPrefab(templ);
    jurorsOnBench.push_back(juror);
    if (jurorCardsParent) {
        Vec3 at{juror->transform().Position().x, jurorCardsParent->transform().Position().y, 0};
        if (GameObject* cardObject = Instantiate(jurorCardPrefab, at, &jurorCardsParent->transform()))
            if (auto* card = cardObject->GetComponent<JurorCard>()) card->juror = juror;
    }
    UpdateJurorPositions(nullptr, true);
    TraceIfChanged();
    return juror;
}

float BenchArea::SeatSpacing() const {
    // At least 1, so an empty bench does not divide by zero. With a width of 6 and a limit of 2,
    // two jurors stand 2 apart and four stand 1.5 apart.
    const int n = std::max(1, int(jurorsOnBench.size()));
    return std::min(maxWidth / float(n), maxSpacing);
}

float BenchArea::SeatX(int index) const {
    const float spacing = SeatSpacing();
    // Centres the row on the bench: three jurors 2 apart start at 1 - 3 = -2 and sit at -2, 0 and
    // 2. UpdateJurorPositions uses the same formula, so the two must change together.
    const float start = spacing / 2 - spacing * float(jurorsOnBench.size()) / 2;
    return transform().TransformPoint({start + spacing * float(index), 0, 0}).x;
}

void BenchArea::UpdateJurorPositions(JurorInteractable* currentDraggingJuror, bool immediate) {
    int n = int(jurorsOnBench.size());
    if (n == 0) return;
    float spacing = SeatSpacing();
    float start = spacing / 2 - spacing * float(n) / 2;
    // At 60 frames a second a step covers about a sixth of the remaining way. The clamp keeps a
    // frame longer than 0.1 s from overshooting the slot.
    float t = immediate ? 1 : Clamp01(Time::DeltaTime() * GLIDE_RATE);
    for (int i = 0; i < n; ++i) {
        JurorInteractable* juror = jurorsOnBench[i].Get();
        // The dragged juror still counts in n, so its slot stays open while the cursor holds it;
        // it also keeps its earlier sort orders.
        if (!juror || juror == currentDraggingJuror) continue;
        Transform& xform = juror->transform();
        Vec3 p = xform.LocalPosition();
        float targetX = start + spacing * float(i);
        xform.SetLocalPosition({p.x + (targetX - p.x) * t, p.y + (0 - p.y) * t, 0});
        // The leftmost is drawn in front of, and reached before, its right neighbour.
        int order = n - i;
        if (auto* a = juror->Anim())
            if (auto* group = a->SortingGroup()) group->sortingOrder = order;
        juror->SetSortOrderAdjustment(order);
    }
}

void BenchArea::UpdateJurorOrder(JurorInteractable* currentDraggingJuror) {
    if (!currentDraggingJuror) return;
    auto place = std::find(jurorsOnBench.begin(), jurorsOnBench.end(), Ref<JurorInteractable>(currentDraggingJuror));
    // A dragged juror that is not on this bench must not join it.
    if (place == jurorsOnBench.end()) return;
    // Taken out first, so the indexes below count the other jurors alone.
    jurorsOnBench.erase(place);
    float draggedX = currentDraggingJuror->transform().Position().x;
    int m = int(jurorsOnBench.size());
    int index = 0;
    // Finds the gap by the others' present positions, which may still be gliding. With others at
    // -2, 0 and 2 and the dragged one at 1, the match is at idx 1 and the insertion index is 2.
    // Left of them all it stays 0; right of the last it is m.
    for (int idx = 0; idx < m; ++idx) {
        if (!(draggedX > XOf(idx))) continue;
        if (idx + 1 < m && XOf(idx + 1) > draggedX) index = idx + 1;
        if (idx + 1 == m) index = m;
    }
    jurorsOnBench.insert(jurorsOnBench.begin() + index, currentDraggingJuror);
}

float BenchArea::XOf(int index) const {
    const JurorInteractable* juror = jurorsOnBench[index].Get();
    return juror ? juror->transform().Position().x : 0;
}

void BenchArea::RemoveMissingJurors() {
    std::erase_if(jurorsOnBench, [](const Ref<JurorInteractable>& juror) { return !juror; });
}

void BenchArea::TraceIfChanged() {
    if (jurorsOnBench == tracedJurors) return;
    // Remembered even while tracing is off, so switching it on later does not report an old
    // change.
    tracedJurors = jurorsOnBench;
    if (!Trace::Enabled()) return;
    std::vector<std::string> ids;
    for (const auto& juror : jurorsOnBench)
        if (juror) ids.push_back(juror->Data().id);
    TraceEvent("bench").StrList("jurors", ids);
}
