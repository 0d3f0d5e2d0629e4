/*
 * Takes the start options for defendant and bench, and checks that the stories named by each
 * courtroom lead from one defendant to the next and finally end the game. The steps depend on
 * their order: Register clears the old values and declares the options, whose callbacks fill them
 * in, CheckContent compares them with the roster and the scenes, and Startup hands the defendant
 * index to GameFlowManager. The bench ids skip that last step, as their callback writes straight
 * into GameFlowManager.
 */
#include "game/flow/FlowModule.h"
#include <algorithm>
#include <sstream>
#include <fmt/format.h>
#include "engine/base/AppRegistry.h"
#include "engine/assets/Content.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/SceneManager.h"
#include "game/flow/GameFlowManager.h"
#include "game/jury/JurorRosterModule.h"

REGISTER_ENGINE_MODULE(FlowModule);

namespace {
// The fields of the first component of that type in a scene file, or null.
const ContentValue* FindComponent(const ObjectTree& tree, std::string_view type) {
    for (const ObjectDesc& object : tree.Objects())
        for (const ComponentDesc& component : object.components)
            if (component.type == type) return component.table;
    return nullptr;
}

enum class StoryKind { NotAStory, Story, Final };

// A scene without a tree and one without a StoryScene both give NotAStory. Only a boolean true
// makes a story final; any other kind of value leaves it an ordinary story.
StoryKind KindOf(const std::string& scene) {
    const ObjectTree* tree = SceneManager::FindTree(scene);
    const ContentValue* story = tree ? FindComponent(*tree, "StoryScene") : nullptr;
    if (!story) return StoryKind::NotAStory;
    const ContentValue* final = story->Find("final");
    return final && final->kind == ContentValue::Kind::Bool && final->boolean ? StoryKind::Final : StoryKind::Story;
}

// `following`: how many defendants come after the story; none for the last
// defendant's, whose story must end the game.
void CheckStory(const ContentValue& at, const std::string& scene, int following, std::vector<std::string>& errors) {
    // A scene outside the build order gets one message and no further checks. Looking for the file
    // tells a forgotten build entry from a scene that does not exist.
    if (SceneManager::IndexOf(scene) < 0) {
        bool hasFile = Content::Resolve("scenes/" + scene + ".toml").has_value();
        errors.push_back(at.ErrorAt(
            hasFile ? fmt::format("story \"{}\" is not in scenes/build.toml: add it to the build order", scene)
                    : fmt::format("no story scene \"{}\": scenes/{}.toml is missing and scenes/build.toml does not list it",
                                  scene, scene)));
        return;
    }
    StoryKind kind = KindOf(scene);
    if (kind == StoryKind::NotAStory)
        errors.push_back(at.ErrorAt(fmt::format(
            "scene \"{}\" is not a story (it has no StoryScene), so the courtroom would never be reached again", scene)));
    else if (following == 0 && kind != StoryKind::Final)
        errors.push_back(at.ErrorAt(fmt::format(
            "the last defendant's story \"{}\" is not final (StoryScene final = true): the game would never end", scene)));
    else if (following > 0 && kind == StoryKind::Final)
        errors.push_back(at.ErrorAt(fmt::format(
            "story \"{}\" is final, but {} more defendant(s) follow: name a story that leads to the next one", scene,
            following)));
}

// The story chain of one courtroom's GameFlowManager; the number of defendants it lists.
int CheckChain(const ContentValue& manager, std::vector<std::string>& errors) {
    const ContentValue* opening = manager.Find("openingStory");
    std::string openingName = opening && opening->kind == ContentValue::Kind::String ? opening->text : "Story_1";
    const ContentValue* list = manager.Find("defendants");
    if (!list || list->kind != ContentValue::Kind::Array) return 0;
    int count = int(list->items.size());
    // The opening story comes before the whole list, so all defendants follow it. When the field
    // is absent, the error points at the manager's table instead.
    CheckStory(opening ? *opening : manager, openingName, count, errors);
    for (int k = 0; k < count; ++k) {
        const ContentValue& record = list->items[size_t(k)];
        const ContentValue* story = record.Find("story");
        // With three defendants, the stories at 0, 1 and 2 have 2, 1 and 0 defendants after them,
        // so only the last must be final. An entry without a story string is passed over, since
        // the Defendant codec reports a missing one.
        if (story && story->kind == ContentValue::Kind::String) CheckStory(*story, story->text, count - 1 - k, errors);
    }
    return count;
}
}  // namespace

void FlowModule::Register(AppRegistry& app) {
    // The game's own trace events, written by the jury and the courtroom's phases.
    app.TraceKinds({"bench", "cash", "sentencing", "shop", "trial", "vote"});
    // Both values are reset before the options are declared, because the bench callback only
    // appends and would otherwise add to ids left from an earlier registration.
    defendant = 0;
    GameFlowManager::benchOverride.clear();
    // The list's length is known only once the courtroom is loaded (CheckContent).
    app.Option("--defendant", "the current defendant index at start (0 is the first of the courtroom's list)",
               [this](const std::string& text) {
                   size_t used = 0;
                   try {
                       defendant = std::stoi(text, &used);
                   } catch (...) {
                       used = 0;
                   }
                   // The number parser stops at the first character it cannot use, so comparing
                   // lengths catches trailing text: "2x" uses one character of two and is refused.
                   bool good = used == text.size() && defendant >= 0;
                   return good ? std::string() : std::string("expected a defendant index, a whole number from 0");
               });
    app.Option("--bench", "juror type ids placed on the bench when the courtroom starts (ID,ID,...)",
               [](const std::string& text) {
                   std::stringstream ss(text);
                   std::string id;
                   // Empty pieces are dropped, so "A,,B" gives two ids. Whether the ids exist is
                   // settled later, in CheckContent.
                   while (std::getline(ss, id, ','))
                       if (!id.empty()) GameFlowManager::benchOverride.push_back(id);
                   return std::string();
               },
               "ID,ID,...");
}

void FlowModule::CheckContent(std::vector<std::string>& errors) {
    // A type may have no template file of its own (it gets the standard juror): the roster knows every type.
    const JurorRoster* roster = JurorRosterModule::Roster();
    for (const std::string& id : GameFlowManager::benchOverride)
        if (!roster || !roster->Find(id)) errors.push_back("--bench " + id + ": no juror type with that id");
    // Every scene with a GameFlowManager is checked, and the chosen index must fit each of them:
    // with three defendants 2 passes and 3 is an error. Scenes without one are skipped.
    for (int k = 0; k < SceneManager::SceneCount(); ++k) {
        std::string scene = SceneManager::NameAt(k);
        const ContentValue* manager = FindComponent(*SceneManager::FindTree(scene), GameFlowManager::StaticTypeName());
        if (!manager) continue;
        int count = CheckChain(*manager, errors);
        if (defendant >= count)
            errors.push_back(fmt::format("--defendant {}: the courtroom ({}) lists {} defendants, so 0 to {}", defendant,
                                         scene, count, count - 1));
    }
}

// The index waits in the module until here, so GameFlowManager receives it in one place, whether
// it was given or left at 0.
void FlowModule::Startup(const EngineConfig& config, std::string& error) {
    GameFlowManager::defendantIndex = defendant;
}
