/*
 * Checks the calls that the game's components send to the phone's host application and the answers
 * that come back. Calls go out by method name through HostBridge, and a RecordingHost receives
 * them while it lives; a test that declares none runs without a host. Answers return as messages
 * addressed by object name and method, either sent directly or queued by the recorder until
 * DeliverAnswers. Managers ask their question as soon as they are added, so a test sets the host
 * and its answers first. The button tests feed scripted pointer input to colliders and follow a
 * click to its message, host call or scene load.
 */
#include <functional>
#include <optional>
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/text/UIText.h"
#include "game/host/AD.h"
#include "game/host/EmailManager.h"
#include "game/host/HostBridge.h"
#include "game/host/MoreGameManager.h"
#include "game/host/NewBehaviourScript.h"
#include "game/host/PolicyManager.h"
#include "game/host/StrtGameBtn.h"
#include "game/host/UIButton.h"
#include "game/host/ZhuxiaoManager.h"
#include "game/host/backbtn.h"
#include "game/host/RecordingHost.h"
#include "game/host/TraceRecorder.h"
#include "support/TestGame.h"

namespace {

class HostTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        // Input is reset before the script is added, so that the script is the one source the test
        // reads from.
        Input::Reset();
        Input::AddSource(&script);
        GameObject* cam = World::CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
    }
    void TearDown() override {
        // Input was given the address of script, a member that dies with the fixture, so it is
        // reset before that address goes stale.
        Input::Reset();
        TestGame::TearDown();
    }

    static AD* MakeAD() { return World::CreateObject("AD")->AddComponent<AD>(); }

    // A button with a 2 x 1 collider at `position`.
    static UIButton* MakeButton(const char* name, Vec2 position = {0, 0}) {
        GameObject* o = World::CreateObject(name);
        o->transform().SetPosition(position);
        // The size is the full width and height, so a button at the origin covers x from -1 to 1
        // and y from -0.5 to 0.5.
        o->AddComponent<BoxCollider2D>()->size = {2, 1};
        return o->AddComponent<UIButton>();
    }

    // A click (press, then release a frame later) at a world position.
    void ClickAt(Vec2 world) {
        script.Click(Time::GameTime(), world);
        // Press and release fall on different frames, so a single frame would leave the click half
        // done.
        Frames(3);
    }

    InputScript script;
    // Listens from the fixture's construction on, so it also catches lines logged during setup.
    // Tests that want one call's output clear it first.
    TraceRecorder trace;
};

// One advertisement call with the two names it is known by outside: the text it logs and the
// method the host receives. Several tests run through the same table.
struct ADCall {
    const char* name;
    std::function<void(AD&)> call;
    const char* traceLine;
    const char* hostMethod;
};

// The host's name is the method's with "Show" in front, while the logged text is the bare name,
// except that StartAD logs a small s. VideoAD gets a null callback, so these rows also cover a
// video without a reward.
const ADCall AD_CALLS[] = {
    {"StartAD", [](AD& ad) { ad.StartAD(); }, "startAD", "ShowStartAD"},
    {"ButtonClickAD", [](AD& ad) { ad.ButtonClickAD(); }, "ButtonClickAD", "ShowButtonClickAD"},
    {"WinLoseAD", [](AD& ad) { ad.WinLoseAD(); }, "WinLoseAD", "ShowWinLoseAD"},
    {"PauseAD", [](AD& ad) { ad.PauseAD(); }, "PauseAD", "ShowPauseAD"},
    {"VideoAD", [](AD& ad) { ad.VideoAD(nullptr); }, "VideoAD", "ShowVideoAD"},
};

}  // namespace

TEST_F(HostTest, WithoutAHostEveryCallOnlyLogsItsTraceLine) {
    AD* ad = MakeAD();
    for (const ADCall& c : AD_CALLS) {
        // Cleared for each row, so the comparison sees this call's lines alone and would notice a
        // second one.
        trace.Clear();
        c.call(*ad);
        EXPECT_EQ(trace.Strings("log"), std::vector<std::string>{c.traceLine}) << c.name;
    }
    trace.Clear();
    // Adding the manager already asks the host a question, and Policy() makes another call.
    // Without a host neither leaves a line.
    World::CreateObject("Policy")->AddComponent<PolicyManager>()->Policy();
    EXPECT_TRUE(trace.lines.empty());
}

