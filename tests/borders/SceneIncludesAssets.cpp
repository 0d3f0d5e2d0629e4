// Must not compile: the scene sits under the content that builds it.
#include "engine/scene/World.h"
#include "engine/assets/Content.h"
