/*
 * Runs a function in a forked child and brings its string back through a pipe. Ask keeps the read
 * end; Wait reads until the child closes its end, then reaps it, and accepts the answer only if
 * the exit status is 0. The object owns the process and the descriptor together: a move leaves -1
 * in the source, and Abandon kills and reaps a child that was not waited for.
 */
#include "engine/platform/ChildAnswer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {
constexpr size_t MAX_ANSWER = 4096;

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // The non-zero status makes Reap return false, so a cut-off answer is not taken for a
        // whole one.
        if (n <= 0) _exit(1);
        done += size_t(n);
    }
}

// Reaps the child; true when it ended by returning normally.
bool Reap(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

ChildAnswer ChildAnswer::Ask(Question question) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        // The player's Ctrl+C ends the child too, not only the game.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        close(fds[0]);
        WriteAll(fds[1], question());
        _exit(0);
    }
    // The parent must drop its own write end, or the pipe would never report its end and Wait
    // would run to the timeout.
    close(fds[1]);
    return ChildAnswer(pid, fds[0]);
}

ChildAnswer::ChildAnswer(ChildAnswer&& other) noexcept
    : child(std::exchange(other.child, -1)), answerFd(std::exchange(other.answerFd, -1)) {}

ChildAnswer& ChildAnswer::operator=(ChildAnswer&& other) noexcept {
    if (this != &other) {
        Abandon();
        child = std::exchange(other.child, -1);
        answerFd = std::exchange(other.answerFd, -1);
    }
    return *this;
}

ChildAnswer::~ChildAnswer() { Abandon(); }

void ChildAnswer::Abandon() {
    if (answerFd >= 0) close(answerFd);
    if (child > 0) {
        // Killing comes first because Reap blocks until the child has ended.
        kill(child, SIGKILL);
        Reap(child);
    }
    child = answerFd = -1;
}

bool ChildAnswer::Ready() const {
    if (!Asked()) return true;
    pollfd p{answerFd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;  // readable, or the child closed its end
}

std::optional<std::string> ChildAnswer::Wait(std::chrono::milliseconds timeout) {
    if (!Asked()) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string answer;
    bool ended = false;  // the child closed its end: all of the answer is here
    while (!ended && answer.size() <= MAX_ANSWER) {
        // Worked out anew each round, so interrupts and answers arriving in pieces cannot stretch
        // the total wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{answerFd, POLLIN, 0};
        const int ready = poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[512];
        const ssize_t n = read(answerFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (n == 0) ended = true;
        answer.append(buffer, size_t(n));
    }
    close(answerFd);
    answerFd = -1;
    if (!ended) kill(child, SIGKILL);  // hung, or saying far too much
    // Setting `child` to -1 makes a second Wait answer nothing and leaves the destructor nothing
    // to kill.
    const bool succeeded = Reap(std::exchange(child, -1));
    if (!ended || !succeeded) return std::nullopt;
    return answer;
}
