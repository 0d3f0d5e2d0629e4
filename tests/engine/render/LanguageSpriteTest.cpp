// The title's logo is drawn for each language and follows a switch at once.
#include "engine/render/LanguageSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestGame.h"

class LanguageSpriteTest : public TestGame {};

TEST_F(LanguageSpriteTest, TheTitleShowsTheLogoOfTheLanguageAndFollowsASwitchAtOnce) {
    LoadContent();
    auto logo = [] {
        const LanguageSprite* words = World::FindObjectOfType<LanguageSprite>();
        const SpriteRenderer* renderer = words ? words->gameObject().GetComponent<SpriteRenderer>() : nullptr;
        return renderer && renderer->sprite ? renderer->sprite->name : std::string("none");
    };
    LoadScene("Title");
    Frame();
    EXPECT_EQ(logo(), "logo");
    Languages::Set(Language::English);
    EXPECT_EQ(logo(), "logo_en");
    Languages::Set(Language::Chinese);
    EXPECT_EQ(logo(), "logo");

    Languages::Set(Language::English);  // a run started in English shows its logo from the first frame
    LoadScene("Title");
    EXPECT_EQ(logo(), "logo_en");
}
