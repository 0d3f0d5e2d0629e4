#pragma once
// Collects trace events while it lives, for tests that check what the game
// logged or showed.
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Trace.h"

class TraceRecorder {
public:
    struct Line {
        std::string kind, json;
    };

    TraceRecorder() {
        Trace::SetListener([this](std::string_view kind, std::string_view json) {
            lines.push_back({std::string(kind), std::string(json)});
        });
    }
    ~TraceRecorder() { Trace::SetListener(nullptr); }
    TraceRecorder(const TraceRecorder&) = delete;

    // The string field `key` of every event of this kind, in order.
    std::vector<std::string> Strings(std::string_view kind, std::string_view key = "text") const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.kind == kind) out.push_back(Field(l.json, key));
        return out;
    }
    bool AnyLineContains(std::string_view part) const {
        for (const Line& l : lines)
            if (l.json.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines.clear(); }

    // The unescaped string value of "key" in one JSON line ("" when absent).
    static std::string Field(std::string_view json, std::string_view key) {
        std::string pattern = "\"" + std::string(key) + "\":\"";
        size_t at = json.find(pattern);
        if (at == std::string_view::npos) return "";
        std::string value;
        for (size_t i = at + pattern.size(); i < json.size() && json[i] != '"'; ++i) {
            if (json[i] == '\\' && i + 1 < json.size()) {
                char e = json[++i];
                value += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            } else {
                value += json[i];
            }
        }
        return value;
    }

    std::vector<Line> lines;
};
