#include "engine/platform/SoundPermission.h"

#include <emscripten.h>

// The page's script makes its audio context at the player's first gesture
// and then readies its worklet (web/page/game-module.js); the device opens
// once that is done, or once the page knows it has no sound to give.
EM_JS(int, PageAllowsSound, (), { return Module["soundSettled"] ? 1 : 0; });

bool SoundMayStart() { return PageAllowsSound() != 0; }
