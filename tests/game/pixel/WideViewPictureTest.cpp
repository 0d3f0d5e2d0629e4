// Every scene as the widest (21:9) and the tallest (16:10) screens show it,
// read back one sample an art pixel: the backgrounds are drawn for those
// views, so no column range of the picture is a copy (or a mirror image) of
// another, as tiled or mirrored edges would make, and no run of the black
// behind the picture shows inside it (the picture's own edge may leave a
// screen pixel or two of it where the screen is not a whole number of art
// pixels).
#include <gtest/gtest.h>
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include "engine/render/Screen.h"
#include "engine/render/VideoModule.h"
#include "engine/text/TextRenderer.h"
#include "game/pixel/ReferenceResolutionSetter.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/SceneTestGame.h"

namespace {

// Wider than a prop's detail, narrower than any prop: a copied moon, car or shop front is longer.
constexpr int REPEAT_WIDTH = 8;
// A range of fewer distinct columns is a plain texture (sky bands, dithering), not art that repeats.
constexpr int DISTINCT_COLUMNS = 6;
constexpr int LONGEST_BLACK_RUN = 2;

struct View {
    int width, height;
};
constexpr View VIEWS[] = {{2560, 1080}, {3440, 1440}, {1920, 1200}, {2560, 1600}};
constexpr uint32_t BLACK = 0x000000FFu;

uint32_t At(const PixelImage& image, int x, int y) { return image.rgba[size_t(y) * size_t(image.width) + size_t(x)]; }

// The picture without the black screen pixels around it, in art pixels of k x k.
struct Picture {
    int left = 0, top = 0, width = 0, height = 0, k = 1;
    uint32_t Art(const PixelImage& image, int x, int y) const { return At(image, left + x * k + k / 2, top + y * k + k / 2); }
};
Picture Find(const PixelImage& image, int k) {
    auto blackRow = [&](int y) {
        for (int x = 0; x < image.width; ++x)
            if (At(image, x, y) != BLACK) return false;
        return true;
    };
    auto blackColumn = [&](int x) {
        for (int y = 0; y < image.height; ++y)
            if (At(image, x, y) != BLACK) return false;
        return true;
    };
    Picture p;
    p.k = k;
    int right = image.width, bottom = image.height;
    while (p.left < right && blackColumn(p.left)) ++p.left;
    while (right > p.left && blackColumn(right - 1)) --right;
    while (p.top < bottom && blackRow(p.top)) ++p.top;
    while (bottom > p.top && blackRow(bottom - 1)) --bottom;
    p.width = (right - p.left) / k;
    p.height = (bottom - p.top) / k;
    return p;
}

std::vector<uint64_t> ColumnHashes(const PixelImage& image, const Picture& p) {
    std::vector<uint64_t> columns(size_t(p.width), 1469598103934665603ull);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint64_t& h = columns[size_t(x)];
            h = (h ^ p.Art(image, x, y)) * 1099511628211ull;
        }
    return columns;
}

bool Textured(const std::vector<uint64_t>& columns, int from, int count) {
    std::set<uint64_t> distinct(columns.begin() + from, columns.begin() + from + count);
    return int(distinct.size()) >= DISTINCT_COLUMNS;
}

// "x..x+w copies a..a+w" for the first repeat found; empty when there is none.
std::string FirstRepeat(const std::vector<uint64_t>& c) {
    const int n = int(c.size());
    for (int offset = REPEAT_WIDTH; offset < n; ++offset)
        for (int x = 0, run = 0; x + offset < n; ++x) {
            run = c[size_t(x)] == c[size_t(x + offset)] ? run + 1 : 0;
            if (run >= REPEAT_WIDTH && Textured(c, x - run + 1, run))
                return "columns " + std::to_string(x - run + 1) + ".." + std::to_string(x) + " copy " +
                       std::to_string(x - run + 1 + offset) + "..";
        }
    // Mirror images about an axis between two columns (or on one).
    for (int axis2 = 1; axis2 < 2 * n - 1; ++axis2) {
        int left = (axis2 - 1) / 2, right = axis2 / 2 + 1, run = 0;
        while (left >= 0 && right < n && c[size_t(left)] == c[size_t(right)]) --left, ++right, ++run;
        if (run >= REPEAT_WIDTH && Textured(c, left + 1, run))
            return "columns " + std::to_string(left + 1) + ".." + std::to_string(axis2 / 2) + " mirror the next " +
                   std::to_string(run);
    }
    return {};
}

