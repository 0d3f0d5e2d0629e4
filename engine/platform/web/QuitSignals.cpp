#include "engine/platform/QuitSignals.h"

// A page gets no signals: closing its tab ends it, and the page's own
// script keeps what must be kept (the browser storage is synced on hide).
void QuitSignals::Install() {}

int QuitSignals::Received() { return 0; }

void QuitSignals::Reset() {}
