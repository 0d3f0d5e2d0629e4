#pragma once
// A frame-by-frame animation that advances one frame per timer firing:
// looping, ping-pong, a single pass, random frames, a random start and
// random waits between loops. Derived classes say how a frame is shown.
// An index outside the frame list (an empty list, say) shows nothing.
#include "engine/base/Event.h"
#include "game/core/TimedBehaviour.h"

class FrameByFrameAnimation : public TimedBehaviour {
public:
    COMPONENT_TYPE(FrameByFrameAnimation)

    Event<int> FrameChanged;  // every frame index that is displayed
    bool noRepeat = false;    // with randomizeFrames: never the frame shown last
    bool startAtRandomFrame = false;
    int frameOffset = 0;  // the start frame, when above 0
    bool stopAfterSingleIteration = false;
    bool pingpong = false;
    float waitBetweenLoopsMin = 0, waitBetweenLoopsMax = 0;
    bool randomizeFrames = false;

    virtual int FrameCount() const = 0;
    virtual void FindRendererComponent() = 0;
    virtual void DisplayFrame(int frameIndex) = 0;
    virtual void Clear() = 0;

    bool Animating() const { return Enabled(); }
    bool Reversed() const { return reversed; }
    void SetReversed(bool value) { reversed = value; }

    void StartFromBeginning();
    void Resume();
    // Stops at the next firing instead of advancing.
    void StopAnimating();
    // Disables the animation and shows frame 0; the frame reached is kept for Resume.
    void Stop();
    void SkipToEnd();
    // Shows the frame without moving the animation there.
    void SetFrame(int index);
    void IterateFrame();

    void ManagedInitialize() override;
    void OnTimerReached() override { IterateFrame(); }
    void Reflect(Reflector& r) override;

private:
    void Show(int index);
    void AddLoopWait();
    int RandomFrame() const;

    int frameIndex = 0;
    bool stopOnNextFrame = false;
    bool reversed = false;
};
