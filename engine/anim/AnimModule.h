#pragma once
// Loads the animator controllers with the content. It runs after the
// sprites are loaded, since controllers name their frames.
#include "engine/base/EngineModule.h"

class AnimModule : public EngineModule {
public:
    static constexpr int ORDER = 100;
    const char* Name() const override { return "anim"; }
    int Order() const override { return ORDER; }
    void LoadContent(std::vector<std::string>& errors) override;
};
