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
    // The seconds a frame should last at the least, asked each frame; 0 runs
    // as fast as the CPU allows.
    using Budget = double (*)();
    // Calls `frame` until it returns false, then `finish`. Returns the exit
    // code on the desktop; in a page it never returns (the runtime exits with
    // the code once the run is over), and the browser paces the frames (a
    // budget of 0 runs them as fast as it can).
    static int Run(Budget budget, Frame frame, Finish finish);
};
