#include "game/jury/JurorRosterModule.h"
#include <filesystem>
#include <memory>
#include <set>
#include <fmt/format.h>
#include "engine/anim/AnimatorControllers.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Languages.h"
#include "engine/assets/Templates.h"
#include "engine/render/Sprites.h"

REGISTER_ENGINE_MODULE(JurorRosterModule);

namespace {
std::string TemplateName(std::string_view id) {
    return std::string(JurorRosterModule::TEMPLATE_PREFIX) + std::string(id);
}

// Every juror the game makes by id needs its template. Templates are read
// after this module, so their files are looked for.
void CheckTemplates(const JurorRoster& roster, std::vector<std::string>& errors) {
    std::set<std::string> stems;
    for (const std::string& file : Content::List("templates", ".toml")) stems.insert(FileStem(file));
    auto check = [&](const std::string& id, std::string_view where) {
        if (!stems.contains(TemplateName(id)))
            errors.push_back(fmt::format("{}: juror '{}' has no template {}", where, id, TemplateName(id)));
    };
    const JurorRoster::Pools& pools = roster.GetPools();
    std::string poolsFile = fmt::format("{}/{}", JurorRosterModule::FOLDER, JurorRoster::POOLS_FILE);
    check(pools.tutorial, poolsFile + ": 'tutorial'");
    check(pools.forced, poolsFile + ": 'forced'");
    for (const auto* list : {&pools.common, &pools.postTutorial, &pools.rare})
        for (const std::string& id : *list) check(id, poolsFile);
    for (const JurorData& type : roster.Types())
        if (type.special == SpecialTrait::SummonSkeleton)
            check(type.skeleton, fmt::format("skeleton of '{}'", type.id));
}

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
    for (const JurorData& type : LoadedRoster()->Types()) {
        std::string place = ContentErrorAt(LoadedRoster()->IdPlace(type.id), "").message;
        place.resize(place.size() - 2);  // "file:line:column" without the empty reason
        Languages::NoteShown(type.nameText, place);
        Languages::NoteShown(type.detailText, place);
    }
    CheckTemplates(*LoadedRoster(), errors);
}

void JurorRosterModule::CheckContent(std::vector<std::string>& errors) {
    const JurorRoster* roster = Roster();
    if (!roster) return;
    for (const JurorData& type : roster->Types()) {
        const std::string templateName = TemplateName(type.id);
        std::string missing;
        if (!Templates::FindTree(templateName))
            missing = fmt::format("juror '{}' has no template \"{}\" (templates/.../{}.toml)", type.id, templateName,
                                  templateName);
        else if (!AnimatorControllers::Find(type.look))
            missing =
                fmt::format("juror '{}' has no animator controller \"{}\" for its look (anims/)", type.id, type.look);
        else if (!Sprites::Find(type.look + ":idle0"))
            missing = fmt::format("juror '{}' has no sprite \"{}:idle0\" for its look (sprites/)", type.id, type.look);
        if (!missing.empty()) errors.push_back(ContentErrorAt(roster->IdPlace(type.id), missing).message);
    }
}

const JurorRoster* JurorRosterModule::Roster() { return LoadedRoster().get(); }

const JurorData* JurorRosterModule::FindType(std::string_view id) {
    const JurorRoster* roster = Roster();
    return roster ? roster->Find(id) : nullptr;
}

TemplateRef JurorRosterModule::TemplateOf(std::string_view id) {
    return id.empty() ? TemplateRef{} : Templates::Find(TemplateName(id));
}

std::vector<TemplateRef> JurorRosterModule::TemplatesOf(const std::vector<std::string>& ids) {
    std::vector<TemplateRef> templates;
    for (const std::string& id : ids) templates.push_back(TemplateOf(id));
    return templates;
}
