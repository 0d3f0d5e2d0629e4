/*
 * Turns the program's arguments into the engine's configuration, or into an exit code when the
 * program should not go on. Options come from the engine and from the registered modules, and both
 * go through one CLI11 parser. Values with a format of their own are first taken as plain text and
 * checked after parsing, so that each refusal can quote what was given. Modules must register
 * before the parser is built, and their own parse functions run last, after the engine's options
 * have passed.
 */
#include "engine/app/CommandLine.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include "engine/base/AppRegistry.h"
#include "engine/base/DecimalText.h"
#include "engine/base/PrintableLine.h"

namespace {
// The trace events the engine itself writes; the program registers its own.
constexpr std::string_view ENGINE_TRACE_KINDS[] = {"log", "scene", "sound", "soundstop", "text"};

// A time in seconds of game time: a finite number, 0 or more.
bool ParseSeconds(const std::string& text, double& out) {
    // Parsed into a local so that out keeps its old value when the text is refused.
    double value = 0;
    if (!ReadDecimal(text, value) || value < 0) return false;
    out = value;
    return true;
}

// Splits at the first colon, so the file name may hold more of them: "2.5:a:b.png" is time 2.5 and
// file "a:b.png". A colon at either end leaves a part empty and is refused.
bool ParseScreenshot(const std::string& text, ScreenshotRequest& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    if (!ParseSeconds(text.substr(0, colon), out.time)) return false;
    out.file = text.substr(colon + 1);
    return true;
}

// A whole number of digits only: no sign, no wrapping of "-1".
bool ParseSeed(const std::string& text, unsigned long long& out) {
    // Reading into an unsigned type makes from_chars refuse a minus sign, and a number too large
    // for it is an error rather than wrapped. The stop position must be the end of the text, so
    // "12x" fails although 12 was read.
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

// One short line on standard error: what was given and why it is refused.
int Refuse(const std::string& line) {
    // The line goes in as an argument and not as the format, since it quotes user text that may
    // hold percent signs. The 2 returned is the exit code for bad arguments, which callers pass
    // on.
    std::fprintf(stderr, "%s\n", PrintableErrorLine(line).c_str());
    return 2;
}

std::string KindList(const std::vector<std::string>& kinds) {
    std::string list;
    for (const std::string& kind : kinds) list += (list.empty() ? "" : ", ") + kind;
    return list;
}

// A check that adds nothing to the value's name in --help.
CLI::Validator Unnamed(CLI::Validator check) { return check.description(""); }

// For "1280x720" the x is at 4, so the first number must use 4 characters and the second 8 - 4 - 1
// = 3. Each side must lie from 64 to 16384. The outputs may already be changed when this returns
// false.
bool ParseWindow(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        return a == x && b == text.size() - x - 1 && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
    } catch (...) {
        // stoi throws when there are no digits or the number does not fit an int; both are just a
        // bad size here.
        return false;
    }
}
}  // namespace

