/*
 * Checks how a juror looks as its state changes: sorting layer, body animation, holding sound,
 * leaning bubble and gesture overlay. Some tests go through the pointer and let the juror's own
 * update pass the state on to its animation controller. Others disable the juror first and call
 * the controller directly, since an enabled juror would set the bubble again every frame and hide
 * what the calls did.
 */
#include "JuryTestGame.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"

class JurorAnimControllerTest : public JuryTestGame {
protected:
    // The x scale stands for how far the bubble is open: 0 is hidden and 1 is fully shown.
    static float BubbleScale(JurorAnimController* anim) { return anim->topBubble->transform().LocalScale().x; }
};

TEST_F(JurorAnimControllerTest, PickingAJurorUpLiftsItAboveEverythingAndHidesItsBubble) {
    JurorInteractable* juror = Spawn("farmer");
    JurorAnimController* anim = juror->Anim();
    // The bubble has to be open first, or the shrinking checked below would start from nothing.
    Advance(0.2);
    EXPECT_FALSE(anim->holdingAudioSource->Enabled());

    DragJuror(juror, {1, 2});
    EXPECT_EQ(anim->SortingGroup()->sortingLayerName, "Cursor");
    EXPECT_TRUE(anim->anim->GetBool("dragging"));
    EXPECT_EQ(anim->anim->CurrentStateName(), "drag");
    EXPECT_TRUE(anim->holdingAudioSource->Enabled());
    // Picking up only starts the shrinking, so right after the press some of the bubble is still
    // visible.
    EXPECT_GT(BubbleScale(anim), 0);  // shrinking over 0.1 s
    Advance(0.1);
    EXPECT_NEAR(BubbleScale(anim), 0, 1e-4f);
    EXPECT_NEAR(anim->bottomBubble->transform().LocalScale().x, 0, 1e-4f);

    ReleaseAt({1, 2});
    // The drop takes effect in the update after the release, which puts the juror back on its
    // normal layer and stops the holding sound.
    Frame();
    EXPECT_EQ(anim->SortingGroup()->sortingLayerName, "Default");
    EXPECT_FALSE(anim->holdingAudioSource->Enabled());
    Advance(0.1);
    EXPECT_NEAR(BubbleScale(anim), 1, 1e-4f);
    EXPECT_EQ(anim->anim->CurrentStateName(), "idle");
}

TEST_F(JurorAnimControllerTest, AskingTwiceToShowTheBubbleStartsOneAnimation) {
    JurorInteractable* juror = Spawn("farmer");
    JurorAnimController* anim = juror->Anim();
    juror->SetEnabled(false);  // only the test drives the bubble
    anim->SetDispositionShown(true, false);
    Advance(0.05);
    float halfway = BubbleScale(anim);
    // A restart here would need a further 0.1 s and leave the bubble short of full size at the
    // check below. The request has to be ignored because the same state is already on its way.
    anim->SetDispositionShown(true, false);  // no restart from where it stands
    Advance(0.05);
    EXPECT_GT(halfway, 0);
    EXPECT_NEAR(BubbleScale(anim), 1, 1e-4f);
    // With the second argument true the change is immediate, so the scale is 0 with no time
    // passing. The earlier calls pass false and animate.
    anim->SetDispositionShown(false, true);
    EXPECT_EQ(BubbleScale(anim), 0);
    EXPECT_FALSE(anim->dispositionShown);
}

TEST_F(JurorAnimControllerTest, TheBubbleShowsTheLeaningNotTheVote) {
    JurorInteractable* juror = Spawn("farmer");
    JurorAnimController* anim = juror->Anim();
    juror->SetEnabled(false);
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    // The letter takes the fill colour of the opposite side so that it stands out: a guilty bubble
    // has the guilty fill and a letter in the innocent colour.
    const struct {
        Disposition disposition;
        const Sprite* letter;
        Color letterColor, fill;
    } cases[] = {
        {Disposition::Guilty, anim->guiltyLetterSprite, anim->innocentFillColor, anim->guiltyFillColor},
        {Disposition::Innocent, anim->innocentLetterSprite, anim->guiltyFillColor, anim->innocentFillColor},
        {Disposition::Uncertain, anim->uncertainLetterSprite, anim->innocentFillColor, grey},
        {Disposition::None, anim->uncertainLetterSprite, anim->innocentFillColor, grey},  // left as it was
    };
    // The order of the cases matters. None changes nothing, so its expected values are those that
    // Uncertain set just before it.
    for (auto& c : cases) {
        anim->ShowDispositionType(c.disposition);
        EXPECT_EQ(anim->bubbleLetter->sprite, c.letter) << c.disposition;
        EXPECT_EQ(anim->bubbleLetter->color, c.letterColor) << c.disposition;
        EXPECT_EQ(anim->topBubbleFill->color, c.fill) << c.disposition;
        EXPECT_EQ(anim->bottomBubbleFill->color, c.fill) << c.disposition;
    }
}

TEST_F(JurorAnimControllerTest, EachJurorTypeWearsItsOwnLook) {
    const struct {
        const char* id;
        const char* controller;
        const char* hand;
    } cases[] = {
        {"farmer", "juror_farmer", "hands:left_medium"},
        {"nun", "juror_nun", "hands:left"},
        {"boxer", "juror_boxer", "hands:left_red"},
        {"follower", "juror_sheep", "hands:left"},  // a look borrowed in the roster
    };
    for (auto& c : cases) {
        JurorInteractable* juror = Spawn(c.id);
        // The look is read after a frame has passed since the spawn.
        Frame();
        EXPECT_EQ(juror->Anim()->anim->controller->name, c.controller);
        // The hand is chosen apart from the body: the follower has the sheep's controller but the
        // same hand as the nun.
        EXPECT_EQ(juror->Anim()->leftHand->GetComponent<SpriteRenderer>()->sprite->name, c.hand);
        World::Destroy(&juror->gameObject());
        Frame();
    }
}

TEST_F(JurorAnimControllerTest, AGestureIsDrawnBesideTheJurorUntilItsLastFrame) {
    JurorInteractable* juror = Spawn("boxer");
    JurorAnimController* anim = juror->Anim();
    GameObject* overlay = &anim->gestureAnim->gameObject();
    // The overlay object is inactive at rest, and a gesture trigger switches it on within the
    // call.
    EXPECT_FALSE(overlay->ActiveSelf());
    anim->SetTrigger("fist");
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(anim->gestureAnim->CurrentStateName(), "fist");
    // A second is longer than the gesture, so the overlay must have switched itself off by then.
    Advance(1);
    EXPECT_FALSE(overlay->ActiveSelf());
    // Triggers of the body itself must leave the overlay off, or it would appear beside the juror
    // at every vote.
    anim->SetTrigger("voteguilty");  // not a gesture
    EXPECT_FALSE(overlay->ActiveSelf());
}
