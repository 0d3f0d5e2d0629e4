/*
 * Keeps the load result in a function-local static, so later calls return the first outcome,
 * failure included, without loading or printing again.
 */
#pragma once
// The built-in content, loaded once per benchmark binary.
#include <cstdio>
#include <string>
#include <vector>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"

inline bool LoadContentOnce() {
    static bool loaded = [] {
        std::vector<std::string> errors;
        const bool ok = Engine::LoadContent(Content::DefaultRoots(), errors);
        if (!ok) std::fprintf(stderr, "%s\n", errors.front().c_str());
        return ok;
    }();
    return loaded;
}
