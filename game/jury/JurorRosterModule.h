#pragma once
// Loads the juror types and pools from the "jurors" folder of every content
// root (later roots add and replace files) before templates and scenes are
// read, so juror templates can name their type by id. A bad file stops
// start-up with its "file:line:column: reason". Each juror the game makes by
// id (a pool entry, a skeleton) is built from the template "Juror_<id>":
// its file in templates/, or the standard one (JurorBase with the type's
// data) when there is none.
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/EngineModule.h"
#include "engine/assets/Templates.h"
#include "game/jury/JurorRoster.h"

class JurorRosterModule : public EngineModule {
public:
    static constexpr std::string_view FOLDER = "jurors";
    // The template of the juror type "<id>" is "Juror_<id>".
    static constexpr std::string_view TEMPLATE_PREFIX = "Juror_";
    // Every type's look is a variant of anims/juror.toml, so a look needs only its sprites.
    static constexpr std::string_view LOOK_CONTROLLER = "juror";

    const char* Name() const override { return "jurors"; }
    void LoadContent(std::vector<std::string>& errors) override;
    // Every type has its template ("Juror_<id>"), the animator controller of
    // its look and the look's sprites.
    void CheckContent(std::vector<std::string>& errors) override;

    // The roster of the last successful load; null before one.
    static const JurorRoster* Roster();
    // nullptr for an unknown id or before content is loaded.
    static const JurorData* FindType(std::string_view id);
    // The template a juror of type `id` is made from; empty when there is none.
    static TemplateRef TemplateOf(std::string_view id);
    static std::vector<TemplateRef> TemplatesOf(const std::vector<std::string>& ids);
};
