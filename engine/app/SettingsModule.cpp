/*
 * Ties Settings to the module hooks; the reset precedes the headless check, so headless runs don't
 * inherit settings an earlier run loaded.
 */
#include "engine/app/SettingsModule.h"
#include "engine/base/EngineConfig.h"
#include "engine/storage/Settings.h"

REGISTER_ENGINE_MODULE(SettingsModule);

void SettingsModule::Startup(const EngineConfig& config, std::string&) {
    Settings::Reset();
    if (config.headless) return;
    if (auto path = Settings::DefaultPath()) Settings::Load(*path);
}

void SettingsModule::EndFrame() { Settings::EndFrame(); }

void SettingsModule::Shutdown() { Settings::Save(); }
