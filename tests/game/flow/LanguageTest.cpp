// The game in a second language: every text has its translation, a switch
// re-lays out what the courtroom shows at once, and switching back gives the
// Chinese exactly as it was.
#include <filesystem>
#include <map>
#include "engine/assets/Languages.h"
#include "engine/assets/StringTable.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/UIText.h"
#include "game/flow/CourtroomTest.h"
#include "game/flow/BuyPhaseSequencer.h"

namespace {
class LanguageTest : public CourtroomTest {
protected:
    // Object name and text of every active text, in world order.
    static std::vector<std::pair<std::string, std::string>> ShownTexts() {
        // World texts come first, then UI texts. The comparisons below go entry by entry, so they
        // depend on this order staying the same between two calls.
        std::vector<std::pair<std::string, std::string>> out;
        for (TextRenderer* t : World::FindObjectsOfType<TextRenderer>())
            out.emplace_back(t->gameObject().Name(), t->text);
        for (UIText* t : World::FindObjectsOfType<UIText>()) out.emplace_back(t->gameObject().Name(), t->text);
        return out;
    }
};

TEST_F(LanguageTest, EveryShownTextHasItsEnglishAndTheEnglishNothingElse) {
    std::map<std::string, std::string> shown;
    // Keyed by text, so a text shown in several places is checked once and reported with the last
    // place listed.
    for (const auto& s : Languages::Shown()) shown[s.text] = s.place;
    ASSERT_FALSE(shown.empty());
    for (const auto& [text, place] : shown) {
        if (!Languages::NeedsTranslation(text)) continue;
        EXPECT_TRUE(Languages::Has(Language::English, text))
            << place << ": no English for \"" << text << "\" in content/lang/en/texts.toml";
    }
    // The other direction: a translation whose source text no content shows any more is reported
    // too, so the table can't gather stale entries.
    for (const auto& entry : Languages::Overlay(Language::English))
        EXPECT_TRUE(shown.contains(entry.text)) << entry.place << ": no content shows \"" << entry.text << "\"";
}

TEST_F(LanguageTest, AMissingTextStopsStartUpNamingTheKeyAndTheFile) {
    // An existing but empty folder as the sole content root, so the load fails for want of tables
    // and not for want of the folder.
    const std::string empty = testing::TempDir() + "jurybox_no_tables";
    std::filesystem::create_directories(empty);
    std::vector<std::string> errors;
    EXPECT_FALSE(Engine::LoadContent({empty}, errors));
    bool named = false;
    // Looks through the whole list, since an empty root can raise other errors before this one.
    for (const std::string& e : errors) named |= e == "lang/en/strings.toml: no text for 'verdict.final'";
    EXPECT_TRUE(named) << (errors.empty() ? std::string("no errors") : errors.front());
    // Loads content again, so that later tests don't start from the failed load.
    LoadContent();
}

TEST_F(LanguageTest, ASwitchInTheShopReLaysOutEveryTextAndSwitchingBackRestoresTheChinese) {
    OpenForPhase(1);
    BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
    // The 3 passed here is the requirement that returns in the English heading looked for below.
    shop->StartSequence(shop->BuySequence(2, 3, GameFlowManager::PHASE_TRIAL_NAMES[2]));
    Advance(2.5);
    const auto chinese = ShownTexts();
    // Guards the comparisons that follow: with hardly any text on show they would pass without
    // testing much.
    ASSERT_GT(chinese.size(), 5u);

    // No frame runs between the switch and the next reading, so Set itself must have renewed the
    // texts by the time it returns.
    Languages::Set(Language::English);
    const auto english = ShownTexts();
    ASSERT_EQ(english.size(), chinese.size());
    for (const auto& [object, text] : english)
        EXPECT_FALSE(Languages::NeedsTranslation(text)) << object << " still shows \"" << text << "\"";
    bool shopHeading = false;
    for (const auto& [object, text] : english) shopHeading |= text == "Pre-trial #1\n3 guilty needed";
    EXPECT_TRUE(shopHeading) << "the round's requirement is composed in English";

    Languages::Set(Language::Chinese);
    // Object names, texts and their order must all match the first reading, so text composed at
    // run time has to come back exactly as well.
    EXPECT_EQ(ShownTexts(), chinese);
}

}  // namespace
