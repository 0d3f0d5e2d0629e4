/*
 * Makes a notice from a template, writes the words into its child and moves it upward until it is
 * destroyed.
 */
#include "game/jury/JurorNotice.h"
#include "engine/assets/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace JurorNotice {
namespace {
// Over the juror's body, clear of the cards below the bench.
constexpr float ABOVE_FEET = 1.0f;
constexpr float ROW_HEIGHT = 1.1f;
}  // namespace

void Show(Vec3 jurorPosition, const std::string& words, int row) {
    // Row 0 sits 1.0 above the feet and row 2 sits 1.0 + 2 * 1.1 = 3.2 above them.
    Vec3 at = jurorPosition + Vec3{0, ABOVE_FEET + ROW_HEIGHT * float(row), 0};
    GameObject* notice = Instantiate(Templates::Find("JurorNotice"), Vec3{at.x, at.y, 0});
    if (!notice) return;
    if (Transform* t = notice->transform().Find("Words"))
        if (auto* text = t->gameObject().GetComponent<TextRenderer>()) text->SetText(words);
    Tween::Move(notice, Vec3{at.x, at.y + RISE, 0}, SHOWN_FOR, {.curve = &Curves::EaseOut()});
    // The delay equals the length of the move, so the notice goes as its rise ends.
    World::Destroy(notice, SHOWN_FOR);
}
}  // namespace JurorNotice
