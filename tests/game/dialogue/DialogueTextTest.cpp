/*
 * Plays messages through the typewriter-style dialogue box and checks when each letter appears,
 * which events the embedded codes raise and what the letter objects look like. The fixture builds
 * a box with a text template, and its listeners record the message, byte index and game time of
 * each displayed character. Tests then turn time differences into whole frames at the fixed
 * headless step. PlayMessage creates the letters up front and hidden, and typing switches them on
 * one by one. Codes between letters alter the pace, colour, emotion or waiting.
 */
#include "game/dialogue/DialogueText.h"
#include <cmath>
#include "engine/text/UIText.h"
#include "game/host/TraceRecorder.h"
#include "support/TestGame.h"

namespace {

// Taken from the engine, so frame counts stay in line with the step that the headless game really
// uses.
constexpr double FRAME = Engine::HEADLESS_FRAME_STEP;

// The records grow across messages, so a test that plays several clears the ones it compares.
// `completedAt` keeps its last value and is -1 until a line has completed.
class DialogueTextTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        GameObject* box = World::CreateObject("Box");
        GameObject* templ = World::CreateObject("Template", &box->transform());
        // The x position is not a whole hundredth, so the layout test can tell a rounded position
        // from a copied one.
        templ->transform().SetPosition({1.234f, 2, 0});
        templ->SetLayer(5);
        uiText = templ->AddComponent<UIText>();
        uiText->fontSize = 26;
        uiText->sortingOrder = 7;
        dialogue = box->AddComponent<DialogueText>();
        dialogue->uiText = Ref<UIText>(uiText);
        dialogue->DisplayCharacter.Add([this](std::string message, int index) {
            shownMessages.push_back(message);
            indices.push_back(index);
            times.push_back(Time::GameTime());
        });
        dialogue->CompletedLine.Add([this] { completedAt = Time::GameTime(); });
        Frame();  // clocks at the fixed step, as in a running game
    }

    // Plays the message and runs frames until the line completes (or 10 s pass).
    void PlayToEnd(const std::string& message) {
        dialogue->PlayMessage(message);
        // Keeps a line that never completes from hanging the test. The limit is in game time, so
        // the clock must be running.
        double limit = Time::GameTime() + 10;
        while (dialogue->PlayingMessage() && Time::GameTime() < limit) Frame();
    }
    // Rounding removes floating-point noise. The count holds at time scale 1, where a frame adds
    // exactly FRAME to game time.
    int FramesBetween(size_t a, size_t b) const { return int(std::lround((times[b] - times[a]) / FRAME)); }

    UIText* uiText = nullptr;
    DialogueText* dialogue = nullptr;
    std::vector<std::string> shownMessages;
    std::vector<int> indices;
    std::vector<double> times;
    double completedAt = -1;
};

}  // namespace

TEST_F(DialogueTextTest, EachCharacterWaitsTheDefaultDelayOfAtLeastOneFrame) {
    PlayToEnd("abc");
    ASSERT_EQ(indices, (std::vector<int>{0, 1, 2}));
    // 0.075 s at 60 frames a second is five frames (4.5 rounded up).
    EXPECT_EQ(FramesBetween(0, 1), 5);
    EXPECT_EQ(FramesBetween(1, 2), 5);
    // The last letter is followed by its delay too, so the line completes five frames after it.
    EXPECT_NEAR(completedAt - times[2], 5 * FRAME, 1e-6);
    EXPECT_FALSE(dialogue->PlayingMessage());
}

TEST_F(DialogueTextTest, SpeedCodesAreClampedAndTakeEffectFromTheNextCharacter) {
    struct Case {
        std::string code;
        int framesAfterB;
    };
    // The results fit a value in hundredths of a second: 10 gives 0.1 s or 6 frames, and 20 gives
    // 0.2 s or 12, which 50 does not exceed. Values shorter than a frame still take one frame.
    // Zero, negative and unreadable values all read as 0 and restore the default of five frames.
    const Case cases[] = {
        {"[t:20]", 12}, {"[t:50]", 12}, {"[t:0.5]", 1}, {"[t:1]", 1},
        {"[t:0]", 5},   {"[t:-5]", 5},  {"[t:10]", 6},  {"[t:x]", 5},
    };
    for (const Case& c : cases) {
        times.clear();
        indices.clear();
        PlayToEnd("a" + c.code + "bc");
        ASSERT_EQ(times.size(), 3u) << c.code;
        EXPECT_EQ(FramesBetween(0, 1), 5) << c.code;  // the delay after "a" was taken before the code
        EXPECT_EQ(FramesBetween(1, 2), c.framesAfterB) << c.code;
    }
}

TEST_F(DialogueTextTest, ASpaceIsTypedWithADelayButShowsNoLetter) {
    PlayToEnd("a b");
    EXPECT_EQ(indices, (std::vector<int>{0, 2}));
    // Five frames after "a" and five more for the space, which raises no display event.
    EXPECT_EQ(FramesBetween(0, 1), 10);
    EXPECT_EQ(dialogue->spawnedLetters.size(), 2u);
    EXPECT_TRUE(dialogue->EndOfVisibleCharacters());
}

