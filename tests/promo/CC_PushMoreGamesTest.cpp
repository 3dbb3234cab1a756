// The more-games list and the promoted game against the reference server: what the list
// keeps, icons downloaded once and only when they are small PNGs, store links, and the
// promoted game's followed flag across a restart.
#include "promo/CC_PushMoreGames.h"

#include "../fixtures/CraftedPng.h"
#include "NetTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MemoryPictures.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "services/ConfigLoaded.h"
#include "services/NetMonobehavior.h"

#include <algorithm>

using namespace ServicesTest;
using Beatclash::Platform::Image;

namespace {

// Fills all four bytes of each pixel with 200, a value a later test looks for after decoding. The
// ASSERT leaves only this helper when it fails, so the calling test runs on.
void WritePng(const fs::path& file, int width, int height) {
    Beatclash::Platform::PixelImage picture{width, height, std::vector<std::uint8_t>(width * height * 4, 200)};
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(Beatclash::Platform::SavePng(picture, file));
}

// Three of the five entries are kept. The first carries this game's own id and the third has no
// icon. The second id merely begins with ours, so comparing prefixes would wrongly drop it. The
// kept ones get index 0 for a.png, 1 for big.png and 2 for text.png.
const char* LIST = R"(<?xml version="1.0" encoding="UTF-8"?>
<moregames>
  <app><link>https://store.example/details?id=org.beatclash.game</link><icon>{{base}}/icons/self.png</icon><name>Ourselves</name></app>
  <app><link>https://store.example/details?id=org.beatclash.game.extra</link><icon>{{base}}/icons/a.png</icon><name>Not us, only a longer id</name></app>
  <app><link>https://store.example/details?id=org.maker.broken</link><name>No icon</name></app>
  <app><link>https://store.example/details?id=org.maker.big</link><icon>{{base}}/icons/big.png</icon><name>Big icon</name></app>
  <app><link>http://store.example/details?id=org.maker.plain</link><icon>{{base}}/icons/text.png</icon><name>Plain link</name></app>
</moregames>)";

