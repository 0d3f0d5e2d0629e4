/*
 * Checks ChildAnswer, which puts a question to a child process and waits a limited time for its
 * string. The questions here answer, hang, die, fail or say too much, and each test compares what
 * Wait or Ready reports. The first three tests also compare the descriptor count before and after
 * and look for leftover children, so a leak on those paths shows up.
 */
#include "engine/platform/ChildAnswer.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace {
// Generous: these children answer at once or never.
constexpr std::chrono::milliseconds GENEROUS{10000};
constexpr std::chrono::milliseconds SHORT{200};

// The count includes the "." and ".." entries and the descriptor opendir itself holds. These are
// the same on each call, so only the difference between two counts means anything.
int OpenFds() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

// Every child was reaped: none is left, running or a zombie.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

std::string Renderer() { return "llvmpipe (LLVM 15.0.6, 256 bits)"; }
std::string LongAnswer() { return std::string(3000, 'x'); }
std::string FarTooLong() { return std::string(100000, 'x'); }
std::string Hangs() {
    for (;;) pause();
}
std::string Dies() {
    raise(SIGKILL);
    return "unreachable";
}
std::string Fails() { _exit(3); }
}  // namespace

TEST(ChildAnswer, BringsBackWhatTheChildSays) {
    const int fds = OpenFds();
    for (ChildAnswer::Question question : {Renderer, LongAnswer}) {
        ChildAnswer asked = ChildAnswer::Ask(question);
        ASSERT_TRUE(asked.Asked());
        EXPECT_EQ(asked.Wait(GENEROUS), question());
        EXPECT_FALSE(asked.Wait(GENEROUS)) << "answers once";
    }
    EXPECT_TRUE(NoChildLeft());
    EXPECT_EQ(OpenFds(), fds);
}

TEST(ChildAnswer, NoAnswerFromAChildThatHangsDiesFailsOrSaysTooMuch) {
    const int fds = OpenFds();
    struct Case {
        const char* what;
        ChildAnswer::Question question;
        std::chrono::milliseconds timeout;
    };
    // Only the hanging child has to run out its timeout, so it gets the short one; the others get
    // a long one so that the clock does not end the wait first.
    for (const Case& c : {Case{"hangs", Hangs, SHORT}, Case{"dies", Dies, GENEROUS}, Case{"fails", Fails, GENEROUS},
                          Case{"says too much", FarTooLong, GENEROUS}}) {
        ChildAnswer asked = ChildAnswer::Ask(c.question);
        EXPECT_FALSE(asked.Wait(c.timeout)) << c.what;
        EXPECT_TRUE(NoChildLeft()) << c.what;
    }
    EXPECT_EQ(OpenFds(), fds);
}

TEST(ChildAnswer, AChildNotWaitedForIsEndedAndReaped) {
    const int fds = OpenFds();
    {
        ChildAnswer asked = ChildAnswer::Ask(Hangs);
        ChildAnswer moved = std::move(asked);
        EXPECT_FALSE(asked.Asked());
        EXPECT_TRUE(moved.Asked());
        // Assigning to the moved-from object gives it a second hanging child, so leaving the scope
        // has to end two, neither ever waited for.
        asked = ChildAnswer::Ask(Hangs);  // both still to be ended
    }
    EXPECT_TRUE(NoChildLeft());
    EXPECT_EQ(OpenFds(), fds);
    EXPECT_FALSE(ChildAnswer().Wait(SHORT)) << "nothing asked";
}

// Ready says whether Wait would answer at once: not while the child still
// works on it, as soon as it has answered or ended.
TEST(ChildAnswer, ReadyOnlyOnceTheChildHasAnsweredOrEnded) {
    EXPECT_TRUE(ChildAnswer().Ready()) << "nothing asked";
    ChildAnswer hung = ChildAnswer::Ask(Hangs);
    EXPECT_FALSE(hung.Ready());
    for (ChildAnswer::Question question : {Renderer, Dies}) {
        ChildAnswer asked = ChildAnswer::Ask(question);
        // Polls up to 1000 times, 10 ms apart, so a child gets about ten seconds before the
        // assertion below fails.
        for (int tries = 0; !asked.Ready() && tries < 1000; ++tries) usleep(10000);
        ASSERT_TRUE(asked.Ready());
        EXPECT_EQ(asked.Wait(SHORT), question == Renderer ? std::optional<std::string>(Renderer()) : std::nullopt);
    }
    // Another child was answered and another died meanwhile; neither may make this one look ready.
    EXPECT_FALSE(hung.Ready());
}