TEST_F(DialogueTextTest, WaitCodesPauseInGameTimeUntilSkipToEnd) {
    PlayToEnd("a[w:1]b");
    // The wait starts after the letter's own delay, so the two add up.
    EXPECT_EQ(FramesBetween(0, 1), 5 + 60);

    times.clear();
    dialogue->PlayMessage("a[w:1]bcdefg[w:3]h");
    // Five frames of delay and fifteen of the wait: still inside [w:1], with only "a" shown.
    Frames(20);
    ASSERT_EQ(times.size(), 1u);
    dialogue->SkipToEnd();
    Frame();
    // One frame types the remaining seven letters and passes over the [w:3] as well.
    EXPECT_EQ(times.size(), 8u);
    EXPECT_FALSE(dialogue->PlayingMessage());

    // The next message types at its own pace again.
    times.clear();
    PlayToEnd("ab");
    EXPECT_EQ(FramesBetween(0, 1), 5);
}

TEST_F(DialogueTextTest, WaitsFollowTheTimeScale) {
    Time::SetTimeScale(0.5f);
    // A frame at the new scale, so the message starts with the clock already running at half
    // speed.
    Frame();
    PlayToEnd("a[w:1]b");
    // Half-length frames of game time: nine for the 0.075 s delay, 120 for the wait.
    EXPECT_NEAR(times[1] - times[0], (9 + 120) * FRAME / 2, 1e-4);
    // The time scale is global, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(DialogueTextTest, EndCodeRaisesForceEndAndTypingGoesOn) {
    int forced = 0;
    dialogue->ForceEndLine.Add([&] { ++forced; });
    PlayToEnd("a[end]b");
    EXPECT_EQ(forced, 1);
    // "[end]" fills bytes 1 to 5, so "b" is at byte 6. The code merely raises the event; what to
    // do with the line is left to the listener.
    EXPECT_EQ(indices, (std::vector<int>{0, 6}));
}

