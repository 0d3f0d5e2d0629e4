/*
 * Keeps the registered modules in two lists, one owning them and one sorted for callers. Both are
 * function-local statics, so they exist even when Add runs during another file's static
 * initialisation.
 */
#include "engine/base/EngineModule.h"
#include <algorithm>

namespace {
std::vector<EngineModule*>& ModuleList() {
    static std::vector<EngineModule*> modules;
    return modules;
}
// Owns the modules until exit, so the leak checker sees them freed.
std::vector<std::unique_ptr<EngineModule>>& ModuleStorage() {
    static std::vector<std::unique_ptr<EngineModule>> storage;
    return storage;
}
}  // namespace

bool EngineModules::Add(std::unique_ptr<EngineModule> module) {
    auto& list = ModuleList();
    list.push_back(module.get());
    ModuleStorage().push_back(std::move(module));
    // Stable, so modules of equal Order() stay in the order they were added.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    return true;
}

const std::vector<EngineModule*>& EngineModules::All() { return ModuleList(); }
