// The courtroom as drawn on two screens of the smallest view (240 art pixels
// tall): the picture fills every row, and with the texts (drawn at screen
// resolution) switched off every art pixel is a whole k x k block; so are
// tilted vote tokens and turned papers, at 1080p, 1440p and 4K. On a full
// bench no card covers its neighbour's badge.
#include <gtest/gtest.h>
#include <algorithm>
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/VideoModule.h"
#include "engine/text/TextRenderer.h"
#include "game/jury/Vote.h"
#include "game/jury/JurorCard.h"
#include "game/pixel/ReferenceResolutionSetter.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
class CourtroomPictureTest : public CourtroomTest {
protected:
    void TearDown() override {
        Screen::Reset();
        CourtroomTest::TearDown();
    }
    static uint32_t At(const PixelImage& image, int x, int y) {
        return image.rgba[size_t(y) * size_t(image.width) + size_t(x)];
    }
    // The k x k blocks of a centred picture (its art grid starts at its left
    // edge) that are not one colour.
    static int BrokenBlocks(const PixelImage& image, int k) {
        const int pictureWidth = image.width / k / 2 * 2 * k;
        const int left = (image.width - pictureWidth) / 2;
        int broken = 0;
        for (int by = 0; by + k <= image.height; by += k)
            for (int bx = left; bx + k <= left + pictureWidth; bx += k) {
                const uint32_t first = At(image, bx, by);
                bool whole = true;
                for (int y = by; y < by + k && whole; ++y)
                    for (int x = bx; x < bx + k && whole; ++x) whole = At(image, x, y) == first;
                broken += !whole;
            }
        return broken;
    }
};

TEST_F(CourtroomPictureTest, FillsEveryRowWithWholeArtPixelBlocks) {
    struct Case {
        int width, height, factor;
    };
    for (const Case& c : {Case{1280, 720, 3}, Case{2560, 1440, 5}}) {
        Screen::SetSize(c.width, c.height);
        OpenCourtroom();
        Frames(120);  // the intro has the defendant in the dock and the bench in place
        ASSERT_EQ(ReferenceResolutionSetter::Instance()->ScaleFactor(), c.factor);
        for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>()) text->SetEnabled(false);
        PixelImage image;
        std::string error;
        ASSERT_TRUE(VideoModule::RenderToBuffer(image, &error)) << error;
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);

        const uint32_t black = 0x000000FFu;
        for (int y : {0, c.height - 1}) {
            int blackPixels = 0;
            for (int x = 0; x < c.width; ++x) blackPixels += At(image, x, y) == black;
            EXPECT_LT(blackPixels, c.width / 2) << c.width << "x" << c.height << ": row " << y << " is a border";
        }
        EXPECT_EQ(BrokenBlocks(image, c.factor), 0)
            << c.width << "x" << c.height << ": blocks that are not one art pixel";
    }
}

