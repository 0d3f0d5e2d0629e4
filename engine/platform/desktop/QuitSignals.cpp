#include "engine/platform/QuitSignals.h"
#include <SDL.h>
#include <csignal>

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void NoteSignal(int signal) { received = signal; }
}  // namespace

void QuitSignals::Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // The first signal is ours; the handler is then reset, so the next one
    // takes the default action.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);  // the terminal closed: as SIGTERM
}

int QuitSignals::Received() { return received; }

void QuitSignals::Reset() { received = 0; }