// In screen pixels, along the rows of the picture.
int LongestBlackRun(const PixelImage& image, const Picture& p, int& atRow) {
    int longest = 0;
    for (int y = p.top; y < p.top + p.height * p.k; ++y)
        for (int x = p.left, run = 0; x < p.left + p.width * p.k; ++x) {
            run = At(image, x, y) == BLACK ? run + 1 : 0;
            if (run > longest) longest = run, atRow = y;
        }
    return longest;
}

class WideViewPictureTest : public SceneTestGame {
protected:
    void TearDown() override {
        Screen::Reset();
        SceneTestGame::TearDown();
    }
    static void ExpectWhole(const std::string& what) {
        PixelImage image;
        std::string error;
        ASSERT_TRUE(VideoModule::RenderToBuffer(image, &error)) << error;
        const Picture picture = Find(image, ReferenceResolutionSetter::Instance()->ScaleFactor());
        ASSERT_GE(picture.height, 240) << what;
        const std::string repeat = FirstRepeat(ColumnHashes(image, picture));
        EXPECT_TRUE(repeat.empty()) << what << ": " << repeat;
        int row = 0;
        EXPECT_LE(LongestBlackRun(image, picture, row), LONGEST_BLACK_RUN) << what << ": black inside the picture, row " << row;
    }
};

TEST_F(WideViewPictureTest, NoSceneRepeatsItsArtOrShowsBlack) {
    const char* scenes[] = {"Start", "Title", "Intro", "Story_1", "Story_2", "Story_3", "Story_4", "Story_5", "Main"};
    for (const View& view : VIEWS) {
        Screen::SetSize(view.width, view.height);
        for (const char* scene : scenes) {
            const std::string what = std::string(scene) + " at " + std::to_string(view.width) + "x" +
                                     std::to_string(view.height);
            LoadScene(scene);
            Advance(1.2);  // the transition has opened
            ExpectWhole(what);
            if (IntroScene* intro = World::FindObjectOfType<IntroScene>()) {
                Vec3 last = intro->transform().Position();
                last.y = intro->endSceneY - 0.1f;  // a few frames before it moves on to the first story
                intro->transform().SetPosition(last);
                Frame();
                ExpectWhole(what + ", last frame");
            }
        }
    }
}

// Half way through the title's opening iris, with the texts (drawn at screen
// resolution) switched off: the iris is drawn on the art grid, every block of
// k x k screen pixels one colour.
TEST_F(WideViewPictureTest, TheOpeningIrisIsMadeOfWholeArtPixels) {
    for (const View& view : {View{1280, 720}, View{2560, 1440}, View{3440, 1440}}) {
        const std::string what = std::to_string(view.width) + "x" + std::to_string(view.height);
        Screen::SetSize(view.width, view.height);
        LoadScene("Title");
        Advance(0.2);
        for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>()) text->SetEnabled(false);
        PixelImage image;
        std::string error;
        ASSERT_TRUE(VideoModule::RenderToBuffer(image, &error)) << error;
        // The picture's place from its size in art pixels: the iris's black may reach its edges.
        Picture p;
        p.k = ReferenceResolutionSetter::Instance()->ScaleFactor();
        p.width = view.width / p.k / 2 * 2;
        p.height = view.height / p.k;
        p.left = (view.width - p.width * p.k) / 2;
        p.top = (view.height - p.height * p.k) / 2;
        int broken = 0, black = 0;
        for (int by = 0; by < p.height; ++by)
            for (int bx = 0; bx < p.width; ++bx) {
                const int x0 = p.left + bx * p.k, y0 = p.top + by * p.k;
                const uint32_t first = At(image, x0, y0);
                bool whole = true;
                for (int y = y0; y < y0 + p.k && whole; ++y)
                    for (int x = x0; x < x0 + p.k && whole; ++x) whole = At(image, x, y) == first;
                broken += !whole;
                black += first == BLACK;
            }
        EXPECT_EQ(broken, 0) << what << ": blocks that are not one art pixel";
        EXPECT_GT(black, p.width * p.height / 10) << what << ": the iris is still closing the corners";
        EXPECT_LT(black, p.width * p.height * 9 / 10) << what << ": the iris has opened";
    }
}

}  // namespace