// Without --verbose the calls still reach the host but leave no line in the trace.
TEST_F(HostTest, WithoutVerboseTheBridgeLogsNothing) {
    RecordingHost host;
    Log::SetDetail(false);
    AD* ad = MakeAD();
    for (const ADCall& c : AD_CALLS) {
        trace.Clear();
        c.call(*ad);
        EXPECT_TRUE(trace.Strings("log").empty()) << c.name;
    }
    // The calls are not cleared inside the loop, so their total must match the number of rows.
    EXPECT_EQ(host.calls.size(), std::size(AD_CALLS));
}

TEST_F(HostTest, AHostGetsEachMethodByNameAndFailuresAreSwallowed) {
    RecordingHost host;
    AD* ad = MakeAD();
    for (const ADCall& c : AD_CALLS) {
        host.calls.clear();
        c.call(*ad);
        // This has to be an assertion that stops the test, because the next line reads the first
        // recorded call.
        ASSERT_EQ(host.Methods(), std::vector<std::string>{c.hostMethod}) << c.name;
        EXPECT_TRUE(host.calls[0].arguments.empty());
    }
    // The recorder notes a failing method and then throws. The exception must not reach the game,
    // and StartAD still logs its line.
    host.failing = {"ShowStartAD", "SetPolicy"};
    trace.Clear();
    EXPECT_NO_THROW(ad->StartAD());
    EXPECT_EQ(trace.Strings("log"), std::vector<std::string>{"startAD"});
    // Adding the component is enough to call SetPolicy, so the failure happens inside
    // AddComponent.
    EXPECT_NO_THROW(World::CreateObject("Policy")->AddComponent<PolicyManager>());
}

