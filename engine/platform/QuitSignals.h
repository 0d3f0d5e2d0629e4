#pragma once
// SIGINT, SIGTERM and SIGHUP end the run cleanly: the handler only notes the signal,
// and the frame loop stops after the frame it is in, so the trace, the
// screenshots and the settings are written as on a normal quit. A second
// signal of the same kind ends the process at once (a run that hangs can
// still be stopped with Ctrl-C).
class QuitSignals {
public:
    // Takes SIGINT, SIGTERM and SIGHUP over (SDL is told to leave them alone).
    static void Install();
    // The signal received, or 0.
    static int Received();
    // The exit status for a run stopped by `signal`: 128 + its number.
    static int ExitCode(int signal) { return 128 + signal; }
    // Back to no signal received (tests).
    static void Reset();
};
