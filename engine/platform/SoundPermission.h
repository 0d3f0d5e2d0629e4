#pragma once
// Whether sound may start yet. Always on the desktop; a browser refuses
// sound until the player's first click, tap or key press on the page, so
// the audio device is opened only then (the game runs silent until then).
bool SoundMayStart();
