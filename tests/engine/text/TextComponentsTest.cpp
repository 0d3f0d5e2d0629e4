/*
 * Takes text components from the setter down to rendered pixels: the trace lines a change leaves,
 * the quads laid out for it, the letter positions derived from those quads, and the pixels of a
 * finished frame. The tests build objects in the World that TestGame provides, set text, and call
 * ForceLayout before they first read quads. Trace lines reach the shared traced vector once a test
 * has called ListenForTextEvents. Trace listener and screen size are global, so teardown resets
 * both.
 */
#include <string>
#include <vector>
#include "engine/base/Trace.h"
#include "engine/assets/PixelMap.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/VideoModule.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/UIText.h"
#include "game/core/CustomUI.h"
#include "support/TestGame.h"

namespace {
// Adds a record of traced text changes to TestGame, and puts back the global state its tests
// touch.
class TextComponentsTest : public TestGame {
protected:
    // The listener captures this, so it has to go before the fixture does. The screen size would
    // otherwise carry over into the next test.
    void TearDown() override {
        Trace::SetListener(nullptr);
        Screen::Reset();
        TestGame::TearDown();
    }
    // Lines of other kinds are dropped. emplace_back copies the line into a string, so the record
    // does not depend on the view handed to the listener.
    void ListenForTextEvents() {
        Trace::SetListener([this](std::string_view kind, std::string_view line) {
            if (kind == "text") traced.emplace_back(line);
        });
    }
    std::vector<std::string> traced;
};

// The mean of the four corners, in the text's local space; callers apply the transform themselves.
Vec3 QuadCentre(const GlyphQuad& q) { return (q.vertices[0] + q.vertices[1] + q.vertices[2] + q.vertices[3]) * 0.25f; }
}  // namespace

TEST_F(TextComponentsTest, SetTextTracesOnlyChanges) {
    ListenForTextEvents();
    auto* world = World::CreateObject("CashText")->AddComponent<TextRenderer>();
    auto* ui = World::CreateObject("Prompt")->AddComponent<UIText>();
    world->SetText("3");
    world->SetText("3");
    ui->SetText("买下这位陪审员");
    // Going from "3" to empty is a change and is traced, while the repeated "3" above is not: four
    // calls, three lines.
    world->SetText("");
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_NE(traced[0].find(R"("object":"CashText","text":"3")"), std::string::npos) << traced[0];
    EXPECT_NE(traced[1].find(R"("object":"Prompt","text":"买下这位陪审员")"), std::string::npos) << traced[1];
    EXPECT_NE(traced[2].find(R"("text":"")"), std::string::npos) << traced[2];
}

TEST_F(TextComponentsTest, UITextQuadsFollowTheTextAndTheCanvasUnits) {
    auto* worldText = World::CreateObject("World")->AddComponent<UIText>();
    GameObject* canvas = World::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* canvasText = World::CreateObject("Text", &canvas->transform())->AddComponent<UIText>();
    // The two texts differ in their parent: one stands alone, the other hangs under an object with
    // a Canvas. The string has three hanzi and a space, and the space gets no quad.
    for (UIText* t : {worldText, canvasText}) {
        t->fontSize = 26;
        t->SetText("陪审 团");
        t->ForceLayout();
        EXPECT_EQ(t->LaidOutQuads().size(), 3u);
    }
    // The same layout: one target pixel is 0.01 world units, or one canvas unit.
    float worldWidth = worldText->LaidOutQuads()[0].vertices[1].x - worldText->LaidOutQuads()[0].vertices[0].x;
    float canvasWidth = canvasText->LaidOutQuads()[0].vertices[1].x - canvasText->LaidOutQuads()[0].vertices[0].x;
    EXPECT_FLOAT_EQ(canvasWidth, worldWidth * 100);
    // Size 26 is served by the 13-pixel strike at scale 2, hence the factor 2 on the advance.
    EXPECT_FLOAT_EQ(canvasWidth, float(Fonts::Choose(26).font->Advance(U'陪') * 2));

    worldText->text = "a";  // a direct assignment is laid out too
    EXPECT_EQ(worldText->LaidOutQuads().size(), 1u);
}

