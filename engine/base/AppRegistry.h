#pragma once
// What a program built on the engine says about itself before the command
// line is read: its window title, the blurb atop --help, and options of its
// own. Every EngineModule fills it in Register(); the command line is parsed
// once all of them have.
//
//   void LevelModule::Register(AppRegistry& app) {
//       level = 0;  // parsing may run more than once in one process
//       app.Option("--level", "the level to start on (0-3)", [this](const std::string& text) {
//           return ParseLevel(text, level);  // "" when the value is good, else why not
//       });
//   }
//
// A bad value ends the run with exit code 2 and "--level TEXT: reason".
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class AppRegistry {
public:
    // Takes the option's text; returns "" when it is good, else the reason.
    using Parser = std::function<std::string(const std::string& text)>;
    struct Entry {
        std::string name;  // "--level"
        std::string help;
        Parser parse;
        std::string valueName;  // shown in --help: "N", "FILE"; empty for a flag
    };

    void Title(std::string text) { title = std::move(text); }
    void Blurb(std::string text) { blurb = std::move(text); }
    // The sprite the window shows as its icon.
    void IconSprite(std::string name) { iconSprite = std::move(name); }
    // An option that takes one value and may be given once.
    void Option(std::string name, std::string help, Parser parse, std::string valueName = "TEXT") {
        options.push_back({std::move(name), std::move(help), std::move(parse), std::move(valueName)});
    }
    // An option without a value; `parse` gets "" when it is given.
    void Flag(std::string name, std::string help, Parser parse) {
        options.push_back({std::move(name), std::move(help), std::move(parse), ""});
    }

    // Kinds of trace event the program writes; --until accepts only these.
    void TraceKinds(std::initializer_list<std::string_view> kinds) {
        for (std::string_view kind : kinds) traceKinds.emplace_back(kind);
    }

    const std::string& Title() const { return title; }
    const std::string& Blurb() const { return blurb; }
    const std::string& IconSprite() const { return iconSprite; }
    const std::vector<Entry>& Options() const { return options; }
    const std::vector<std::string>& TraceKinds() const { return traceKinds; }

    // The registry the last command line was parsed with.
    static AppRegistry& Current();
    // Empties Current() and lets every module register again.
    static void RegisterModules();

private:
    std::string title, blurb, iconSprite;
    std::vector<Entry> options;
    std::vector<std::string> traceKinds;
};
