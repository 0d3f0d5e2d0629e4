// The command line: any argument list gives a config or an exit code.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "engine/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"jurybox"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' || data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    // Help is a fixed page on standard output; it only adds noise here.
    for (auto& a : args)
        if (a == "--help" || a == "-h") a = "--headless";
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    EngineConfig config;
    ParseCommandLine(int(argv.size()), argv.data(), config);
    return 0;
}
