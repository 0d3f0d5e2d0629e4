// Must not compile: game/core sits under every other game folder.
#include "game/core/ManagedBehaviour.h"
#include "game/jury/JurorData.h"