// Prepares the server's files but does not start it. A test first overwrites any file it wants
// different, then calls StartServer(), then Run().
class CC_PushMoreGamesTest : public NetFixture {
 protected:
    void SetUp() override {
        NetFixture::SetUp();
        WriteFile(dir / "server/more_game/files/android.xml", LIST);
        WritePng(dir / "server/icons/a.png", 64, 64);
        WritePng(dir / "server/icons/self.png", 64, 64);
        // Only the width is past the limit of 512, so a check of the height alone would let this
        // icon through.
        WritePng(dir / "server/icons/big.png", 600, 40);
        WriteFile(dir / "server/icons/text.png", "not a picture");
        WritePng(dir / "server/icons/push.png", 32, 32);
    }
    void TearDown() override {
        // The pictures are kept behind static functions and not in the fixture, so one test's
        // icons would still be there for the next.
        Beatclash::Platform::MemoryPictures::Clear();
        NetFixture::TearDown();
    }
    nlohmann::json Settings() const {
        nlohmann::json settings = SettingsFor();
        settings["moreGamesUrl"] = server->BaseUrl();
        return settings;
    }
    // A run of the game: the component downloads the list 1 s after it starts.
    CC_PushMoreGames& Run() {
        StartGame(Settings());
        // Records each address instead of opening a browser. Returning true tells the game that
        // the page was opened.
        device->SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        CC_PushMoreGames::CreateIn(engine->Scenes().PersistentScene());
        // The frames carry the component past its one-second wait. Settle() then follows so that
        // the list is in place before the caller looks at it.
        for (int i = 0; i < 70; ++i) engine->RunFrame();
        Settle();
        return *CC_PushMoreGames::current.Get();
    }
    int IconRequests(const std::string& name) const {
        int n = 0;
        // Adds 1 for each logged request whose path matches exactly, since the comparison's true
        // counts as 1.
        for (auto& line : server->Log().Lines()) n += line["path"] == "/icons/" + name;
        return n;
    }
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(CC_PushMoreGamesTest, TheListSkipsThisGameAndBrokenEntriesAndKeepsItsListsTogether) {
    StartServer();
    CC_PushMoreGames& promo = Run();
    EXPECT_EQ(promo.IdGame, "org.beatclash.game");
    EXPECT_EQ(promo.lstNamegames, (std::vector<std::string>{"Not us, only a longer id", "Big icon", "Plain link"}));
    // The lists are parallel: one index means the same game in each, so a skipped entry must be
    // left out of them all.
    EXPECT_EQ(promo.linkIcon.size(), promo.linkApp.size());
    EXPECT_EQ(promo.iconList.size(), promo.linkApp.size());

    // A second read replaces the lists rather than appending to them.
    promo.ReadMoreGames(
        "<moregames><app><link>https://s/x?id=a.b</link><icon>https://s/i.png</icon><name>One</name></app></"
        "moregames>");
    EXPECT_EQ(promo.lstNamegames, std::vector<std::string>{"One"});
    // The text breaks off inside an entry. The lists may change only after the whole text has been
    // parsed, otherwise this would empty them.
    promo.ReadMoreGames("<moregames><app><link>");
    EXPECT_EQ(promo.lstNamegames, std::vector<std::string>{"One"}) << "malformed text leaves the lists";
    // A server may answer with a plain error page, and that must not wipe the games already read
    // either.
    promo.ReadMoreGames("Page not found");
    EXPECT_EQ(promo.lstNamegames, std::vector<std::string>{"One"});

    std::string many = "<moregames>";
    for (int i = 0; i < 60; ++i)
        many += "<app><link>https://s/x?id=g" + std::to_string(i) + "</link><icon>i</icon><name>n</name></app>";
    // Sixty entries are offered, and reading keeps no more than MAX_GAMES of them.
    promo.ReadMoreGames(many + "</moregames>");
    EXPECT_EQ(promo.linkApp.size(), CC_PushMoreGames::MAX_GAMES);
}

TEST_F(CC_PushMoreGamesTest, IconsAreDownloadedOnceAndOnlySmallPngsAreShown) {
    StartServer();
    CC_PushMoreGames& promo = Run();
    auto& hub = engine->Scenes().PersistentScene().CreateObject("icon");
    Image& img = hub.AddComponent<Image>();

    // Each game chosen three times: one download each, one sprite each.
    for (int round = 0; round < 30; ++round) {
        promo.GeneralIcon(img);
        Settle();
        // numb is used as an index into the lists, so it has to stay within them after each
        // choice, even when the chosen icon is refused.
        ASSERT_GE(promo.numb, 0);
        ASSERT_LT(promo.numb, static_cast<int>(promo.linkApp.size()));
    }
    EXPECT_EQ(IconRequests("a.png"), 1);
    // The game's own entry was dropped while the list was read, so its icon is never asked for.
    EXPECT_EQ(IconRequests("self.png"), 0);
    ASSERT_TRUE(promo.iconList[0]);
    EXPECT_EQ(promo.iconList[0]->Size().x, 64.0f);
    EXPECT_FALSE(promo.iconList[1]) << "wider than 512 pixels";
    EXPECT_FALSE(promo.iconList[2]) << "not a PNG";

    // The button opens the shown game's page only when it is https.
    promo.urlMoregames = promo.linkApp[0];
    promo.OnClickMoreGame();
    promo.urlMoregames = promo.linkApp[2];
    promo.OnClickMoreGame();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/details?id=org.beatclash.game.extra"});
}

TEST_F(CC_PushMoreGamesTest, IconsPastTheirBoundsAreRefusedBeforeTheyAreDecoded) {
    // 512x512 in a small file whose image data inflates to 100 MB, and a picture of noise that
    // takes 640 kB on disk.
    WriteFile(dir / "server/icons/inflating.png", CraftedPng::Bomb(512, 512, 100'000'000));
    const std::string noise = CraftedPng::Noise(400, 400, 3);
    // Noise hardly compresses, so 400 * 400 * 4 bytes stay near 640,000. The check makes sure the
    // file really is over the limit of 524,288.
    ASSERT_GT(noise.size(), 512u * 1024);
    WriteFile(dir / "server/icons/long.png", noise);
    // Replaces the list from SetUp(), which has to happen before the game downloads it.
    WriteFile(dir / "server/more_game/files/android.xml", R"(<moregames>
      <app><link>https://s.example/x?id=a.fine</link><icon>{{base}}/icons/a.png</icon><name>Fine</name></app>
      <app><link>https://s.example/x?id=a.inflating</link><icon>{{base}}/icons/inflating.png</icon><name>I</name></app>
      <app><link>https://s.example/x?id=a.long</link><icon>{{base}}/icons/long.png</icon><name>L</name></app>
    </moregames>)");
    StartServer();
    CC_PushMoreGames& promo = Run();
    ASSERT_EQ(promo.linkIcon.size(), 3u);
    auto& hub = engine->Scenes().PersistentScene().CreateObject("icon");
    Image& img = hub.AddComponent<Image>();
    auto logged = [this](const std::string& part) {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };

    // ShowIcon() takes the index directly, so both bad icons are tried without depending on which
    // game GeneralIcon() picks.
    for (std::size_t index : {1u, 2u}) {
        promo.ShowIcon(index, img);
        Settle();
    }
    EXPECT_FALSE(promo.iconList[1]) << "its data inflates past what its header describes";
    // 1049088 is what 512x512 needs: 512 rows of 512 * 4 bytes, each with one filter byte in
    // front, so 512 * 2049.
    EXPECT_TRUE(logged("Picture memory:more-games-1 is refused: its image data inflates past the 1049088 bytes"));
    EXPECT_FALSE(promo.iconList[2]) << "its file is larger than 512 KiB";
    // 524288 is 512 * 1024. This icon fails on the size of the response, before there is a picture
    // to decode.
    EXPECT_TRUE(logged("response larger than 524288 bytes"));
    EXPECT_EQ(Beatclash::Platform::MemoryPictures::Pixels("memory:more-games-2"), nullptr);
    EXPECT_TRUE(img.GetSprite().path.empty()) << "nothing is shown for either";

    // A fine icon beside them is decoded and shown.
    promo.ShowIcon(0, img);
    Settle();
    ASSERT_TRUE(promo.iconList[0]);
    EXPECT_EQ(img.GetSprite().path, "memory:more-games-0");
    const auto* pixels = Beatclash::Platform::MemoryPictures::Pixels("memory:more-games-0");
    ASSERT_NE(pixels, nullptr);
    // The 200 that WritePng() stored comes back, so the icon was really decoded and not just
    // registered under its name.
    EXPECT_EQ(pixels->At(10, 10).r, 200);
}

TEST_F(CC_PushMoreGamesTest, ThePromotedGameIsFollowedOnceAndStaysFollowedAfterARestart) {
    WriteFile(dir / "server/config/RELEASED.json",
              R"({"code":"200","msg":"ok","data":{"Push_Adr_isOpenShow":true,"Push_Adr_nameGame":"Drum Rally",)"
              R"("Push_Adr_linkGame":"https://store.example/details?id=org.maker.drums&hl=en",)"
              R"("Push_Adr_linkIcon":"{{base}}/icons/push.png"}})");
    StartServer();
    CC_PushMoreGames& first = Run();
    // With no promoted game the answer is true, the same as for one already followed. Only false
    // means there is a game to offer.
    EXPECT_TRUE(first.CheckDownloadedGame()) << "nothing is promoted before a download is accepted";
    NetMonobehavior::CreateIn(engine->Scenes().PersistentScene());
    // Settling twice leaves time for two downloads in a row: the config first, then the icon whose
    // address it contains.
    Settle();
    Settle();
    EXPECT_EQ(first.nameGame, "Drum Rally");
    // The package is the id value up to the "&", so the language parameter in the link is not part
    // of it.
    EXPECT_EQ(first.packagePush, "org.maker.drums");
    EXPECT_FALSE(first.CheckDownloadedGame());

    EXPECT_TRUE(Beatclash::Platform::MemoryPictures::IsMemoryPath(first.iconPushPath))
        << "the promoted icon is fetched when the game is named";
    auto& panel = engine->Scenes().PersistentScene().CreateObject("imgPush");
    Image& img = panel.AddComponent<Image>();
    first.CreateIconPush(img);
    Settle();
    EXPECT_TRUE(Beatclash::Platform::MemoryPictures::IsMemoryPath(img.GetSprite().path));

    // A store that cannot be opened does not count as followed.
    device->SetUrlLauncher([](const std::string&) { return false; });
    first.OnDownloadedGame();
    EXPECT_FALSE(first.CheckDownloadedGame());
    device->SetUrlLauncher([this](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    first.OnDownloadedGame();
    EXPECT_TRUE(first.CheckDownloadedGame());
    // One address only: the launcher that returned false recorded nothing, and the second attempt
    // opened the page once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/details?id=org.maker.drums&hl=en"});
    // The key contains the package, so following one game does not mark a different one promoted
    // later.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("pushDownloaded_org.maker.drums", 0), 1);

    // The next run: the store keeps the flag, the next accepted download names the same game.
    device.reset();
    pictures.reset();
    http.reset();
    engine.reset();
    // The cache outlives the engine within this process, so it is dropped by hand to make the
    // second run begin like a real restart.
    RemoteConfigManager::ResetCache();
    CC_PushMoreGames& second = Run();
    NetMonobehavior::CreateIn(engine->Scenes().PersistentScene());
    Settle();
    Settle();
    // Shows that a game is promoted again. Without this, the true below could simply mean that
    // nothing is promoted.
    EXPECT_EQ(second.packagePush, "org.maker.drums");
    EXPECT_TRUE(second.CheckDownloadedGame());
}

TEST(PackageFromLinkTest, ThePackageIsTheIdValueMadeOfSafeCharacters) {
    struct Case {
        const char* link;
        const char* want;
    };
    // The value ends at "&" or "#" and must belong to a parameter named id, so "/app/id12345"
    // gives nothing. A character that is not allowed empties the whole result and does not shorten
    // it: "a%20b" gives "" and not "a". This matters because the package becomes part of a
    // preference key.
    const Case cases[] = {
        {"https://store.example/details?id=org.maker.drums", "org.maker.drums"},
        {"https://store.example/details?id=org.maker.drums&hl=en", "org.maker.drums"},
        {"https://store.example/details?id=org.maker_2#top", "org.maker_2"},
        {"https://store.example/details?hl=en&id=org.maker.x", "org.maker.x"},
        {"https://store.example/details?id=../../etc", ""},
        {"https://store.example/details?id=a%20b", ""},
        {"https://store.example/details?id=", ""},
        {"https://store.example/app/id12345", ""},
        {"", ""},
    };
    for (auto [link, want] : cases) EXPECT_EQ(CC_PushMoreGames::PackageFromLink(link), want) << link;
}
