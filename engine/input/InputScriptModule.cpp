/*
 * Loads the script file named in the config into one shared InputScript, which is a source of
 * Input from Startup until Shutdown.
 */
#include "engine/input/InputScriptModule.h"
#include "engine/base/EngineConfig.h"

REGISTER_ENGINE_MODULE(InputScriptModule);

InputScript& InputScriptModule::Script() {
    static InputScript script;
    return script;
}

void InputScriptModule::BeforeContent(const EngineConfig& config) { file = config.inputFile; }

void InputScriptModule::LoadContent(std::vector<std::string>& errors) {
    if (file.empty()) return;
    // Loading again replaces the queued events; LoadFile alone would add the file's events to
    // them.
    Script().Clear();
    std::string error;
    if (!Script().LoadFile(file, error)) errors.push_back(error);
}

void InputScriptModule::Startup(const EngineConfig& config, std::string&) {
    if (!config.inputFile.empty()) Input::AddSource(&Script());
}

void InputScriptModule::Shutdown() { Input::RemoveSource(&Script()); }
