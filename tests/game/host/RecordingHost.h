#pragma once
// A stand-in for the phone's host application: it records every call, can
// fail chosen methods, and answers chosen "Set..." calls, like the real host,
// with a message to the object and method the call named, delivered when
// the test says so.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include "game/host/HostActivity.h"
#include "game/host/HostBridge.h"

class RecordingHost : public HostActivity {
public:
    struct Record {
        std::string method;
        std::vector<std::string> arguments;
        bool operator==(const Record&) const = default;
    };

    RecordingHost() { HostBridge::SetCurrentActivity(this); }
    ~RecordingHost() override { HostBridge::SetCurrentActivity(nullptr); }
    RecordingHost(const RecordingHost&) = delete;

    void Call(std::string_view method) override {
        calls.push_back({std::string(method), {}});
        if (failing.count(std::string(method))) throw std::runtime_error("no such method");
    }
    void Call(std::string_view method, std::string_view objectName, std::string_view answerMethod,
              std::string_view value) override {
        calls.push_back(
            {std::string(method), {std::string(objectName), std::string(answerMethod), std::string(value)}});
        if (failing.count(std::string(method))) throw std::runtime_error("no such method");
        auto answer = answers.find(std::string(method));
        if (answer != answers.end())
            pending.push_back({std::string(objectName), std::string(answerMethod), answer->second});
    }

    // Sends the queued answers; returns how many a receiver took.
    int DeliverAnswers() {
        int taken = 0;
        auto queued = std::move(pending);
        pending.clear();
        for (const Answer& a : queued) taken += HostBridge::SendAnswer(a.objectName, a.method, a.value) ? 1 : 0;
        return taken;
    }

    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const Record& r : calls) out.push_back(r.method);
        return out;
    }

    std::vector<Record> calls;
    std::map<std::string, std::string> answers;  // host method -> the value it answers with
    std::set<std::string> failing;

private:
    struct Answer {
        std::string objectName, method, value;
    };
    std::vector<Answer> pending;
};
