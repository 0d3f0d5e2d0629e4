#include "game/focus/KeyboardFocus.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/host/UIButton.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/interaction/GameCursor.h"
#include "game/interaction/Interactable.h"
#include "game/jury/BenchArea.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/SellArea.h"
#include "game/shell/MenuButton.h"
#include "game/shell/PauseMenu.h"

namespace {
// A target counts as ahead only this far (world units) past the middle of the one focused.
constexpr float AHEAD_MIN = 0.01f;
// A sideways offset weighs this much more than the same way ahead.
constexpr float SIDEWAYS_WEIGHT = 2;
// Targets whose middles lie this close in height share a row in reading order.
constexpr float ROW_TOLERANCE = 0.25f;
// A juror carried past a seat stands this share of a seat beyond it, so the bench takes it in.
constexpr float CARRY_OVERSHOOT = 0.25f;

using Direction = KeyboardFocus::Direction;

std::optional<Rect> AreaOf(const Component* owner) {
    const auto* collider = owner ? owner->GetComponent<BoxCollider2D>() : nullptr;
    if (!collider || !collider->Enabled() || !owner->gameObject().ActiveInHierarchy()) return std::nullopt;
    return collider->Bounds();
}

Interactable* PressedAt(Vec2 world) {
    RaycastHit2D hit = Physics2D::Raycast(world, {0, 0}, GameCursor::PRESS_RAY_DISTANCE);
    return hit ? hit.collider->gameObject().GetComponent<Interactable>() : nullptr;
}

// A point of the area where a press reaches the interactable: its middle,
// else the point nearest the middle that no overlapping neighbour covers.
std::optional<Vec2> PressPoint(Interactable& interactable, const Rect& area) {
    constexpr float FRACTIONS[] = {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f};
    for (float fy : {0.5f, 0.3f, 0.7f})
        for (float fx : FRACTIONS) {
            const Vec2 p{area.min.x + area.Size().x * fx, area.min.y + area.Size().y * fy};
            if (PressedAt(p) == &interactable) return p;
        }
    return std::nullopt;
}

Vec2 PointerWorld() {
    const Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint(Vec3(Input::MousePosition())).XY() : Input::MousePosition();
}

int Nearest(const std::vector<FocusTarget>& targets, Vec2 point) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        const Vec2 d = targets[i].area.Center() - point;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

int IndexOf(const std::vector<FocusTarget>& targets, const Component* owner) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].owner.Get() == owner) return int(i);
    return -1;
}

std::optional<Direction> DirectionPressed() {
    if (Input::GetKeyDown(Key::Left)) return Direction::Left;
    if (Input::GetKeyDown(Key::Right)) return Direction::Right;
    if (Input::GetKeyDown(Key::Up)) return Direction::Up;
    if (Input::GetKeyDown(Key::Down)) return Direction::Down;
    return std::nullopt;
}

JurorInteractable* CarriedJuror() { return dynamic_cast<JurorInteractable*>(DraggableInteractable::CurrentDraggable()); }
}  // namespace

