/*
 * Runs coroutines owned by a component and checks when they resume, against frames of 1/60 s.
 * Host's methods are the coroutines; they record their progress in a log, a frame number or a
 * shared counter, and StartSequence sets them going. The tests count frames up to or past the end
 * of a wait, then look at what was recorded.
 */
#include "engine/sequence/Sequence.h"
#include "engine/scene/Component.h"
#include "support/TestGame.h"

namespace {
struct Host : Component {
    std::vector<std::string> log;
    std::shared_ptr<int> witness = std::make_shared<int>(0);

    Sequence Steps(float wait) {
        log.push_back("start");
        co_await Wait(wait);
        log.push_back("after wait");
    }
    Sequence Real(float wait) {
        co_await WaitReal(wait);
        log.push_back("real");
    }
    Sequence Child() {
        log.push_back("child start");
        co_await Wait(0.5f);
        log.push_back("child end");
    }
    Sequence Parent() {
        co_await Child();
        log.push_back("parent resumed");
    }
    // -1 stands for not reached, so a coroutine that never resumes fails the check against frame
    // 30.
    long childEndFrame = -1, parentFrame = -1;
    Sequence TimedChild() {
        co_await Wait(0.5f);
        childEndFrame = Time::FrameCount();
    }
    Sequence TimedParent() {
        co_await TimedChild();
        parentFrame = Time::FrameCount();
    }
    // The pointer is taken by value so that the coroutine keeps its own share across the wait; the
    // test's copy shows whether the increment ran.
    Sequence HoldsWitness(std::shared_ptr<int> w) {
        co_await Wait(1.f);
        ++*w;  // must never run once the host is gone
    }
};
}  // namespace

using SequenceTest = TestGame;

TEST_F(SequenceTest, StartRunsUpToTheFirstWait) {
    auto* h = World::CreateObject("h")->AddComponent<Host>();
    h->StartSequence(h->Steps(1.f));
    EXPECT_EQ(h->log, std::vector<std::string>{"start"});
}

TEST_F(SequenceTest, OneSecondWaitDoesNotSlipAFrame) {
    auto* h = World::CreateObject("h")->AddComponent<Host>();
    h->StartSequence(h->Steps(1.f));
    Frames(59);
    EXPECT_EQ(h->log.size(), 1u);
    Frame();  // the 60th step of 1/60 reaches 1 s
    EXPECT_EQ(h->log.back(), "after wait");
}

TEST_F(SequenceTest, RealTimeWaitsIgnoreTimeScaleZero) {
    auto* h = World::CreateObject("h")->AddComponent<Host>();
    Time::SetTimeScale(0);
    h->StartSequence(h->Steps(0.5f));
    h->StartSequence(h->Real(0.5f));
    // 31 frames are about 0.517 s of real time, enough for Real; Steps waits in game time, which
    // stands still.
    Frames(31);
    EXPECT_EQ(h->log, (std::vector<std::string>{"start", "real"}));
}

TEST_F(SequenceTest, NestedSequenceResumesItsParentWithoutAnExtraFrame) {
    auto* h = World::CreateObject("h")->AddComponent<Host>();
    auto handle = h->StartSequence(h->Parent());
    EXPECT_TRUE(handle.Running());
    Frames(30);
    EXPECT_EQ(h->log, (std::vector<std::string>{"child start", "child end", "parent resumed"}));
    EXPECT_TRUE(handle.Done());
}

TEST_F(SequenceTest, ParentResumesInTheFrameItsChildEnds) {
    auto* h = World::CreateObject("h")->AddComponent<Host>();
    h->StartSequence(h->TimedParent());
    Frames(40);
    EXPECT_EQ(h->childEndFrame, 30);
    // The child ends in frame 30 (0.5 s at 1/60), and equal numbers show that the parent did not
    // wait for frame 31.
    EXPECT_EQ(h->parentFrame, h->childEndFrame);
}

TEST_F(SequenceTest, DestroyedHostNeverResumes) {
    auto* h = World::CreateObject("h")->AddComponent<Host>();
    auto witness = std::make_shared<int>(0);
    auto handle = h->StartSequence(h->HoldsWitness(witness));
    h->StartSequence(h->Parent());
    Frames(10);
    World::Destroy(&h->gameObject());
    EXPECT_TRUE(handle.Done());
    // Two seconds, well past the 1 s wait, so a surviving coroutine would have shown itself.
    Frames(120);
    EXPECT_EQ(*witness, 0);
    EXPECT_EQ(SequenceScheduler::RunningCount(), 0u);
}

TEST_F(SequenceTest, StopAllSequencesEndsThemAtOnce) {
    auto* h = World::CreateObject("h")->AddComponent<Host>();
    auto witness = std::make_shared<int>(0);
    h->StartSequence(h->HoldsWitness(witness));
    h->StopAllSequences();
    Frames(90);
    EXPECT_EQ(*witness, 0);
}