TEST_F(CourtroomPictureTest, TiltedTokensAndTurnedPapersAreWholeArtPixelBlocks) {
    // Tokens of both outcomes at tilts either way, off the art grid, one
    // narrowed by a flip, and a crumpled paper turned far round.
    struct Case {
        int width, height, factor;
    };
    const float tilts[] = {-14.6f, -7.3f, -1.4f, 3.1f, 8.8f, 13.9f};
    for (const Case& c : {Case{1920, 1080, 4}, Case{2560, 1440, 5}, Case{3840, 2160, 8}}) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        Screen::SetSize(c.width, c.height);
        OpenCourtroom();
        Frames(120);
        ASSERT_EQ(ReferenceResolutionSetter::Instance()->ScaleFactor(), c.factor);
        std::vector<GameObject*> turned;
        for (size_t i = 0; i < std::size(tilts); ++i) {
            GameObject* token = Instantiate(Templates::Find("VoteToken"), Vec3{-5.3f + 2.03f * float(i), 0.71f, 0});
            ASSERT_NE(token, nullptr);
            token->GetComponent<Vote>()->Initialize(i % 2 == 0);
            token->transform().SetEulerAngles({0, 0, tilts[i]});
            if (i == 2) token->transform().SetLocalScale({0.6f, 1.25f, 1});
            turned.push_back(token);
        }
        GameObject* paper = Instantiate(Templates::Find("CrumpledPaper"), Vec3{6.17f, 0.33f, 0});
        ASSERT_NE(paper, nullptr);
        paper->transform().SetEulerAngles({0, 0, 137.5f});
        turned.push_back(paper);
        Frame();
        for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>()) text->SetEnabled(false);
        PixelImage with, without;
        std::string error;
        ASSERT_TRUE(VideoModule::RenderToBuffer(with, &error)) << error;
        EXPECT_EQ(BrokenBlocks(with, c.factor), 0) << what << ": blocks that are not one art pixel";
        for (GameObject* object : turned) object->SetActive(false);
        ASSERT_TRUE(VideoModule::RenderToBuffer(without, &error)) << error;
        size_t changed = 0;  // the tokens are there: about 18 x 22 art pixels each
        for (size_t i = 0; i < with.rgba.size(); ++i) changed += with.rgba[i] != without.rgba[i];
        EXPECT_GT(changed, std::size(tilts) * 300 * size_t(c.factor * c.factor)) << what;
        for (GameObject* object : turned) World::Destroy(object);
    }
}
TEST_F(CourtroomPictureTest, NoCardOfAFullBenchCoversItsNeighboursBadge) {
    // Seven jurors with after-vote actions, at the bench's shop and trial
    // places. A badge's pixels (what it changes) are the same as with its
    // neighbours' cards hidden: every other card at a time.
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1280, 720}, Case{1920, 1080}, Case{2560, 1440}, Case{3440, 1440}}) {
        Screen::SetSize(c.width, c.height);
        GameFlowManager* flow = OpenForPhase();
        for (const char* id : {"lawyer", "boxer", "priest", "banker", "sheriff", "cowboy", "conductor"}) AddJuror(id);
        for (Vec3 benchAt : {flow->buyPhaseBenchPos, flow->trialPhaseBenchPos}) {
            const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                     (benchAt == flow->buyPhaseBenchPos ? " in the shop" : " in the trial");
            flow->benchParent->transform().SetPosition(benchAt);
            RunUntil([] { return false; }, 1.0);  // the jurors walk to their seats, the cards follow
            const auto& jurors = Bench().Jurors();
            ASSERT_EQ(jurors.size(), 7u);
            for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>()) text->SetEnabled(false);
            auto show = [&](bool badges, int parity) {  // parity -1: every card
                for (size_t i = 0; i < jurors.size(); ++i) {
                    JurorCard& card = *jurors[i]->Card();
                    card.actionBadge->SetActive(badges);
                    card.gameObject().SetActive(parity < 0 || int(i % 2) == parity);
                }
            };
            PixelImage all, with[2], without[2];  // every other card, with and without badges
            show(true, -1);
            ASSERT_TRUE(VideoModule::RenderToBuffer(all));
            for (int parity : {0, 1}) {
                show(true, parity);
                ASSERT_TRUE(VideoModule::RenderToBuffer(with[parity]));
                show(false, parity);
                ASSERT_TRUE(VideoModule::RenderToBuffer(without[parity]));
            }
            show(true, -1);
            int badgePixels = 0, covered = 0;
            for (size_t j = 0; j < jurors.size(); ++j) {
                WorldBounds b{};
                ASSERT_TRUE(jurors[j]->Card()->actionBadge->GetComponent<Renderer>()->GetWorldBounds(b));
                const Vec3 lo = Camera::Main()->WorldToScreenPoint({b.min.x, b.min.y, 0});
                const Vec3 hi = Camera::Main()->WorldToScreenPoint({b.max.x, b.max.y, 0});
                const int parity = int(j % 2);
                for (int y = std::max(0, c.height - int(hi.y)); y < std::min(c.height, c.height - int(lo.y)); ++y)
                    for (int x = std::max(0, int(lo.x)); x < std::min(c.width, int(hi.x)); ++x) {
                        const size_t at = size_t(y) * size_t(c.width) + size_t(x);
                        if (with[parity].rgba[at] == without[parity].rgba[at]) continue;  // not the badge's own
                        ++badgePixels;
                        covered += all.rgba[at] != with[parity].rgba[at];
                    }
            }
            EXPECT_GT(badgePixels, 7 * 100) << what;
            EXPECT_EQ(covered, 0) << what << ": pixels of badges under another card";
        }
    }
}
}  // namespace