TEST_F(HostTest, InsBeforeAnyADLogsTheTypeAndYieldsNothing) {
    // Asking for the instance before one exists returns null and logs the type's name. Once an AD
    // is added the same call finds it silently.
    EXPECT_EQ(AD::ins(), nullptr);
    EXPECT_EQ(trace.Strings("log"), std::vector<std::string>{"对象为空  'AD' "});
    AD* ad = MakeAD();
    trace.Clear();
    EXPECT_EQ(AD::ins(), ad);
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(HostTest, ASecondADDestroysItsWholeObject) {
    AD* first = MakeAD();
    GameObject* second = World::CreateObject("AD");
    GameObject* child = World::CreateObject("BackButton", &second->transform());
    // The component finds another AD in place and destroys the object it sits on, children
    // included, before AddComponent returns. Its result is therefore not kept here.
    second->AddComponent<AD>();
    EXPECT_EQ(AD::ins(), first);
    EXPECT_FALSE(second->Alive());
    EXPECT_FALSE(child->Alive());
}

TEST_F(HostTest, PeriodicAdvertisementEveryTwentySecondsWhilePlaying) {
    RecordingHost host;
    AD* ad = MakeAD();
    ad->isPlaying = true;
    // The countdown is twenty seconds: nothing at 19.9, one call by 20.1.
    Advance(19.9);
    EXPECT_TRUE(host.calls.empty());
    Advance(0.2);
    EXPECT_EQ(host.Methods(), std::vector<std::string>{"Show30AD"});
    EXPECT_EQ(trace.Strings("log"), std::vector<std::string>{"30AD"});
    // The countdown starts again after firing. About 0.1 seconds of the new one have passed, so
    // roughly 19.9 are left.
    EXPECT_GT(ad->time, 19.5f);
    Advance(20);
    EXPECT_EQ(host.calls.size(), 2u);

    // Paused sessions keep their countdown where it stands.
    ad->isPlaying = false;
    float left = ad->time;
    Advance(30);
    EXPECT_EQ(ad->time, left);
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(HostTest, VideoCallbackRunsOnEveryAnswerAndStaysStored) {
    RecordingHost host;
    AD* ad = MakeAD();
    // The answer counts as delivered because an object took it, even though no callback is stored
    // yet.
    EXPECT_TRUE(HostBridge::SendAnswer("AD", "CallBack", ""));  // nothing stored: nothing happens
    int rewards = 0;
    ad->VideoAD([&] { ++rewards; });
    EXPECT_EQ(rewards, 0);
    // Asking for the video gives no reward by itself; the answer does. The callback is not cleared
    // after use, so two answers give two rewards.
    HostBridge::SendAnswer("AD", "CallBack", "");
    HostBridge::SendAnswer("AD", "CallBack", "");
    EXPECT_EQ(rewards, 2);
    // Answers reach only the fixed answer methods of active objects with that name.
    EXPECT_FALSE(HostBridge::SendAnswer("AD", "StartAD", ""));
    EXPECT_FALSE(HostBridge::SendAnswer("Nobody", "CallBack", ""));
    // An inactive object is not a receiver, so the stored callback does not run and the count
    // stays at two.
    ad->gameObject().SetActive(false);
    EXPECT_FALSE(HostBridge::SendAnswer("AD", "CallBack", ""));
    EXPECT_EQ(rewards, 2);
}

TEST_F(HostTest, ManagersAskTheHostWithTheirNameAnswerMethodAndValue) {
    RecordingHost host;
    World::CreateObject("MoreGames")->AddComponent<MoreGameManager>();
    World::CreateObject("Policy")->AddComponent<PolicyManager>();
    World::CreateObject("Zhuxiao")->AddComponent<ZhuxiaoManager>();
    World::CreateObject("Email")->AddComponent<EmailManager>();
    // The first argument is the object's name, not the component's, because the host sends its
    // answer to that name. The recorder appends, so the order is the order of creation.
    const std::vector<RecordingHost::Record> expected = {
        {"SetMoreGame", {"MoreGames", "setMoreGame", "-1"}},
        {"SetPolicy", {"Policy", "setPolicy", "-1"}},
        {"SetZhuxiao", {"Zhuxiao", "setZhuxiao", "-1"}},
        {"SetEmail", {"Email", "setEmail", "-1"}},
    };
    EXPECT_EQ(host.calls, expected);
}

TEST_F(HostTest, MinusOneHidesALineAndAnyOtherAnswerKeepsAButton) {
    RecordingHost host;
    // The answers must be in place before the managers are added, since the recorder looks them up
    // at the moment of the call.
    host.answers = {{"SetEmail", "-1"}, {"SetPolicy", "1"}, {"SetZhuxiao", "-1"}};
    auto* email = World::CreateObject("Email")->AddComponent<EmailManager>();
    auto* policy = World::CreateObject("Policy")->AddComponent<PolicyManager>();
    auto* zhuxiao = World::CreateObject("Zhuxiao")->AddComponent<ZhuxiaoManager>();
    EXPECT_EQ(host.DeliverAnswers(), 3);
    EXPECT_FALSE(email->gameObject().ActiveSelf());
    EXPECT_TRUE(policy->gameObject().ActiveSelf());
    EXPECT_FALSE(zhuxiao->gameObject().ActiveSelf());
    // Each hidden line logs once, in the order the answers were queued. The policy's "1" changes
    // nothing and logs nothing.
    EXPECT_EQ(trace.Strings("log"), (std::vector<std::string>{"隐藏Email", "隐藏Zhuxiao"}));
}

TEST_F(HostTest, SupportAddressIsShownButNeverTraced) {
    LoadContent();  // the line's label is a content text
    RecordingHost host;
    host.answers = {{"SetEmail", "help.desk"}};
    GameObject* line = World::CreateObject("Email");
    auto* text = World::CreateObject("EmailNum", &line->transform())->AddComponent<UIText>();
    auto* email = line->AddComponent<EmailManager>();
    EXPECT_FALSE(email->EmailNum);
    // The text has to be found before the answer is delivered, or there would be nothing to write
    // the address into.
    email->Reset();  // finds the text among the children
    EXPECT_EQ(email->EmailNum.Get(), text);
    host.DeliverAnswers();
    EXPECT_EQ(text->text, "客服邮箱：help.desk@peishenxi.example");
    EXPECT_FALSE(trace.AnyLineContains("help.desk"));
    EXPECT_EQ(trace.Strings("log"), std::vector<std::string>{"邮箱检测器已就绪"});

    // A value that is no mailbox name (markup, a second "@") is refused and hides the line.
    for (const char* bad : {"<color=#ff0000>x", "a@b", "", "has space"}) {
        // A refused value hides the line, so it is shown again each round; otherwise later values
        // would pass without being tested. The text keeps the last good address throughout.
        line->SetActive(true);
        email->setEmail(bad);
        EXPECT_FALSE(line->ActiveSelf()) << bad;
        EXPECT_EQ(text->text, "客服邮箱：help.desk@peishenxi.example");
    }
}

TEST_F(HostTest, ManagersAskAgainOnEveryEnablingButBindTheirButtonOnce) {
    RecordingHost host;
    GameObject* o = World::CreateObject("Policy");
    o->AddComponent<BoxCollider2D>()->size = {2, 1};
    auto* button = o->AddComponent<UIButton>();
    o->AddComponent<PolicyManager>();
    o->SetActive(false);
    o->SetActive(true);
    // One question comes from adding the manager and one from enabling it again; disabling asks
    // nothing.
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"SetPolicy", "SetPolicy"}));
    host.calls.clear();
    button->Click();
    // If the second enabling had bound the button again, one click would send "Policy" twice.
    EXPECT_EQ(host.Methods(), std::vector<std::string>{"Policy"});
}

