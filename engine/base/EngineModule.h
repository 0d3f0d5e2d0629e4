#pragma once
// A piece of the platform that plugs into the frame loop (video, audio,
// input, and the program's own content and options). Modules register themselves with
// REGISTER_ENGINE_MODULE and run in ascending Order().
#include <memory>
#include <string>
#include <vector>

class AppRegistry;
struct EngineConfig;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* Name() const = 0;
    virtual int Order() const { return 0; }
    // Before the command line is read: the title, blurb and options this
    // module brings (AppRegistry.h).
    virtual void Register(AppRegistry& app) {}
    // Before any content is loaded, while the program runs no thread but its
    // main one: start what may go on while content loads (a child process, say).
    virtual void BeforeContent(const EngineConfig& config) {}
    // After the content folders are mounted: load and check content. Errors
    // are "file:line:column: reason"; any error ends start-up with exit code 2.
    virtual void LoadContent(std::vector<std::string>& errors) {}
    // Once every module's content, the templates and the scenes are loaded
    // and valid: checks that span them (a type of game object and its template, say).
    virtual void CheckContent(std::vector<std::string>& errors) {}
    // Once content is loaded; `error` set means start-up failed (exit code 1).
    virtual void Startup(const EngineConfig& config, std::string& error) {}
    // After Startup: the scene to begin with when --scene names none (a
    // continued run, say); "" leaves it to the others or to build index 0.
    virtual std::string FirstScene() const { return {}; }
    // Start of each frame (events, input).
    virtual void BeginFrame() {}
    // After the late updates: draw.
    virtual void Render() {}
    // After the end-of-frame sequences.
    virtual void EndFrame() {}
    // True when the player closed the window.
    virtual bool QuitRequested() const { return false; }
    // True when something the run asked for could not be done (a screenshot
    // that could not be written, say): the run then ends with exit code 1.
    virtual bool Failed() const { return false; }
    // The run is over, before Failed() is asked: report what it asked for
    // and did not get (a screenshot time never reached, say).
    virtual void RunEnded() {}
    virtual void Shutdown() {}
};

class EngineModules {
public:
    static bool Add(std::unique_ptr<EngineModule> module);
    // Sorted by Order().
    static const std::vector<EngineModule*>& All();
};

#define REGISTER_ENGINE_MODULE(T) \
    [[maybe_unused]] static const bool registeredModule_##T = EngineModules::Add(std::make_unique<T>())
