// The language a run starts in, read from the environment as gettext does.
#include <gtest/gtest.h>
#include "engine/assets/Languages.h"

// Chinese is the fallback whenever no usable setting names English or Chinese, as with de_DE or
// four empty values. Case, territory, encoding and an @ modifier do not matter, so EN_gb and
// en@quot are both English. When LANGUAGE holds nothing usable, as in "fr:de", the locale
// variables decide.
TEST(Languages, TheEnvironmentChoosesEnglishOrChineseAsGettextReadsIt) {
    const struct {
        Languages::Environment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Language expected;
    } cases[] = {
        {{"", "", "", ""}, Language::Chinese},
        {{"", "", "", "en_US.UTF-8"}, Language::English},
        {{"", "", "", "zh_CN.UTF-8"}, Language::Chinese},
        {{"", "", "", "zh_TW.Big5"}, Language::Chinese},
        {{"", "", "", "de_DE.UTF-8"}, Language::Chinese},
        {{"", "", "", "C.UTF-8"}, Language::Chinese},
        {{"", "", "", "en"}, Language::English},
        {{"", "", "", "EN_gb"}, Language::English},
        {{"", "", "", "en@quot"}, Language::English},
        // LC_ALL before LC_MESSAGES before LANG.
        {{"", "zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, Language::Chinese},
        {{"", "", "en_GB.UTF-8", "zh_CN.UTF-8"}, Language::English},
        {{"", "", "zh_CN.UTF-8", "en_US.UTF-8"}, Language::Chinese},
        // LANGUAGE first: its first zh or en entry wins, others are skipped.
        {{"en", "", "", "zh_CN.UTF-8"}, Language::English},
        {{"fr:en_GB:zh", "", "", "de_DE.UTF-8"}, Language::English},
        {{"fr:zh_CN:en", "", "", "en_US.UTF-8"}, Language::Chinese},
        {{"fr:de", "", "", "en_US.UTF-8"}, Language::English},
        {{"::en", "", "", "de_DE.UTF-8"}, Language::English},
        // ...but not under the C locale (or none), where gettext ignores it.
        {{"en", "C", "", ""}, Language::Chinese},
        {{"en", "", "", "POSIX"}, Language::Chinese},
        {{"en", "", "", ""}, Language::Chinese},
        {{"zh", "", "", "en_US.UTF-8"}, Language::Chinese},
    };
    for (const auto& c : cases) {
        const auto& e = c.environment;
        // The four inputs are printed because the rows have no names to tell a failing one by.
        EXPECT_EQ(Languages::FromEnvironment(e), c.expected) << "LANGUAGE=" << e.language << " LC_ALL=" << e.lcAll
                                                             << " LC_MESSAGES=" << e.lcMessages << " LANG=" << e.lang;
    }
}

TEST(Languages, CodesNameEachLanguageOnce) {
    // The round trip also proves the codes distinct: if two languages shared one, FromCode could
    // give back only one of them.
    for (Language language : Languages::ALL) EXPECT_EQ(Languages::FromCode(Languages::Code(language)), language);
    EXPECT_FALSE(Languages::FromCode("fr"));
    EXPECT_FALSE(Languages::FromCode(""));
    // Codes match exactly, case included, unlike the environment's values, where EN_gb is
    // accepted.
    EXPECT_FALSE(Languages::FromCode("EN"));
}

// One CJK character anywhere in the text is enough, and the ideographic full stop counts as one.
// Digits, Latin letters, placeholders such as $1 and the empty text need nothing.
TEST(Languages, OnlyTextsWithCjkCharactersNeedATranslation) {
    EXPECT_TRUE(Languages::NeedsTranslation("有罪"));
    EXPECT_TRUE(Languages::NeedsTranslation("x 陪审席"));
    EXPECT_TRUE(Languages::NeedsTranslation("。"));
    EXPECT_FALSE(Languages::NeedsTranslation("$1"));
    EXPECT_FALSE(Languages::NeedsTranslation("x 3"));
    EXPECT_FALSE(Languages::NeedsTranslation(""));
}
