#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"

int main(int argc, char** argv) {
    EngineConfig config;
    if (auto exitCode = ParseCommandLine(argc, argv, config)) return *exitCode;
    int code = Engine::Startup(config);
    if (code != 0) {
        Engine::Shutdown();
        return code;
    }
    code = Engine::Run();
    Engine::Shutdown();
    return code;
}
