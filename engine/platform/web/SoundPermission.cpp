#include "engine/platform/SoundPermission.h"

#include <emscripten.h>

// The page's script sets this at the player's first gesture, when it has
// made the page's audio context (web/page/game-module.js).
EM_JS(int, PageAllowsSound, (), { return Module["soundAllowed"] ? 1 : 0; });

bool SoundMayStart() { return PageAllowsSound() != 0; }
