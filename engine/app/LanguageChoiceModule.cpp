// Which language a run starts in: --lang wins, then the player's choice in
// the settings (windowed runs only, like every setting), then the locale.
#include <optional>
#include "engine/base/AppRegistry.h"
#include "engine/base/EngineConfig.h"
#include "engine/base/EngineModule.h"
#include "engine/storage/Settings.h"
#include "engine/assets/Languages.h"

namespace {
class LanguageChoiceModule : public EngineModule {
public:
    const char* Name() const override { return "language"; }
    int Order() const override { return -94; }  // just after the settings are read
    void Register(AppRegistry& app) override {
        asked.reset();  // parsing may run more than once in one process
        app.Option("--lang", "the language of the game's texts: zh (Chinese) or en (English); default: the locale",
                   [this](const std::string& text) {
                       asked = Languages::FromCode(text);
                       return asked ? std::string() : std::string("expected zh or en");
                   });
    }
    void Startup(const EngineConfig&, std::string&) override {
        const std::string& saved = Settings::Current().language;
        if (asked)
            Languages::Set(*asked);
        else if (auto chosen = Languages::FromCode(saved); chosen && !saved.empty())
            Languages::Set(*chosen);
        else
            Languages::Set(Languages::FromEnvironment(Languages::Environment::OfProcess()));
    }

private:
    std::optional<Language> asked;
};
REGISTER_ENGINE_MODULE(LanguageChoiceModule);
}  // namespace