// An empty result means carry on with config; a number is the exit code to end with. Once a number
// is returned, config may be only partly filled.
std::optional<int> ParseCommandLine(int argc, char** argv, EngineConfig& config) {
    // Has to come before the registry is read below, as the help text, trace kinds and extra
    // options are taken from it.
    AppRegistry::RegisterModules();
    const AppRegistry& registry = AppRegistry::Current();
    CLI::App app{registry.Blurb()};
    app.footer(
        "Exit codes: 0 normal end; 1 a failure while running (an output not written, a built-in player that gave\n"
        "up); 2 bad arguments or bad content; 129, 130, 143 stopped by SIGHUP, SIGINT (Ctrl-C), SIGTERM.\n"
        "Input script lines: `T press X Y`, `T release X Y`, `T move X Y` (world units), `T key NAME down|up`.");
    app.set_version_flag("--version", registry.Title().empty() ? std::string(JURY_VERSION)
                                                               : registry.Title() + " " + JURY_VERSION);
    std::string seed, window, maxSeconds;
    // Engine and program kinds are merged and sorted into one list, which serves the --until help
    // text, its check and its error message.
    std::vector<std::string> traceKinds(std::begin(ENGINE_TRACE_KINDS), std::end(ENGINE_TRACE_KINDS));
    traceKinds.insert(traceKinds.end(), registry.TraceKinds().begin(), registry.TraceKinds().end());
    std::sort(traceKinds.begin(), traceKinds.end());
    std::vector<std::string> screenshots;
    app.add_flag("--headless", config.headless, "no window, no audio device; fixed frame step of 1/60 s");
    app.add_option("--seed", seed, "seed of the one random source (same seed and input, same run)")->type_name("N");
    app.add_option("--scene", config.scene, "first scene, by name or build index (default: build index 0)")
        ->type_name("NAME|N");
    app.add_option("--content", config.contentOverlays,
                   "a content folder that adds to or replaces the built-in content (repeatable: later folders over "
                   "earlier ones, file by file)")
        ->check(Unnamed(CLI::ExistingDirectory))
        ->type_name("DIR");
    app.add_flag("--check", config.check,
                 "load and check all content (with the --content folders), print every problem, exit 0 or 2");
    // The parser keeps references to these values and writes to them during parse. Map entries
    // stay in place as more are added, whereas a vector that grew would leave those references
    // dangling.
    std::map<std::string, std::string> registered;
    std::map<std::string, bool> registeredFlags;
    for (const AppRegistry::Entry& e : registry.Options()) {
        // An empty valueName marks an option that takes no value, so it becomes a flag. The same
        // test below decides what its parse function receives.
        if (e.valueName.empty())
            app.add_flag(e.name, registeredFlags[e.name], e.help);
        else
            app.add_option(e.name, registered[e.name], e.help)->type_name(e.valueName);
    }
    app.add_option("--input", config.inputFile, "scripted input file")
        ->check(Unnamed(CLI::ExistingFile))
        ->type_name("FILE");
    app.add_option("--record", config.recordFile,
                   "write every input event to FILE as an input script (replay: --seed N --input FILE)")
        ->type_name("FILE");
    app.add_option("--trace", config.tracePath, "JSON Lines trace of events; - for standard output")->type_name("FILE");
    app.add_option("--screenshot", screenshots,
                   "save the frame shown at game time T (repeatable; the clock runs on while paused)")
        ->type_name("T:FILE.png");
    app.add_option("--max-seconds", maxSeconds, "stop after T seconds of game time (counting time paused)")
        ->type_name("T");
    app.add_option("--until", config.until,
                   "stop right after the first trace event of that kind (" + KindList(traceKinds) + ")")
        ->type_name("EVENT");
    app.add_option("--window", window, "window size in pixels, for example 1280x720")->type_name("WxH");
    app.add_flag("--fullscreen", config.fullscreen, "start in full screen");
    app.add_flag("--verbose", config.verbose, "echo the debug log to standard error, with the host bridge's and the cursor's lines (kept only then)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests arrive as exceptions derived from ParseError, so they must be
        // caught before it or they would be refused as errors with code 2.
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        return Refuse(std::string(e.what()) + " (see --help)");
    }
    // The count tells an option given with an empty text from one left out, which the string alone
    // cannot.
    if (app.count("--seed")) {
        if (!ParseSeed(seed, config.seed)) return Refuse("--seed \"" + seed + "\": expected a whole number, 0 or more");
        config.seedGiven = true;
    }
    if (app.count("--scene") && config.scene.empty())
        return Refuse("--scene \"\": expected a scene name or build index");
    if (app.count("--max-seconds") && !ParseSeconds(maxSeconds, config.maxSeconds))
        return Refuse("--max-seconds \"" + maxSeconds + "\": expected a finite number of seconds, 0 or more");
    // Checked up front because a misspelled kind would never match an event, and the run would not
    // stop where the user asked.
    if (app.count("--until") && std::find(traceKinds.begin(), traceKinds.end(), config.until) == traceKinds.end())
        return Refuse("--until \"" + config.until + "\": no trace event of that kind (one of: " + KindList(traceKinds) +
                      ")");
    for (const std::string& s : screenshots) {
        ScreenshotRequest r;
        if (!ParseScreenshot(s, r))
            return Refuse("--screenshot \"" + s + "\": expected T:FILE.png, T a finite number of seconds, 0 or more");
        config.screenshots.push_back(r);
    }
    if (!window.empty() && !ParseWindow(window, config.windowWidth, config.windowHeight))
        return Refuse("--window \"" + window + "\": expected WxH, for example 1280x720");
    config.windowGiven = !window.empty();
    // Runs in registration order, not in the order typed, and skips options that were not given. A
    // flag passes an empty text to its parse function.
    for (const AppRegistry::Entry& e : registry.Options()) {
        if (app.count(e.name) == 0) continue;
        const std::string& text = e.valueName.empty() ? std::string() : registered[e.name];
        // An empty reason means the value was accepted. The first one refused ends the loop, so
        // later options are not parsed.
        if (std::string reason = e.parse(text); !reason.empty())
            return Refuse(e.name + (e.valueName.empty() ? "" : " " + text) + ": " + reason);
    }
    return std::nullopt;
}
