#include "game/jury/JurorRosterModule.h"
#include <filesystem>
#include <memory>
#include "engine/assets/Content.h"

REGISTER_ENGINE_MODULE(JurorRosterModule);

namespace {
// Replaced as a whole on every load; components hold pointers into it only
// while the content they were built from is loaded.
std::unique_ptr<JurorRoster>& LoadedRoster() {
    static std::unique_ptr<JurorRoster> roster;
    return roster;
}
}  // namespace

void JurorRosterModule::LoadContent(std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> folders;
    for (const std::string& root : Content::Roots()) folders.push_back(std::filesystem::path(root) / FOLDER);
    auto loaded = JurorRoster::Load(folders);
    if (auto* error = std::get_if<ContentError>(&loaded)) {
        errors.push_back(error->message);
        return;
    }
    LoadedRoster() = std::make_unique<JurorRoster>(std::move(std::get<JurorRoster>(loaded)));
}

const JurorRoster* JurorRosterModule::Roster() { return LoadedRoster().get(); }

const JurorData* JurorRosterModule::FindType(std::string_view id) {
    const JurorRoster* roster = Roster();
    return roster ? roster->Find(id) : nullptr;
}
