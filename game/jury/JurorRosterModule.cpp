/*
 * Loads the juror roster from the content roots and ties it to the engine's other content:
 * animator variants for the looks, a standard template per type and the texts shown to the player.
 * LoadContent builds and stores the roster; CheckContent then compares it with templates, sprites
 * and controllers, so these must be loaded before it runs. The lookups at the end read the same
 * stored roster and give null or an empty result where there is nothing to find.
 */
#include "game/jury/JurorRosterModule.h"
#include <filesystem>
#include <memory>
#include <fmt/format.h>
#include "engine/anim/AnimatorControllers.h"
#include "engine/assets/Content.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Languages.h"
#include "engine/assets/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"

REGISTER_ENGINE_MODULE(JurorRosterModule);

namespace {
std::string TemplateName(std::string_view id) {
    // Providing, checking and finding a template all build the name here, so the three agree.
    return std::string(JurorRosterModule::TEMPLATE_PREFIX) + std::string(id);
}

// The template of a type that has no file of its own: the juror every type
// shares (JurorBase) with this type's data.
std::string StandardTemplate(const JurorData& type) {
    // The id goes between quotes unescaped, which works because the roster accepts only letters,
    // digits, '_' and '-' in it.
    return fmt::format("[[object]]\npath = \"Juror\"\ntemplate = \"JurorBase\"\n\n[[object.component]]\n"
                       "type = \"JurorInteractable\"\ndata = \"{}\"\n",
                       type.id);
}

// A juror's frames, as every look draws them, and their one size.
constexpr std::string_view JUROR_FRAMES[] = {"idle0", "idle1", "drag", "think", "voteguilty", "voteinnocent"};
constexpr int JUROR_WIDTH = 32, JUROR_HEIGHT = 44;

// The `data` a template's JurorInteractable names, or null when it names none.
const ContentValue* NamedType(const ObjectTree& tree) {
    // Stops at the first match in object order; the result points into the tree and lives no
    // longer than it.
    for (const ObjectDesc& object : tree.Objects())
        for (const ComponentDesc& component : object.components)
            if (component.type == "JurorInteractable" && component.table)
                if (const ContentValue* data = component.table->Find("data")) return data;
    return nullptr;
}

// The first frame every look draws that this type's look lacks.
std::string MissingFrame(const JurorData& type) {
    // Sprites are looked up as "look:frame", for example "juror_clerk:idle0".
    for (std::string_view frame : JUROR_FRAMES)
        if (!Sprites::Find(type.look + ":" + std::string(frame)))
            return fmt::format("juror '{}' has no sprite \"{}:{}\" for its look (sprites/)", type.id, type.look, frame);
    return {};
}

// A frame drawn at another size is drawn squashed on the bench: say which size it must have.
std::string FrameSizeFault(const JurorData& type) {
    for (std::string_view frame : JUROR_FRAMES) {
        const Sprite* sprite = Sprites::Find(type.look + ":" + std::string(frame));
        // A missing sprite is passed over here, as MissingFrame reports it.
        if (sprite && (sprite->width != JUROR_WIDTH || sprite->height != JUROR_HEIGHT))
            return fmt::format("juror '{}': its frame \"{}\" is {} x {} art pixels; a juror's frames are {} x {}",
                               type.id, sprite->name, sprite->width, sprite->height, JUROR_WIDTH, JUROR_HEIGHT);
    }
    return {};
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
    // Keeps the order of the roots, which decides whose files win in JurorRoster::Load.
    for (const std::string& root : Content::Roots()) folders.push_back(std::filesystem::path(root) / FOLDER);
    auto loaded = JurorRoster::Load(folders);
    // Returns before the stored roster is touched, so after a failed load the previous one, if
    // there is one, stays in use.
    if (auto* error = std::get_if<ContentError>(&loaded)) {
        errors.push_back(error->message);
        return;
    }
    // Frees the previous roster, and with it each JurorData that earlier FindType calls pointed
    // to.
    LoadedRoster() = std::make_unique<JurorRoster>(std::move(std::get<JurorRoster>(loaded)));
    std::vector<std::string> looks;
    for (const JurorData& type : LoadedRoster()->Types()) looks.push_back(type.look);
    AnimatorControllers::ProvideVariants(std::string(LOOK_CONTROLLER), std::move(looks));
    for (const JurorData& type : LoadedRoster()->Types()) {
        // Formats an error with an empty reason just to get its place: "a.toml:1:6: " loses its
        // last two characters and becomes "a.toml:1:6".
        std::string place = ContentErrorAt(LoadedRoster()->IdPlace(type.id), "").message;
        place.resize(place.size() - 2);  // "file:line:column" without the empty reason
        Languages::NoteShown(type.nameText, place);
        Languages::NoteShown(type.detailText, place);
        Templates::Provide(TemplateName(type.id), place + " (the standard template of juror '" + type.id + "')",
                           StandardTemplate(type));
    }
}

void JurorRosterModule::CheckContent(std::vector<std::string>& errors) {
    const JurorRoster* roster = Roster();
    // Without a roster there are no types to compare.
    if (!roster) return;
    for (const JurorData& type : roster->Types()) {
        const std::string templateName = TemplateName(type.id);
        std::string missing;
        if (!Templates::FindTree(templateName))
            missing = fmt::format("juror '{}' has no template \"{}\" (templates/.../{}.toml)", type.id, templateName,
                                  templateName);
        // Each test runs only if the ones before found nothing, so a type adds at most one error
        // from this chain. A frame of the wrong size is therefore reported ahead of a missing one.
        if (missing.empty()) missing = FrameSizeFault(type);
        if (missing.empty()) missing = MissingFrame(type);
        if (missing.empty() && !AnimatorControllers::Find(type.look))
            missing =
                fmt::format("juror '{}' has no animator controller \"{}\" for its look (anims/)", type.id, type.look);
        if (!missing.empty()) errors.push_back(ContentErrorAt(roster->IdPlace(type.id), missing).message);
        // Checked apart from the chain above, so a type can report a missing frame and a wrong
        // template type together. A template that names no type passes.
        const ObjectTree* tree = Templates::FindTree(templateName);
        const ContentValue* named = tree ? NamedType(*tree) : nullptr;
        if (named && named->kind == ContentValue::Kind::String && named->text != type.id)
            errors.push_back(named->ErrorAt(fmt::format(
                "template {} makes a juror of type '{}': the template of juror '{}' must name its own type (data = \"{}\")",
                templateName, named->text, type.id, type.id)));
    }
}

// Null until a load has succeeded.
const JurorRoster* JurorRosterModule::Roster() { return LoadedRoster().get(); }

const JurorData* JurorRosterModule::FindType(std::string_view id) {
    const JurorRoster* roster = Roster();
    return roster ? roster->Find(id) : nullptr;
}

TemplateRef JurorRosterModule::TemplateOf(std::string_view id) {
    // An empty id gives an empty reference without a template lookup.
    return id.empty() ? TemplateRef{} : Templates::Find(TemplateName(id));
}

std::vector<TemplateRef> JurorRosterModule::TemplatesOf(const std::vector<std::string>& ids) {
    std::vector<TemplateRef> templates;
    // Keeps order and repeats, so an id listed twice in a pool still weighs double in the result.
    for (const std::string& id : ids) templates.push_back(TemplateOf(id));
    return templates;
}
