// On the desktop the start screen shows no link that leads nowhere: the host
// answers the publisher's queries with "hide it" before the first frame is drawn.
#include "engine/scene/GameObject.h"
#include "game/host/HostBridge.h"
#include "game/shell/DesktopHost.h"
#include "support/TestGame.h"

namespace {
class DesktopHostTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        LoadContent();
        HostBridge::SetCurrentActivity(&host);
    }
    void TearDown() override {
        HostBridge::SetCurrentActivity(nullptr);
        TestGame::TearDown();
    }
    DesktopHost host;
};

TEST_F(DesktopHostTest, ThePublishersLinksAndAddressAreHidden) {
    LoadScene("Start");
    const char* links[] = {"MoreGame", "Policy", "Zhuxiao", "Email"};
    for (const char* name : links) ASSERT_TRUE(World::FindObject(name)->ActiveSelf()) << name;
    host.DeliverAnswers();
    for (const char* name : links) EXPECT_FALSE(World::FindObject(name)->ActiveSelf()) << name;
    EXPECT_TRUE(World::FindObject("StartButton")->ActiveSelf());
    // Shown again (the screen reloaded), they ask again and hide again.
    LoadScene("Start");
    host.DeliverAnswers();
    for (const char* name : links) EXPECT_FALSE(World::FindObject(name)->ActiveSelf()) << name;
}
}  // namespace
