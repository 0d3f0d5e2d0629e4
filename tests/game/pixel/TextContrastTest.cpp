// Texts the player must read over art, read back from the rendered frame: the
// pixels a text draws against what is behind them once it is switched off
// (its plate, its outline or the art) meet a contrast ratio of 4.5:1, the
// worst twentieth of its pixels aside (where a letter touches its own edge).
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>
#include "engine/render/Screen.h"
#include "engine/render/VideoModule.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/flow/CourtroomTest.h"
#include "game/scenes/IntroScene.h"

namespace {

constexpr double MIN_CONTRAST = 4.5;

double Channel(uint32_t v) {
    const double c = double(v & 0xFFu) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(uint32_t rgba) {
    return 0.2126 * Channel(rgba >> 24) + 0.7152 * Channel(rgba >> 16) + 0.0722 * Channel(rgba >> 8);
}
double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text against what is behind it, or 0 when it draws nothing.
double ContrastOf(TextRenderer* text) {
    PixelImage with, without;
    if (!VideoModule::RenderToBuffer(with)) return 0;
    text->SetEnabled(false);
    const bool rendered = VideoModule::RenderToBuffer(without);
    text->SetEnabled(true);
    if (!rendered) return 0;
    std::vector<double> ratios;
    for (size_t i = 0; i < with.rgba.size(); ++i)
        if (with.rgba[i] != without.rgba[i]) ratios.push_back(Contrast(with.rgba[i], without.rgba[i]));
    if (ratios.empty()) return 0;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 20];
}

// The text on the object at a path of names from a root object ("Cash/Group/CashText").
TextRenderer* TextAt(std::string_view path) {
    const size_t slash = path.find('/');
    GameObject* root = World::FindObject(path.substr(0, slash));
    Transform* t = root ? &root->transform() : nullptr;
    for (size_t at = slash; t && at != std::string_view::npos;) {
        const size_t next = path.find('/', at + 1);
        t = t->Find(path.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        at = next;
    }
    return t ? t->gameObject().GetComponent<TextRenderer>() : nullptr;
}

class TextContrastTest : public CourtroomTest {
protected:
    void TearDown() override {
        Screen::Reset();
        CourtroomTest::TearDown();
    }
};

TEST_F(TextContrastTest, TheCourtroomsHudPaymentsAndVerdictReadOverTheArt) {
    struct Text {
        const char* path;
        const char* shown;  // set before it is read: the widest the game shows
        float rootY;        // where its root stands while the text is read (NAN: where the scene put it)
    };
    const Text texts[] = {
        {"Cash/Group/CashText", "x 12", NAN},
        {"ShopUI/TrialDetail", "模拟审判 #2\n 需要10票 无罪 ", 0.0f},  // the shop shown
        {"ShopUI/TrialForecast", "预计 10/需要 10", 0.0f},
        {"Requirement/RequirementText", " 有罪 0,共需6 有罪 ", 4.0f},  // in place for the trial
        {"RoundBoard/BasePay", "基本报酬 +$3", 2.0f},               // the board shown between rounds
        {"RoundBoard/BonusPay", "胜诉奖金 +$1", 2.0f},
        {"VerdictText", "终审判决: 有罪!", NAN},
    };
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3440, 1440}, std::pair{1280, 720}}) {
        Screen::SetSize(width, height);
        OpenCourtroom();
        Frames(120);  // the dock and the bench are in place
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(t.path) + " at " + std::to_string(width) + "x" + std::to_string(height));
            TextRenderer* text = TextAt(t.path);
            ASSERT_NE(text, nullptr);
            Transform* root = &text->transform();
            for (Transform* up = root; up; up = up->Parent()) up->gameObject().SetActive(true), root = up;
            if (!std::isnan(t.rootY)) root->SetPosition({root->Position().x, t.rootY, root->Position().z});
            text->SetText(t.shown);
            Frame();
            EXPECT_GE(ContrastOf(text), MIN_CONTRAST);
        }
    }
}

