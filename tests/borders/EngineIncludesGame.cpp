// Must not compile: the engine sees no game folder.
#include "engine/base/Log.h"
#include "game/core/ManagedBehaviour.h"
