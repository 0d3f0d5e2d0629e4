/*
 * Refills the one process-wide registry from empty, so registering again doesn't double the
 * options.
 */
#include "engine/base/AppRegistry.h"
#include "engine/base/EngineModule.h"

AppRegistry& AppRegistry::Current() {
    static AppRegistry registry;
    return registry;
}

void AppRegistry::RegisterModules() {
    AppRegistry& app = Current();
    app = AppRegistry{};
    for (EngineModule* m : EngineModules::All()) m->Register(app);
}