TEST_F(TextContrastTest, TheBoardsRowsTheButtonsAndThePromptsReadOnTheirPaperAndPlates) {
    struct Text {
        const char* path;
        const char* shown;  // null: the words the scene gives it
        float rootY;        // where its root stands while the text is read (NAN: where the scene put it)
    };
    const Text texts[] = {
        {"RoundBoard/Row0/RoundName0", "模拟审判 #1", 2.0f},  // the board shown between rounds
        {"RoundBoard/Row2/RoundName2", "预审 #1", 2.0f},
        {"RoundBoard/Row4/RoundName4", "终审", 2.0f},
        {"RoundBoard/Row0/RoundReq0", "10", 2.0f},
        {"RoundBoard/Row4/RoundReq4", "10", 2.0f},
        {"RoundBoard/CountGuilty", nullptr, 2.0f},
        {"RoundBoard/AssassinNote2", nullptr, 2.0f},
        {"RoundBoard/PlantNote3", nullptr, 2.0f},
        {"ShopUI/Reroll/RerollLabel", nullptr, 0.0f},  // the shop shown
        {"ShopUI/EndPhase/EndPhaseLabel", nullptr, 0.0f},
        {"ShopUI/BoardButton/BoardButtonLabel", "查看赛程", 0.0f},
        {"BenchParent/Seats/Group/SeatText", "陪审席 7/7", -2.8f},  // the bench at its shop place
        {"SellArea/SellPrice", "售价 $1", NAN},
        {"FastForward/Hint/Label", nullptr, NAN},
        {"Tutorial/Prompt0/Prompt0Text", nullptr, NAN},
        {"Tutorial/Prompt3/Prompt3Text", nullptr, NAN},
        {"Tutorial/Prompt4/Prompt4Text", nullptr, NAN},
        {"FreshStart/FreshStartText", "新的被告！\n陪审席清空，\n现金重新从 $3\n开始。", NAN},
        {"LossReason", "终审计票：10/需要 10", NAN},
        {"Retry/RetryLabel", "重试本案（从第1轮开始）", NAN},
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{3440, 1440}}) {
        Screen::SetSize(width, height);
        OpenCourtroom();
        Frames(120);
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(t.path) + " at " + std::to_string(width) + "x" + std::to_string(height));
            TextRenderer* text = TextAt(t.path);
            ASSERT_NE(text, nullptr);
            Transform* root = &text->transform();
            for (Transform* up = root; up; up = up->Parent()) up->gameObject().SetActive(true), root = up;
            if (!std::isnan(t.rootY)) root->SetPosition({root->Position().x, t.rootY, root->Position().z});
            if (t.shown) text->SetText(t.shown);
            Frame();
            EXPECT_GE(ContrastOf(text), MIN_CONTRAST);
            if (root->gameObject().Name() == "Tutorial" || root->gameObject().Name() == "FreshStart")
                text->transform().Parent()->gameObject().SetActive(false);  // one box at a time in their place
        }
    }
}

TEST_F(TextContrastTest, TheIntroCaptionsReadOverThePicture) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{2560, 1080}}) {
        Screen::SetSize(width, height);
        LoadScene("Intro");
        Frames(2);
        IntroScene* intro = World::FindObjectOfType<IntroScene>();
        ASSERT_NE(intro, nullptr);
        intro->SetEnabled(false);  // held where each caption is read
        for (const char* caption : {"Caption1", "Caption2", "Caption3"}) {
            SCOPED_TRACE(std::string(caption) + " at " + std::to_string(width) + "x" + std::to_string(height));
            Transform* c = intro->transform().Find(caption);
            ASSERT_NE(c, nullptr);
            Vec3 at = intro->transform().Position();
            at.y = -c->LocalPosition().y;  // the caption in the middle of the view
            intro->transform().SetPosition(at);
            Advance(1);  // and the transition open
            Transform* label = c->Find("Text");
            ASSERT_NE(label, nullptr);
            EXPECT_GE(ContrastOf(label->gameObject().GetComponent<TextRenderer>()), MIN_CONTRAST);
        }
    }
}

}  // namespace