int KeyboardFocus::Step(const std::vector<Rect>& areas, int from, Direction direction) {
    if (areas.empty()) return -1;
    if (from < 0 || from >= int(areas.size())) return 0;
    const Vec2 origin = areas[size_t(from)].Center();
    int best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < areas.size(); ++i) {
        if (int(i) == from) continue;
        const Vec2 d = areas[i].Center() - origin;
        const bool horizontal = direction == Direction::Left || direction == Direction::Right;
        const float sign = direction == Direction::Right || direction == Direction::Up ? 1.f : -1.f;
        const float ahead = (horizontal ? d.x : d.y) * sign;
        const float sideways = std::fabs(horizontal ? d.y : d.x);
        if (ahead < AHEAD_MIN) continue;
        const float score = ahead + SIDEWAYS_WEIGHT * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

std::vector<int> KeyboardFocus::ReadingOrder(const std::vector<Rect>& areas) {
    std::vector<int> order(areas.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&areas](int a, int b) {
        const Vec2 pa = areas[size_t(a)].Center(), pb = areas[size_t(b)].Center();
        if (std::fabs(pa.y - pb.y) > ROW_TOLERANCE) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return order;
}

std::vector<FocusTarget> KeyboardFocus::Targets() {
    std::vector<FocusTarget> targets;
    if (PauseMenu* menu = PauseMenu::instance.Get(); menu && menu->IsOpen()) {
        for (Component* widget : menu->FocusWidgets())
            if (auto area = AreaOf(widget)) targets.push_back({widget, *area, area->Center()});
        return targets;
    }
    for (Interactable* interactable : World::FindObjectsOfType<Interactable>())
        if (auto area = AreaOf(interactable))
            if (auto point = PressPoint(*interactable, *area)) targets.push_back({interactable, *area, *point});
    for (UIButton* button : World::FindObjectsOfType<UIButton>())
        if (auto area = AreaOf(button)) targets.push_back({button, *area, area->Center()});
    for (MenuButton* button : World::FindObjectsOfType<MenuButton>())
        if (button->takesFocus)
            if (auto area = AreaOf(button)) targets.push_back({button, *area, area->Center()});
    return targets;
}

const FocusTarget* KeyboardFocus::TargetPressedAt(const std::vector<FocusTarget>& targets, Vec2 world) {
    // What the pointer's press would reach there; else the target there whose middle is nearest.
    const Interactable* hit = PressedAt(world);
    const FocusTarget* best = nullptr;
    float bestDistance = 0;
    for (const FocusTarget& t : targets) {
        if (hit && t.owner.Get() == hit) return &t;
        if (!t.area.Contains(world)) continue;
        const Vec2 d = t.area.Center() - world;
        if (!best || d.x * d.x + d.y * d.y < bestDistance) {
            best = &t;
            bestDistance = d.x * d.x + d.y * d.y;
        }
    }
    return best;
}

std::optional<Rect> KeyboardFocus::FocusedArea() {
    if (!shown) return std::nullopt;
    if (carrying)
        if (JurorInteractable* juror = CarriedJuror()) return AreaOf(juror);
    return AreaOf(focused.Get());
}

void KeyboardFocus::Reset() {
    shown = pressing = carrying = menuWasOpen = releasePending = false;
    focused.Reset();
    pressKey = -1;
}

void KeyboardFocus::FrameStart() {
    if (releasePending) LetGo();
    if (Input::PointerEventThisFrame()) {
        // The mouse takes over: a key's press ends where the pointer now is.
        if (pressing) Input::DrivePrimaryButton(false);
        Reset();
        return;
    }
    const PauseMenu* menu = PauseMenu::instance.Get();
    const bool menuOpen = menu && menu->IsOpen();
    const bool menuChanged = menuOpen != menuWasOpen;
    menuWasOpen = menuOpen;
    if (menuChanged && shown) {
        // The menu's focus must not move the game's pointer: it goes back where it was on closing.
        if (menuOpen && carrying) {
            PlaceOn(pickedUpAt);
            releasePending = true;
        }
        if (menuOpen) beforeMenu = PointerWorld();
        else PlaceOn(beforeMenu);
    }
    if (carrying && !CarriedJuror()) carrying = pressing = false;  // the juror went (sold, or its drag ended)

    const std::optional<Direction> direction = DirectionPressed();
    const bool tab = Input::GetKeyDown(Key::Tab);
    const bool returnConfirms = (shown && focused) || !SceneActionHeld();
    const bool confirm = (returnConfirms && Input::GetKeyDown(Key::Return)) ||
                         (shown && focused && Input::GetKeyDown(Key::Space));
    const bool cancel = Input::GetKeyDown(Key::Backspace);
    if (!shown && !direction && !tab && !confirm) return;

    if (!carrying && (direction || tab || confirm || menuChanged || !AreaOf(focused.Get()))) {
        const std::vector<FocusTarget> targets = Targets();
        const int at = IndexOf(targets, focused.Get());
        if (at >= 0) Focus(targets[size_t(at)]);  // its press point may have moved
        if (!shown || menuChanged || at < 0) {
            const bool wasShown = shown;
            Show(targets);
            // The first key only shows where the focus is.
            if (!wasShown && !confirm) return;
        } else if (!carrying && (direction || tab)) {
            Move(targets, direction);
        }
    }
    if (carrying) {
        if (direction) CarryStep(*direction);
        if (cancel) {
            // Back where it was first, and let go a frame later, once the bench has seen it there.
            PlaceOn(pickedUpAt);
            releasePending = true;
        } else if (confirm) {
            LetGo();
        }
        return;
    }
    if (confirm && !pressing) PressDown(Input::GetKeyDown(Key::Return) ? int(Key::Return) : int(Key::Space));
    if (pressing && Input::GetKeyUp(Key(pressKey))) {
        if (CarriedJuror() && CarriedJuror()->BeingDragged())
            carrying = true;
        else
            LetGo();
    }
    // The pointer rests on the focused target (it may move), but stays put while pressed.
    if (!pressing)
        if (auto area = AreaOf(focused.Get())) PlaceOn(area->min + focusedPoint);
}

void KeyboardFocus::Show(const std::vector<FocusTarget>& targets) {
    // Into the pause menu: its first widget (继续游戏). Shown anew: the first
    // in reading order. Its target gone: the one nearest where it was.
    int index = -1;
    if (!targets.empty()) {
        std::vector<Rect> areas;
        for (const FocusTarget& t : targets) areas.push_back(t.area);
        if (menuWasOpen && IndexOf(targets, focused.Get()) >= 0)
            index = IndexOf(targets, focused.Get());
        else if (menuWasOpen)
            index = 0;
        else if (!shown || !focused)
            index = ReadingOrder(areas).front();
        else
            index = Nearest(targets, lastCentre);
    }
    shown = true;
    if (index >= 0)
        Focus(targets[size_t(index)]);
    else
        focused.Reset();
}

void KeyboardFocus::Focus(const FocusTarget& target) {
    focused = target.owner;
    lastCentre = target.area.Center();
    focusedPoint = target.point - target.area.min;
}

void KeyboardFocus::Move(const std::vector<FocusTarget>& targets, std::optional<Direction> direction) {
    std::vector<Rect> areas;
    for (const FocusTarget& t : targets) areas.push_back(t.area);
    const int from = IndexOf(targets, focused.Get());
    int to = from;
    if (direction) {
        PauseMenu* menu = PauseMenu::instance.Get();
        const bool sideways = *direction == Direction::Left || *direction == Direction::Right;
        if (sideways && menu && menu->IsOpen() && menu->StepSlider(focused.Get(), *direction == Direction::Left ? -1 : 1))
            return;
        to = Step(areas, from, *direction);
    } else {
        const std::vector<int> order = ReadingOrder(areas);
        auto at = std::find(order.begin(), order.end(), from);
        to = at == order.end() || at + 1 == order.end() ? order.front() : *(at + 1);
    }
    if (to >= 0) Focus(targets[size_t(to)]);
}

bool KeyboardFocus::CarryStep(Direction direction) {
    JurorInteractable* juror = CarriedJuror();
    BenchArea* bench = BenchArea::instance.Get();
    if (!juror || !bench) return false;
    // The pointer keeps the offset it had from the juror when the juror was picked up.
    const Vec2 grip = juror->dragStartCursorPos - juror->dragStartPos;
    const float benchY = juror->dragStartPos.y;
    if (direction == Direction::Down) {
        SellArea* sell = SellArea::instance.Get();
        if (!sell || !sell->gameObject().ActiveInHierarchy()) return false;
        PlaceOn(sell->Bounds().Center());
        return true;
    }
    const auto& jurors = bench->Jurors();
    const auto at = std::find(jurors.begin(), jurors.end(), Ref<JurorInteractable>(juror));
    if (at == jurors.end()) return false;
    const int seat = int(at - jurors.begin());
    if (direction == Direction::Up) {
        PlaceOn(Vec2{bench->SeatX(seat), benchY} + grip);
        return true;
    }
    const int step = direction == Direction::Left ? -1 : 1;
    const int to = seat + step;
    if (to < 0 || to >= int(jurors.size())) return false;
    // Just past the neighbour's seat, so the bench puts the juror there.
    PlaceOn(Vec2{bench->SeatX(to) + float(step) * CARRY_OVERSHOOT * bench->SeatSpacing(), benchY} + grip);
    return true;
}

void KeyboardFocus::PressDown(int key) {
    if (auto area = AreaOf(focused.Get())) PlaceOn(area->min + focusedPoint);
    if (!Input::DrivePrimaryButton(true)) return;
    pressing = true;
    pressKey = key;
    pickedUpAt = PointerWorld();
}

void KeyboardFocus::LetGo() {
    // A button that went down this very frame goes up at the next.
    releasePending = !Input::DrivePrimaryButton(false);
    if (releasePending) return;
    pressing = carrying = false;
    pressKey = -1;
}

void KeyboardFocus::PlaceOn(Vec2 world) {
    const Camera* camera = Camera::Main();
    Input::PlacePointer(camera ? camera->WorldToScreenPoint(Vec3(world)).XY() : world);
}