TEST_F(TextComponentsTest, LetterPositionsSkipSpacesAndTakeQuadCentresInWorldSpace) {
    GameObject* o = World::CreateObject("Template");
    o->transform().SetPosition({1, 2, 0});
    o->transform().SetLocalScale({2, 2, 1});
    auto* text = o->AddComponent<UIText>();
    text->SetText("a b");
    text->ForceLayout();
    // This is a reference into the component, so it is compared with the letters before the text
    // changes further down.
    const auto& quads = text->LaidOutQuads();
    ASSERT_EQ(quads.size(), 2u);

    CustomUI::LetterPositions letters = CustomUI::GetTextLetterPositions(*text);
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].second, U'a');
    EXPECT_EQ(letters[1].second, U'b');
    for (size_t k = 0; k < 2; ++k) {
        // Position and scale make local and world space differ: a local centre at (0.1, 0) belongs
        // at (1.2, 2) in the world.
        Vec3 expected = o->transform().TransformPoint(QuadCentre(quads[k]));
        EXPECT_NEAR(letters[k].first.x, expected.x, 1e-5);
        EXPECT_NEAR(letters[k].first.y, expected.y, 1e-5);
    }
    EXPECT_GT(letters[1].first.x, letters[0].first.x);

    // Markup makes no letters; an empty text none at all.
    text->SetText("<color=#FF0000>审</color>判");
    letters = CustomUI::GetTextLetterPositions(*text);
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].second, U'审');
    text->SetText("");
    EXPECT_TRUE(CustomUI::GetTextLetterPositions(*text).empty());
}

TEST_F(TextComponentsTest, ChineseTextDrawsAsExactBlocksOfItsPixelScale) {
    Screen::SetSize(1920, 1080);
    GameObject* cam = World::CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // Twice 5.4 is 10.8 units over 1080 rows, or 100 screen pixels per unit, so one target pixel
    // of the text is one pixel of the image.
    camera->orthographicSize = 5.4f;
    camera->backgroundColor = Color::Black();

    auto* text = World::CreateObject("Verdict")->AddComponent<TextRenderer>();
    text->transform().SetPosition({0.013f, -0.027f, 0});  // off the pixel grid on purpose
    text->alignment = TextAlignment::Left;
    text->verticalAlignment = VerticalAlignment::Top;
    // These sizes use the 13-pixel strike at scales 2 and 4.
    for (float size : {26.f, 52.f}) {
        text->fontSize = size;
        text->SetText("有罪！审判");
        int scale = Fonts::Choose(size).scale;
        PixelImage image;
        std::string error;
        ASSERT_TRUE(VideoModule::RenderToBuffer(image, &error)) << error;
        // The text's top-left corner lands on pixel (961, 543); blocks start there.
        int inked = 0;
        for (int y = 543; y < 543 + 20 * scale; y += scale)
            for (int x = 961; x < 961 + 80 * scale; x += scale) {
                // The steps of scale visit the top-left pixel of each art pixel's block. Any
                // colour but opaque black or white would mean blending or filtering.
                uint32_t first = image.rgba[size_t(y) * 1920 + size_t(x)];
                ASSERT_TRUE(first == 0x000000FFu || first == 0xFFFFFFFFu) << std::hex << first;
                inked += first == 0xFFFFFFFFu;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        ASSERT_EQ(image.rgba[size_t(y + dy) * 1920 + size_t(x + dx)], first)
                            << "size " << size << " at " << x + dx << "," << y + dy;
            }
        // Without this an entirely black frame would pass the checks above.
        EXPECT_GT(inked, 40) << size;
    }
}
