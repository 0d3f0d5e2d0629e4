/*
 * Counts the living jurors on the bench every frame and redraws the label when that number differs
 * from the one shown. Flash runs apart from this and toggles the whole group.
 */
#include "game/jury/BenchSeatCounter.h"
#include <string>
#include "engine/assets/StringTable.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/TextRenderer.h"
#include "game/core/CustomCoroutine.h"
#include "game/jury/BenchArea.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JuryLimits.h"

REGISTER_COMPONENT(BenchSeatCounter);

namespace {
const TextKey SEATS_LABEL{"seats.label"};
constexpr Color SEATS_FREE_COLOR{0.96f, 0.94f, 0.88f, 1};
constexpr Color SEATS_FULL_COLOR{0.85f, 0.27f, 0.24f, 1};
constexpr float FLASH_INTERVAL = 0.1f;
constexpr int FLASH_ITERATIONS = 4;
}  // namespace

void BenchSeatCounter::Reflect(Reflector& r) {
    r.Field("seatText", seatText);
    r.Field("group", group);
}

void BenchSeatCounter::ManagedInitialize() { instance = this; }

void BenchSeatCounter::ManagedUpdate() {
    int seated = 0;
    // The list may still hold references to jurors that are gone, so living ones are counted
    // instead of taking its size. Without a bench the count is 0.
    if (BenchArea* bench = BenchArea::instance.Get())
        for (auto& juror : bench->Jurors()) seated += bool(juror);
    // shown starts at -1, so the first update draws the label even for an empty bench.
    if (seated != shown) Show(seated);
}

void BenchSeatCounter::Show(int seated) {
    shown = seated;
    TextRenderer* text = seatText.Get();
    if (!text) return;
    text->Compose([seated] {
        return SEATS_LABEL.Get() + std::to_string(seated) + "/" + std::to_string(JuryLimits::BENCH_CAPACITY);
    });
    text->color = seated >= JuryLimits::BENCH_CAPACITY ? SEATS_FULL_COLOR : SEATS_FREE_COLOR;
}

void BenchSeatCounter::Flash() {
    // The callbacks hold their own reference and test it at each step, because the group may be
    // destroyed before the flicker ends.
    Ref<GameObject> flashed = group;
    CustomCoroutine::FlickerSequence(
        [flashed] {
            if (flashed) flashed->SetActive(true);
        },
        [flashed] {
            if (flashed) flashed->SetActive(false);
        },
        false, true, FLASH_INTERVAL, FLASH_ITERATIONS);
}
