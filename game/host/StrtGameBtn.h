#pragma once
// The start screen's start button: a click asks the host for the start
// advertisement and loads the first game scene (build index 1) in the background.
#include "engine/scene/Component.h"

class UIButton;

class StrtGameBtn : public Component {
public:
    COMPONENT_TYPE(StrtGameBtn)

    Ref<UIButton> btn;

    void Start() override;

private:
    static void OnStartClicked();
};