TEST_F(DialogueTextTest, VisibleCharactersEndBeforeTheLineCompletes) {
    double endOfVisibleAt = -1;
    dialogue->DisplayCharacter.Add([&](std::string, int index) {
        if (index == 1) {
            EXPECT_FALSE(dialogue->EndOfVisibleCharacters());  // set just after this event
        }
    });
    dialogue->PlayMessage("ab[w:0.5]");
    while (dialogue->PlayingMessage()) {
        // Tested before each Frame, so game time is still that of the frame which set the flag.
        if (dialogue->EndOfVisibleCharacters() && endOfVisibleAt < 0) endOfVisibleAt = Time::GameTime();
        Frame();
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(endOfVisibleAt, times[1], 1e-9);  // in the frame of the last letter, before its delay
    EXPECT_NEAR(completedAt - times[1], (5 + 30) * FRAME, 1e-6);
}

TEST_F(DialogueTextTest, DisplayCharacterGetsTheCodedMessageAndItsBytePosition) {
    PlayToEnd("[e:Happy]Hi 你好");
    // Indices are byte positions in the coded message: the code takes 9 bytes, the space at 11 is
    // skipped, and each Chinese character takes three bytes in UTF-8, hence 12 and 15.
    EXPECT_EQ(indices, (std::vector<int>{9, 10, 12, 15}));
    for (const std::string& m : shownMessages) EXPECT_EQ(m, "[e:Happy]Hi 你好");
    EXPECT_EQ(dialogue->spawnedLetters.size(), 4u);
    EXPECT_EQ(dialogue->spawnedLetters[2]->gameObject().Name(), "你");
}

TEST_F(DialogueTextTest, EveryMessageStartsNeutralBeforeItsEmotions) {
    std::vector<Emotion> emotions;
    dialogue->EmotionChange.Add([&](Emotion e) { emotions.push_back(e); });
    PlayToEnd("[e:Happy]a[e:5]b[e:nope]c");
    // Neutral comes from starting the message, 5 is read as a number, and the unknown name raises
    // no event.
    EXPECT_EQ(emotions, (std::vector<Emotion>{Emotion::Neutral, Emotion::Happy, Emotion::Angry}));
}

TEST_F(DialogueTextTest, ShakeAnimationAndPitchCodes) {
    std::vector<float> shakes;
    std::vector<std::string> animations;
    dialogue->Shake.Add([&](float s) { shakes.push_back(s); });
    dialogue->Animation.Add([&](std::string a) { animations.push_back(a); });
    PlayToEnd("[shake:2.5]a[anim:wave]b[p:0.2]c");
    EXPECT_EQ(shakes, std::vector<float>{2.5f});
    EXPECT_EQ(animations, std::vector<std::string>{"wave"});
    EXPECT_FLOAT_EQ(dialogue->VoicePitchAdjust(), 0.2f);
    // Starting a message, even an empty one, resets the pitch.
    dialogue->PlayMessage("");
    EXPECT_EQ(dialogue->VoicePitchAdjust(), 0);
}

TEST_F(DialogueTextTest, WithoutAnActiveTemplateNothingIsTyped) {
    int neutral = 0;
    dialogue->EmotionChange.Add([&](Emotion) { ++neutral; });
    uiText->gameObject().SetActive(false);
    dialogue->PlayMessage("abc");
    Frames(30);
    EXPECT_EQ(neutral, 1);
    EXPECT_TRUE(times.empty());
    // CompletedLine is not raised in this case, so a caller waiting for that event alone would
    // wait for ever. PlayingMessage() gives the right answer.
    EXPECT_LT(completedAt, 0);
    EXPECT_FALSE(dialogue->PlayingMessage());
}

TEST_F(DialogueTextTest, LettersTakeTheLayoutPlacesAndShowAsTheyAreTyped) {
    dialogue->PlayMessage("ab\ncd");
    ASSERT_EQ(dialogue->spawnedLetters.size(), 5u);  // the line break has a letter of its own
    // The template's own text is emptied once the letters stand in its place; otherwise the
    // message would show twice.
    EXPECT_EQ(uiText->text, "");
    UIText* a = dialogue->spawnedLetters[0].Get();
    UIText* c = dialogue->spawnedLetters[3].Get();
    EXPECT_EQ(&a->transform().Parent()->gameObject(), World::FindObject("Box"));
    EXPECT_EQ(a->gameObject().Layer(), 5);
    EXPECT_EQ(a->sortingOrder, 7);
    EXPECT_EQ(a->text, "a");
    // Letter positions are rounded to hundredths, so x times 100 must be a whole number.
    float hundredths = a->transform().Position().x * 100;
    EXPECT_NEAR(hundredths, std::round(hundredths), 1e-3);
    EXPECT_LT(c->transform().Position().y, a->transform().Position().y);  // its own line
    // The first letter shows within PlayMessage itself, before any frame has run; the second needs
    // its five frames.
    EXPECT_TRUE(a->gameObject().ActiveSelf());
    EXPECT_FALSE(dialogue->spawnedLetters[1]->gameObject().ActiveSelf());
    Frames(6);
    EXPECT_TRUE(dialogue->spawnedLetters[1]->gameObject().ActiveSelf());

    dialogue->Clear();
    EXPECT_FALSE(dialogue->PlayingMessage());
    // Clear hides the letters but keeps them in the list until another message comes.
    for (auto& letter : dialogue->spawnedLetters) EXPECT_FALSE(letter->gameObject().ActiveSelf());
    size_t shown = times.size();
    Frames(30);
    EXPECT_EQ(times.size(), shown);  // typing stopped

    // The next message replaces the letters.
    Ref<UIText> old = dialogue->spawnedLetters[0];
    dialogue->PlayMessage("x");
    Frame();
    // The Ref turns false once its object is destroyed, which shows that old letters are not
    // reused.
    EXPECT_FALSE(old);
    EXPECT_EQ(dialogue->spawnedLetters.size(), 1u);
}

TEST_F(DialogueTextTest, AnOpeningWaitShowsNoLetterYet) {
    dialogue->PlayMessage("[w:1]ab");
    Frames(30);
    ASSERT_EQ(dialogue->spawnedLetters.size(), 2u);
    for (auto& letter : dialogue->spawnedLetters) EXPECT_FALSE(letter->gameObject().ActiveSelf());
    // 62 frames in total, just past the 60 of the wait. The letters already existed but stayed
    // hidden.
    Frames(32);
    EXPECT_TRUE(dialogue->spawnedLetters[0]->gameObject().ActiveSelf());
}

TEST_F(DialogueTextTest, ColourCodesColourTheLettersTypedAfterThem) {
    dialogue->defaultColor = Color::White();
    PlayToEnd("a[c:red]b[c:]c");
    EXPECT_EQ(dialogue->spawnedLetters[0]->color, Color::White());
    EXPECT_EQ(dialogue->spawnedLetters[1]->color, Color::FromRGBA(0xd9423aff));
    // An empty colour code goes back to defaultColor.
    EXPECT_EQ(dialogue->spawnedLetters[2]->color, Color::White());
}

TEST_F(DialogueTextTest, ACodeWithADashTypesItsDashSoTheLettersStayInStep) {
    PlayToEnd("a[x-y]bc");
    EXPECT_TRUE(dialogue->EndOfVisibleCharacters());
    // Stripping leaves "a-bc", so four letters are made. Typing has to use one up for the dash
    // inside the code, or the later letters would lag by one and "c" would stay hidden.
    ASSERT_EQ(dialogue->spawnedLetters.size(), 4u);
    for (auto& letter : dialogue->spawnedLetters) EXPECT_TRUE(letter->gameObject().ActiveSelf());
}

TEST_F(DialogueTextTest, OnlyTheTemplateTracesTheMessage) {
    TraceRecorder trace;
    PlayToEnd("hi");
    // The template receives the whole text for the layout and is then emptied; the single letters
    // add nothing to the trace.
    EXPECT_EQ(trace.Strings("text"), (std::vector<std::string>{"hi", ""}));
}
