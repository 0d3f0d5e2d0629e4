#pragma once
// Plays the --input file: reads and checks it with the content (a bad line
// stops start-up with exit code 2) and feeds it to Input from start-up on.
#include "engine/base/EngineModule.h"
#include "engine/input/InputScript.h"

class InputScriptModule : public EngineModule {
public:
    const char* Name() const override { return "input script"; }
    void BeforeContent(const EngineConfig& config) override;
    void LoadContent(std::vector<std::string>& errors) override;
    void Startup(const EngineConfig& config, std::string& error) override;
    void Shutdown() override;

    // The script of --input (empty without one).
    static InputScript& Script();

private:
    std::string file;  // --input, "" without one
};
