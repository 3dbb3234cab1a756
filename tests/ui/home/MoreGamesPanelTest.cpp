// The more-games list panel over the downloaded list: the notice without games, a row per game
// with its kept icon or our placeholder, rows following a later list, store pages opened only
// as https through the device, and the way back to the hub.
#include "PanelsTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "promo/CC_PushMoreGames.h"
#include "ui/home/PanelMoreGames.h"

using namespace PanelsTest;

namespace {

// The icons name plain http hosts, which are never downloaded: no request leaves the test.
const char* THREE_GAMES = R"(<moregames>
  <app><link>https://store.example/details?id=org.example.a</link><icon>http://icons.example/a.png</icon><name>Alpha</name></app>
  <app><link>https://store.example/details?id=org.example.b</link><icon>http://icons.example/b.png</icon><name>Beta</name></app>
  <app><link>http://store.example/details?id=org.example.c</link><icon>http://icons.example/c.png</icon><name>Gamma</name></app>
</moregames>)";

class MoreGamesPanel : public HomePanelsTest {
 protected:
    void StartWithList() {
        Start();
        device_ = std::make_unique<Device>(std::filesystem::temp_directory_path(), &GetEngine());
        device_->SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        CC_PushMoreGames::CreateIn(GetEngine().Scenes().PersistentScene());
        Frames(2);
        ASSERT_NE(CC_PushMoreGames::current.Get(), nullptr);
    }
    void TearDown() override {
        device_.reset();
        HomePanelsTest::TearDown();
    }
    CC_PushMoreGames& Games() { return *CC_PushMoreGames::current.Get(); }
    PanelMoreGames& Panel() { return *panels.panelMoreGames; }
    GameObject* Row(int i) { return Find("panelMoreGames/listGames/content/game" + std::to_string(i)); }
    bool Shown(GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

    std::vector<std::string> opened;

 private:
    std::unique_ptr<Device> device_;
};

}  // namespace

TEST_F(MoreGamesPanel, WithoutGamesTheNoticeShowsAndLaterListsBecomeRows) {
    StartWithList();
    Panel().Show();
    Frames(1);
    EXPECT_TRUE(Shown(Find("panelMoreGames/txtEmpty")));
    EXPECT_EQ(Find("panelMoreGames/txtEmpty")->GetComponent<Text>()->GetText(), "No games to show right now");
    EXPECT_FALSE(Shown(Row(0)));

    // The list arrives while the panel is closed: the next showing has its rows.
    Find("panelMoreGames/btnClose")->GetComponent<Button>()->Click();
    EXPECT_EQ(hubShown, 1);
    EXPECT_FALSE(Shown(Find("panelMoreGames")));
    Games().ReadMoreGames(THREE_GAMES);
    Games().iconList[0] = Sprite{.path = "ui/home/icon_gift.svg"};  // as if already downloaded
    Panel().Show();
    Frames(1);
    EXPECT_FALSE(Shown(Find("panelMoreGames/txtEmpty")));
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Shown(Row(i))) << i;
        EXPECT_EQ(Row(i)->Find("txtName")->GetComponent<Text>()->GetText(), names[i]);
    }
    EXPECT_EQ(Row(0)->Find("imgIcon")->GetComponent<Image>()->GetSprite().path, "ui/home/icon_gift.svg");
    EXPECT_EQ(Row(1)->Find("imgIcon")->GetComponent<Image>()->GetSprite().path, PanelMoreGames::PLACEHOLDER_ICON);

    // A shorter list hides the rows it no longer fills; an empty one shows the notice again.
    Panel().Hide();
    Games().ReadMoreGames(
        "<moregames><app><link>https://store.example/details?id=org.example.d</link><icon>http://i/d.png</icon>"
        "<name>Delta</name></app></moregames>");
    Panel().Show();
    Frames(1);
    ASSERT_TRUE(Shown(Row(0)));
    EXPECT_EQ(Row(0)->Find("txtName")->GetComponent<Text>()->GetText(), "Delta");
    EXPECT_EQ(Row(0)->Find("imgIcon")->GetComponent<Image>()->GetSprite().path, PanelMoreGames::PLACEHOLDER_ICON)
        << "the row's former game's icon stays with that game";
    EXPECT_FALSE(Shown(Row(1)));
    EXPECT_FALSE(Shown(Row(2)));
    EXPECT_EQ(Panel().ShownRows(), 1u);
    Panel().Hide();
    Games().linkApp.clear();
    Games().lstNamegames.clear();
    Panel().Show();
    Frames(1);
    EXPECT_TRUE(Shown(Find("panelMoreGames/txtEmpty")));
    EXPECT_FALSE(Shown(Row(0)));
}

TEST_F(MoreGamesPanel, OpenButtonsOpenTheirOwnHttpsPagesOnly) {
    StartWithList();
    Games().ReadMoreGames(THREE_GAMES);
    Panel().Show();
    Frames(1);
    Row(1)->Find("btnOpen")->GetComponent<Button>()->Click();
    Row(2)->Find("btnOpen")->GetComponent<Button>()->Click();  // a plain http link: refused
    Row(0)->Find("btnOpen")->GetComponent<Button>()->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/details?id=org.example.b",
                                                "https://store.example/details?id=org.example.a"}));
}
