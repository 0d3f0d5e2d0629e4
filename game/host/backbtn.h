#pragma once
// The back button: kept across scene loads, its first child (the visible
// button) shown exactly while an advertisement session is playing;
// back() ends the session and returns to the start screen (build index 0).
#include <string_view>
#include "engine/scene/Component.h"

class backbtn : public Component {
public:
    COMPONENT_TYPE(backbtn)

    void back();

    void Start() override;
    void FixedUpdate() override;
    // Scenes bind "back" to the button.
    bool OnMessage(std::string_view method) override;
};
