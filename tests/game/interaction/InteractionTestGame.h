#pragma once
// A headless courtroom corner for pointer tests: a main camera at the origin
// (108 screen pixels a world unit), the game cursor with its picture, and a
// script that presses, moves and releases at world positions.
#include <string>
#include <vector>
#include "engine/base/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/interaction/DraggableBoundsArea.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/interaction/GameCursor.h"
#include "game/interaction/Interactable.h"
#include "support/TestGame.h"

class InteractionTestGame : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        Input::Reset();
        DraggableInteractable::ResetStatics();
        GameObject* cam = World::CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        GameObject* cursorObject = World::CreateObject("Cursor");
        picture = World::CreateObject("Picture", &cursorObject->transform())->AddComponent<SpriteRenderer>();
        cursor = cursorObject->AddComponent<GameCursor>();
        cursor->cursorRenderer = picture;
        cursor->defaultCursorScale = 1;
        cursor->pressedCursorScale = 0.75f;
        Input::AddSource(&script);
        Trace::SetListener([this](std::string_view kind, std::string_view line) {
            if (kind == "log") logLines.emplace_back(line);
        });
    }
    void TearDown() override {
        Trace::SetListener(nullptr);
        Input::Reset();
        DraggableInteractable::ResetStatics();
        TestGame::TearDown();
    }

    // Each takes effect in the next frame, which it runs.
    void PressAt(Vec2 p) {
        script.Press(Time::GameTime(), p);
        Frame();
    }
    void ReleaseAt(Vec2 p) {
        script.Release(Time::GameTime(), p);
        Frame();
    }
    void MoveTo(Vec2 p) {
        script.Move(Time::GameTime(), p);
        Frame();
    }

    // An object with a 1 x 1 collider (unless no size) and a T on it.
    template <class T>
    T* Make(const char* name, Vec2 position, Vec2 colliderSize = {1, 1}) {
        GameObject* o = World::CreateObject(name);
        o->transform().SetPosition(position);
        if (colliderSize.x != 0) o->AddComponent<BoxCollider2D>()->size = colliderSize;
        return o->AddComponent<T>();
    }

    static Vec2 At(const Component* c) { return c->transform().Position().XY(); }

    GameCursor* cursor = nullptr;
    SpriteRenderer* picture = nullptr;
    InputScript script;
    std::vector<std::string> logLines;
};

inline void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
