#pragma once
// A question answered by a short-lived child process, so that whatever
// answering it loads (a GL driver and its hundred megabytes, say) never
// enters this process. Ask before this process starts any thread.
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

class ChildAnswer {
public:
    using Question = std::string (*)();
    ChildAnswer() = default;  // no question asked: Wait answers nothing
    // Forks a child that runs `question`, sends back what it returns and
    // ends (no exit handlers, no flushing of this process's buffers). Asks
    // nothing when the pipe or the fork cannot be made.
    static ChildAnswer Ask(Question question);
    ChildAnswer(ChildAnswer&& other) noexcept;
    ChildAnswer& operator=(ChildAnswer&& other) noexcept;
    ChildAnswer(const ChildAnswer&) = delete;
    ChildAnswer& operator=(const ChildAnswer&) = delete;
    // A child not waited for is ended and reaped.
    ~ChildAnswer();

    bool Asked() const { return child > 0; }
    // Whether Wait would answer at once: the child has answered or ended,
    // or no question was asked.
    bool Ready() const;
    // The child's answer, waiting at most `timeout` for it to finish; none
    // when no question was asked, the child failed or died, or it took too
    // long (it is then ended). The child is reaped either way; answers once.
    std::optional<std::string> Wait(std::chrono::milliseconds timeout);

private:
    ChildAnswer(pid_t child, int answerFd) : child(child), answerFd(answerFd) {}
    void Abandon();
    pid_t child = -1;
    int answerFd = -1;
};
