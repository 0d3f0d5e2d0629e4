/*
 * Moves a frame index along at each timer firing and sends the index to FrameChanged listeners,
 * then to the derived class's DisplayFrame. Looping, ping-pong and single passes are decided in
 * IterateFrame when the index leaves the frame range. Waits between loops use the inherited timer:
 * they push it below zero, so it must be reset before a wait is added, not after.
 */
#include "game/core/FrameByFrameAnimation.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Random.h"

void FrameByFrameAnimation::Reflect(Reflector& r) {
    TimedBehaviour::Reflect(r);
    r.Field("noRepeat", noRepeat);
    r.Field("startAtRandomFrame", startAtRandomFrame);
    r.Field("frameOffset", frameOffset);
    r.Field("stopAfterSingleIteration", stopAfterSingleIteration);
    r.Field("pingpong", pingpong);
    r.Field("waitBetweenLoopsMin", waitBetweenLoopsMin, NON_NEGATIVE);
    r.Field("waitBetweenLoopsMax", waitBetweenLoopsMax, NON_NEGATIVE);
    r.Field("randomizeFrames", randomizeFrames);
}

void FrameByFrameAnimation::ManagedInitialize() {
    // The renderer has to be found before Show, which draws the first frame at once.
    FindRendererComponent();
    if (startAtRandomFrame)
        frameIndex = Random::Cosmetic::Range(0, FrameCount());
    else if (frameOffset > 0)
        frameIndex = frameOffset;
    Show(frameIndex);
    AddLoopWait();
}

void FrameByFrameAnimation::StartFromBeginning() {
    SetEnabled(true);
    frameIndex = 0;
    Show(0);
    timer = 0;
}

void FrameByFrameAnimation::Resume() {
    SetEnabled(true);
    stopOnNextFrame = false;
}

// Only sets a flag that the next IterateFrame turns into Stop; a Resume before then cancels it.
void FrameByFrameAnimation::StopAnimating() { stopOnNextFrame = true; }

void FrameByFrameAnimation::Stop() {
    stopOnNextFrame = false;
    SetEnabled(false);
    Show(0);
}

void FrameByFrameAnimation::SkipToEnd() {
    frameIndex = reversed ? 0 : FrameCount() - 1;
    Show(frameIndex);
}

void FrameByFrameAnimation::SetFrame(int index) { Show(index); }

void FrameByFrameAnimation::IterateFrame() {
    if (stopOnNextFrame) {
        Stop();
        return;
    }
    timer = 0;
    // Random mode returns before the end-of-pass code, so it has no loop waits and no single-pass
    // stop.
    if (randomizeFrames) {
        frameIndex = RandomFrame();
        Show(frameIndex);
        return;
    }
    frameIndex += reversed ? -1 : 1;
    bool passEnded = reversed ? frameIndex < 0 : frameIndex >= FrameCount();
    if (passEnded) {
        if (stopAfterSingleIteration) {
            SetEnabled(false);
            // Steps back into range so the last frame stays on screen: with 3 frames, 2 goes to 3
            // and back to 2.
            frameIndex += reversed ? 1 : -1;
        } else {
            if (pingpong) {
                // The end frame is shown for two firings, so 3 frames run 0 1 2 2 1 0 0 1.
                frameIndex += reversed ? 1 : -1;
                reversed = !reversed;
            } else {
                frameIndex = reversed ? FrameCount() - 1 : 0;
            }
            AddLoopWait();
        }
    }
    Show(frameIndex);
}

int FrameByFrameAnimation::RandomFrame() const {
    int k = Random::Cosmetic::Range(0, FrameCount());
    // A single frame has no other to pick: it repeats.
    while (noRepeat && FrameCount() > 1 && k == frameIndex) k = Random::Cosmetic::Range(0, FrameCount());
    return k;
}

void FrameByFrameAnimation::Show(int index) {
    FrameChanged.Raise(index);
    DisplayFrame(index);
}

void FrameByFrameAnimation::AddLoopWait() {
    AddDelay(waitBetweenLoopsMin + (waitBetweenLoopsMax - waitBetweenLoopsMin) * Random::Cosmetic::Value());
}