TEST_F(HostTest, EmailManagerDisablesTheButtonOnItsObject) {
    GameObject* o = World::CreateObject("Email");
    // The button is added first, so that it is there for the manager to find.
    auto* button = o->AddComponent<UIButton>();
    o->AddComponent<EmailManager>();
    EXPECT_FALSE(button->Enabled());
}

TEST_F(HostTest, ReadinessLinesOfTheEditorReset) {
    World::CreateObject("M")->AddComponent<MoreGameManager>()->Reset();
    World::CreateObject("P")->AddComponent<PolicyManager>()->Reset();
    World::CreateObject("Z")->AddComponent<ZhuxiaoManager>()->Reset();
    // With no host, adding the managers logs nothing, so the log holds just the three lines from
    // Reset.
    EXPECT_EQ(trace.Strings("log"),
              (std::vector<std::string>{"更多精彩检测器已就绪", "隐私政策检测器已就绪", "注销账号检测器已就绪"}));
}

TEST_F(HostTest, ButtonClicksNeedPressAndReleaseInside) {
    UIButton* button = MakeButton("Button");
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    struct Case {
        Vec2 press, release;
        int clicks;
    };
    const Case cases[] = {
        {{0, 0}, {0.9f, 0.4f}, 1},  // inside, edges included
        {{3, 0}, {0, 0}, 0},        // pressed outside
        {{0, 0}, {3, 0}, 0},        // released outside
    };
    for (const Case& c : cases) {
        clicks = 0;
        script.Press(Time::GameTime(), c.press);
        script.Release(Time::GameTime() + 0.1, c.release);
        // The release comes 0.1 seconds after the press, so 0.3 seconds cover both before the next
        // case starts.
        Advance(0.3);
        EXPECT_EQ(clicks, c.clicks);
        // The pressed state must end even when the release lands outside, or it would carry over
        // into the next case.
        EXPECT_FALSE(button->Pressed());
    }
    button->SetEnabled(false);
    clicks = 0;
    ClickAt({0, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(HostTest, ButtonsSendTheirBoundMessage) {
    AD* ad = MakeAD();
    UIButton* button = MakeButton("Button");
    // No handler is added to onClick here. The button reaches the AD by object and method name
    // alone.
    button->target = Ref<GameObject>(&ad->gameObject());
    button->method = "ButtonClickAD";
    ClickAt({0, 0});
    EXPECT_EQ(trace.Strings("log"), std::vector<std::string>{"ButtonClickAD"});
}

TEST_F(HostTest, StartButtonAsksForTheAdvertisementAndLoadsIndexOne) {
    LoadContent();
    RecordingHost host;
    MakeAD();
    UIButton* button = MakeButton("Start");
    button->gameObject().AddComponent<StrtGameBtn>();
    ClickAt({0, 0});
    EXPECT_EQ(host.Methods(), std::vector<std::string>{"ShowStartAD"});
    EXPECT_EQ(SceneManager::CurrentName(), SceneManager::NameAt(1));
}

TEST_F(HostTest, BackButtonShowsWhilePlayingAndReturnsToTheStartScreen) {
    LoadContent();
    LoadScene("Title");
    AD* ad = MakeAD();
    GameObject* back = World::CreateObject("Back");
    // The button shows and hides this child, not its own object, which stays active and so can
    // notice when play starts again.
    GameObject* visible = World::CreateObject("Visible", &back->transform());
    auto* button = back->AddComponent<backbtn>();
    Frames(3);  // fixed steps come at 50 a second
    EXPECT_TRUE(back->Persistent());
    EXPECT_FALSE(visible->ActiveSelf());
    ad->isPlaying = true;
    Frames(3);
    EXPECT_TRUE(visible->ActiveSelf());
    // The message ends play and loads the first scene. The object persists through that load and
    // then hides its child again.
    EXPECT_TRUE(button->OnMessage("back"));
    Frames(3);
    EXPECT_FALSE(ad->isPlaying);
    EXPECT_EQ(SceneManager::CurrentIndex(), 0);
    EXPECT_FALSE(visible->ActiveSelf());
}

TEST_F(HostTest, BridgeObjectsSurviveSceneLoads) {
    LoadContent();
    AD* ad = MakeAD();
    auto* keeper = World::CreateObject("Keeper")->AddComponent<NewBehaviourScript>();
    Frame();
    LoadScene("Title");
    // Both objects were made by hand before the load and are checked through the same pointers, so
    // they must have survived it and not been made anew.
    EXPECT_TRUE(ad->Alive());
    EXPECT_TRUE(keeper->Alive());
}
