#pragma once
// Who calls the frame function: on the desktop a loop that holds about 60
// frames a second (or runs flat out for fixed-step runs); in a page the
// browser's animation frame, as a page must never block.
class FrameDriver {
public:
    // Returns false when the run is over.
    using Frame = bool (*)();
    // Ends the run and returns its exit code.
    using Finish = int (*)();
    // Calls `frame` until it returns false, then `finish`. `paced`: hold the
    // display's rate rather than run as fast as the CPU allows. Returns the
    // exit code on the desktop; in a page it never returns (the runtime
    // exits with the code once the run is over).
    static int Run(bool paced, Frame frame, Finish finish);
};
