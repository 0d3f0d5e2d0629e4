/*
 * Lends its own host to HostBridge from start-up to shutdown, and leaves the bridge alone once
 * another host has taken its place.
 */
#include "game/shell/DesktopHostModule.h"
#include "game/host/HostBridge.h"

REGISTER_ENGINE_MODULE(DesktopHostModule);

void DesktopHostModule::Startup(const EngineConfig&, std::string&) { HostBridge::SetCurrentActivity(&host); }

void DesktopHostModule::BeginFrame() {
    if (HostBridge::CurrentActivity() == &host) host.DeliverAnswers();
}

void DesktopHostModule::Shutdown() {
    if (HostBridge::CurrentActivity() == &host) HostBridge::SetCurrentActivity(nullptr);
}
