/*
 * Sells a juror for cash. Each update looks for an ExtraSell juror on the bench and keeps the
 * answer in hasSalesman; the hint text and the payout both take their price from that flag, so
 * they agree between updates. SellJuror removes the juror, shakes the camera, pays and plays the
 * sounds.
 */
#include "game/jury/SellArea.h"
#include <algorithm>
#include <string>
#include "engine/assets/StringTable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/jury/Economy.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioController.h"
#include "game/jury/BenchArea.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorInteractable.h"

REGISTER_COMPONENT(SellArea);

namespace {
const TextKey SELL_PRICE_LABEL{"shop.sellPrice"};
constexpr Vec3 SHAKE_INTENSITY{0.04f, 0.04f, 0};
constexpr float SHAKE_DURATION = 0.2f;

bool SalesmanOnBench() {
    if (!BenchArea::instance) return false;
    const auto& jurors = BenchArea::instance->Jurors();
    // A bench entry may be an empty reference, so it is tested before its data is read.
    return std::any_of(jurors.begin(), jurors.end(), [](const Ref<JurorInteractable>& juror) {
        return juror && juror->Data().special == SpecialTrait::ExtraSell;
    });
}

void PlaySound(SoundId sound, Vec3 where) {
    if (auto* audio = AudioController::Instance()) audio->Play(sound, {.position = where});
}
}  // namespace

void SellArea::Reflect(Reflector& r) {
    r.Field("cam", cam);
    r.Field("sellHintText", sellHintText);
    r.Field("hasSalesman", hasSalesman);
}

void SellArea::ManagedInitialize() { instance = this; }

void SellArea::ManagedUpdate() {
    hasSalesman = SalesmanOnBench();
    if (auto* text = sellHintText.Get()) text->Compose([price = Price()] { return SELL_PRICE_LABEL.Get() + std::to_string(price); });
}

int SellArea::Price() const { return Economy::Get().SalePrice(hasSalesman); }

Rect SellArea::Bounds() const {
    if (auto* collider = GetComponent<BoxCollider2D>()) return collider->Bounds();
    // Without a collider the area shrinks to a point at its own position.
    Vec3 at = transform().Position();
    return Rect{{at.x, at.y}, {at.x, at.y}};
}

void SellArea::SellJuror(JurorInteractable* juror) {
    if (!juror) return;
    World::Destroy(&juror->gameObject());
    CamShake();
    // The price still rests on the last update, so selling the only ExtraSell juror pays its own
    // bonus.
    if (CashManager::instance) CashManager::instance->AdjustCash(Price());
    PlaySound(Sounds::JUROR_DIE, transform().Position());
    PlaySound(Sounds::DEATH_BLIP, transform().Position());
}

void SellArea::CamShake() {
    Camera* camera = cam.Get();
    if (!camera) return;
    // The rest point has x and y 0, wherever the camera is now; only its depth is kept.
    Vec3 rest{0, 0, camera->transform().Position().z};
    Tween::Shake(&camera->gameObject(), rest, SHAKE_INTENSITY, SHAKE_DURATION);
}
