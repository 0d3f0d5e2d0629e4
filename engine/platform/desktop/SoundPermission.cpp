/*
 * Lets sound start at once, with no condition to wait for.
 */
#include "engine/platform/SoundPermission.h"

bool SoundMayStart() { return true; }
