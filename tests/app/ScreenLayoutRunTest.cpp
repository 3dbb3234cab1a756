// What a player sees fits the screen, read from the real game's dumps, headless. On every
// screen a run visits, no visible text lies outside the frame or outside the list that clips
// it, and a caption keeps off its button's edges; then the places where screens went wrong
// hold: the heart countdown under the heart count, the daily-gift cards below the ribbon, the
// options over the settings' ribbon, a label on every wheel segment, the lucky coin's icons
// off their numbers, no PAUSED over the 3-2-1, a panel behind the next-song countdown, the
// battle's display hidden behind the lose and next-song screens, and songs that differ in
// their city with one seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string HUB = "SceneHome/canvas/panelHomeUI/";
const std::string LIST = "SceneHome/canvas/popupListSongFreeMode/";
const std::string UI = "SceneGameplay/uiGameplayManager/";

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool Inside(const Box& outer, int margin = 0) const {
        return x >= outer.x + margin && Right() <= outer.Right() - margin && y >= outer.y && Bottom() <= outer.Bottom();
    }
    bool Overlaps(const Box& o) const { return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom(); }
};
const Box FRAME{0, 0, 720, 1280};

std::string Describe(const Box& b) {
    return "[" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + ", " +
           std::to_string(b.h) + "]";
}

// The screens of one run, by the name each was dumped under.
struct Visit {
    int exitCode = -1;
    std::string errors;
    std::map<std::string, Json> screens;
};

// A screenshot draws the frame (and so each text's box); the dump, run in the frame after it is
// saved, reads it before anything changes.
std::string Shot(const std::string& name) {
    return R"({"screenshot": "@)" + name + R"(.png"}, {"dump": "@)" + name + R"(.json"})";
}

// `prepare` may put files in the run's folder (its data folder is `data`) before the game starts.
Visit Play(const std::string& name, const std::string& args, std::string steps, const std::vector<std::string>& shots,
           const std::function<void(const fs::path&)>& prepare = {}) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "screen-layout" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (prepare) prepare(dir);
    for (std::size_t at = steps.find('@'); at != std::string::npos; at = steps.find('@', at))
        steps.replace(at, 1, dir.string() + "/");
    std::ofstream(dir / "script.json") << R"({"steps": [)" << steps << "]}";
    // No app-open card at launch: it would take the first presses.
    std::ofstream(dir / "settings.json")
        << R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})";
    const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                "/src/app/beatclash --headless --seed 7 --now 2024-05-01T12:00:00 --data-dir " +
                                (dir / "data").string() + " --settings " + (dir / "settings.json").string() + " " +
                                args + " --script " + (dir / "script.json").string() + " 2> " +
                                (dir / "errors.txt").string() + " > /dev/null";
    Visit visit;
    const int status = std::system(command.c_str());
    visit.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(dir / "errors.txt");
    const std::string all((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    if (const auto at = all.find("automation:"); at != std::string::npos) visit.errors = all.substr(at);
    for (const std::string& shot : shots) {
        std::ifstream in(dir / (shot + ".json"));
        if (in) visit.screens[shot] = Json::parse(in);
    }
    return visit;
}

Box BoxIn(const Json& entry, const char* key) {
    const auto& r = entry.at(key);
    return {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
}

// The first object of a screen whose path ends with `suffix`, active ones first.
const Json* Find(const Json& screen, const std::string& suffix) {
    const Json* inactive = nullptr;
    for (const Json& entry : screen) {
        const std::string& path = entry["path"].get_ref<const std::string&>();
        if (!path.ends_with(suffix)) continue;
        if (entry["active"].get<bool>()) return &entry;
        if (!inactive) inactive = &entry;
    }
    return inactive;
}
bool Shown(const Json& screen, const std::string& suffix) {
    const Json* entry = Find(screen, suffix);
    return entry && (*entry)["active"].get<bool>();
}

std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Scroll views whose rows must not show past their edges.
const std::regex CLIPPING_LIST{R"(/(listSong\d+|listGames|scrollView)$)"};

// Every fault of the rules that hold on any screen, one line each.
std::vector<std::string> TextFaults(const std::string& screenName, const Json& screen) {
    std::map<std::string, const Json*> byPath;
    for (const Json& entry : screen) byPath[entry["path"].get<std::string>()] = &entry;
    std::vector<std::string> faults;
    for (const Json& entry : screen) {
        if (!entry["active"].get<bool>() || !entry.contains("textRect") || entry.value("text", "").empty()) continue;
        const std::string path = entry["path"];
        const Box text = BoxIn(entry, "textRect");
        const std::string where =
            screenName + ": " + path + " \"" + entry["text"].get<std::string>() + "\" " + Describe(text);
        // Wholly masked away or off the frame (a carousel's other pages), a text shows nothing.
        if (entry.contains("clip") && !text.Overlaps(BoxIn(entry, "clip"))) continue;
        if (!text.Overlaps(FRAME)) continue;
        // What shows of it: the part its masks let through.
        Box shown = text;
        if (entry.contains("clip")) {
            const Box clip = BoxIn(entry, "clip");
            const int x0 = std::max(text.x, clip.x), y0 = std::max(text.y, clip.y);
            shown = {x0, y0, std::min(text.Right(), clip.Right()) - x0, std::min(text.Bottom(), clip.Bottom()) - y0};
        }
        if (!shown.Inside(FRAME)) faults.push_back(where + " lies outside the frame");

        // A row of a scroll view reaching past the view is clipped to it.
        for (std::string at = Parent(path); at.find('/') != std::string::npos; at = Parent(at)) {
            if (!std::regex_search(at, CLIPPING_LIST) || !byPath.count(at) || !byPath[at]->contains("rect")) continue;
            const Box list = BoxIn(*byPath[at], "rect");
            if (text.Inside(list)) break;
            if (!entry.contains("clip") || !BoxIn(entry, "clip").Inside(list))
                faults.push_back(where + " reaches out of " + Name(at) + " " + Describe(list) + " unclipped");
            break;
        }

        // A text laid out inside its parent is drawn inside it; a button's caption keeps
        // off the button's edges.
        const auto parent = byPath.find(Parent(path));
        if (parent == byPath.end() || !parent->second->contains("rect") || !entry.contains("rect")) continue;
        const Box outer = BoxIn(*parent->second, "rect");
        if (!BoxIn(entry, "rect").Inside(outer)) continue;
        const int margin = Name(Parent(path)).starts_with("btn") ? 6 : 0;
        if (!text.Inside(outer, margin))
            faults.push_back(where + " runs over the edge of " + Name(Parent(path)) + " " + Describe(outer));
    }
    return faults;
}

// Two texts of one group (sharing a parent or grandparent) drawn over each other by more
// than the spacing of their lines; texts of different panels may lie over each other, one
// covered by the other's panel.
std::vector<std::string> OverlapFaults(const std::string& screenName, const Json& screen) {
    struct Shown {
        std::string path;
        Box box;
    };
    std::vector<Shown> texts;
    for (const Json& entry : screen) {
        if (!entry["active"].get<bool>() || !entry.contains("textRect") || entry.value("text", "").empty()) continue;
        const Box box = BoxIn(entry, "textRect");
        if (!box.Overlaps(FRAME) || (entry.contains("clip") && !box.Overlaps(BoxIn(entry, "clip")))) continue;
        texts.push_back({entry["path"], box});
    }
    const auto near = [](const std::string& a, const std::string& b) {
        const std::string group = Parent(Parent(a));
        return b.starts_with(group + "/") || Parent(Parent(b)) == Parent(a) || Parent(b) == Parent(a);
    };
    std::vector<std::string> faults;
    constexpr int SPACING = 6;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Box& a = texts[i].box;
            const Box& b = texts[j].box;
            const int w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
            const int h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
            if (w <= SPACING || h <= SPACING || !near(texts[i].path, texts[j].path) ||
                !near(texts[j].path, texts[i].path))
                continue;
            faults.push_back(screenName + ": " + texts[i].path + " " + Describe(a) + " lies over " + texts[j].path +
                             " " + Describe(b));
        }
    }
    return faults;
}

void ExpectNoTextFaults(const Visit& visit) {
    for (const auto& [name, screen] : visit.screens) {
        for (const std::string& fault : TextFaults(name, screen)) ADD_FAILURE() << fault;
        for (const std::string& fault : OverlapFaults(name, screen)) ADD_FAILURE() << fault;
    }
}

std::string Click(const std::string& path, double wait = 1.0) {
    return R"({"click": ")" + path + R"("}, {"wait": )" + std::to_string(wait) + "}, ";
}
const std::string ESCAPE = R"({"key": "Escape"}, {"wait": 0.6}, )";

}  // namespace

TEST(ScreenLayoutRun, TheHomeScreensFitAndKeepTheirPiecesApart) {
    const std::string steps =
        R"({"waitVisible": ")" + HUB + R"(btnLuckyWheel", "timeout": 15}, {"wait": 0.5},
        {"store": {"key": "StoreHeart_KRT", "int": 3}}, {"wait": 0.3}, )" +
        Shot("hub") + ", " + Click(HUB + "btnPlayFree") + Shot("free") + ", " +
        Click(LIST + "imgTabBar/parentList/tab3") + Shot("freeLastTab") + ", " +
        Click(LIST + "imgTabBar/parentList/tab1") + R"({"wheel": ")" + LIST +
        R"(parentListPopup", "dy": -3}, {"wait": 0.3}, )" + Shot("freeScrolled") + ", " +
        Click(LIST + "imgHeader/btnBackHome") + Click(HUB + "btnStoryMode") + Shot("story") + ", " + ESCAPE +
        Click(HUB + "btnLuckyWheel") + Shot("wheel") + ", " + ESCAPE + Click(HUB + "btnDailyGift", 2.0) + Shot("gift") +
        ", " + ESCAPE + Click(HUB + "btnDailyQuest") + Shot("quest") + ", " + ESCAPE + Click(HUB + "btnShopSkin") +
        Shot("shop") + ", " + ESCAPE + Click(HUB + "btnSetting") + Shot("settings") + ", " +
        Click("SceneHome/**/panelSetting/**/btnOptions") + Shot("options") + ", " + ESCAPE + ESCAPE +
        Click(HUB + "btnMoreGamesList") + Shot("moreGames");
    const Visit visit = Play("home", "", steps,
                             {"hub", "free", "freeLastTab", "freeScrolled", "story", "wheel", "gift", "quest", "shop",
                              "settings", "options", "moreGames"});
    ASSERT_EQ(visit.exitCode, 0) << visit.errors;
    ASSERT_EQ(visit.screens.size(), 12u);
    ExpectNoTextFaults(visit);

    // The scrolled list's rows past its top are cut there.
    bool clipped = false;
    for (const Json& entry : visit.screens.at("freeScrolled")) clipped = clipped || entry.contains("clip");
    EXPECT_TRUE(clipped) << "the song rows carry their list's clip";

    // The hub's round buttons say what they do.
    const Json& hub = visit.screens.at("hub");
    for (const char* button : {"btnQuit", "btnMoregames", "btnMoreGamesList", "btnSetting", "btnRate"}) {
        const Json* caption = Find(hub, std::string(button) + "/txtCaption");
        ASSERT_NE(caption, nullptr) << button;
        EXPECT_FALSE((*caption).value("text", "").empty()) << button << " has a caption";
    }

    // Every tab of the free-mode bar is whole on screen, its name inside it.
    for (const char* screen : {"free", "freeLastTab"}) {
        for (int tab = 0; tab < 4; ++tab) {
            const std::string path = "parentList/tab" + std::to_string(tab);
            const Json* tabEntry = Find(visit.screens.at(screen), path);
            const Json* name = Find(visit.screens.at(screen), path + "/txtNameTab");
            ASSERT_TRUE(tabEntry && name && name->contains("textRect")) << screen << " " << path;
            EXPECT_TRUE(BoxIn(*tabEntry, "rect").Inside(FRAME)) << screen << " " << path;
            if (tab > 0) {  // the hot tab's name pulses larger than its tab by design
                EXPECT_TRUE(BoxIn(*name, "textRect").Inside(BoxIn(*tabEntry, "rect")))
                    << screen << " " << path << " " << Describe(BoxIn(*name, "textRect"));
            }
        }
    }

    // The heart countdown is under the heart count, inside the bar, clear of the list's title.
    const Json& free = visit.screens.at("free");
    const Json* count = Find(free, "panelCoinHeart/heart/txtHeart");
    const Json* timer = Find(free, "panelCoinHeart/heart/txtCountTime");
    const Json* bar = Find(free, "panelCoinHeart/imgBar");
    const Json* title = Find(free, "popupListSongFreeMode/imgHeader/txtTitle");
    ASSERT_TRUE(count && timer && bar && title);
    ASSERT_TRUE((*timer)["active"].get<bool>()) << "hearts below the most: the countdown shows";
    const Box timerBox = BoxIn(*timer, "textRect"), countBox = BoxIn(*count, "textRect");
    EXPECT_GE(timerBox.y, countBox.y + countBox.h / 2) << Describe(timerBox) << " under " << Describe(countBox);
    EXPECT_LT(timerBox.x, countBox.Right()) << "under the count, not beside it";
    EXPECT_TRUE(timerBox.Inside(BoxIn(*bar, "rect"))) << Describe(timerBox);
    EXPECT_FALSE(timerBox.Overlaps(BoxIn(*title, "textRect")));

    // The daily-gift cards start below the title ribbon and the back button.
    const Json& gift = visit.screens.at("gift");
    const int below = std::max(BoxIn(*Find(gift, "panelDailygift/imgTitle"), "rect").Bottom(),
                               BoxIn(*Find(gift, "panelDailygift/btnExit"), "rect").Bottom());
    for (int day = 1; day <= 7; ++day) {
        const Json* card = Find(gift, "listElementDailyGifts/day" + std::to_string(day));
        ASSERT_NE(card, nullptr);
        EXPECT_GE(BoxIn(*card, "rect").y, below) << "day " << day;
    }

    // The options screen puts its own ribbon over the settings panel's.
    const Json& options = visit.screens.at("options");
    const Json* ownRibbon = Find(options, "panelOptions/imgTitle");
    ASSERT_NE(ownRibbon, nullptr);
    EXPECT_TRUE(BoxIn(*Find(options, "panelSetting/imgTitle"), "rect").Inside(BoxIn(*ownRibbon, "rect")));

    // Every wheel segment says what it gives, on the wheel.
    const Json& wheel = visit.screens.at("wheel");
    const Box wheelBox = BoxIn(*Find(wheel, "panelLuckyWheel/objWheel"), "rect");
    for (int segment = 0; segment < 8; ++segment) {
        const Json* label = Find(wheel, "objWheel/segment" + std::to_string(segment) + "/txtGift");
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->value("text", "").empty()) << "segment " << segment;
        ASSERT_TRUE(label->contains("textRect")) << "segment " << segment;
        EXPECT_TRUE(BoxIn(*label, "textRect").Inside(wheelBox)) << "segment " << segment;
    }
}

TEST(ScreenLayoutRun, TheBattleScreensFitAndCoverTheBattle) {
    const Visit win =
        Play("win", "--play lanterns --autoplay",
             R"({"wait": 20}, )" + Shot("battle") + ", " + Click(UI + "btnPause", 0.5) + Shot("pause") + ", " +
                 Click(UI + "panelPause/**/btnContinue", 0.5) + Shot("countdown") + R"(, {"waitVisible": ")" + UI +
                 R"(panelWin/panelLuckyCoin", "timeout": 150},
                              {"wait": 1}, )" +
                 Shot("luckyCoin") + ", " + Click(UI + "panelWin/panelLuckyCoin/imgFrame/btnBack", 6.0) + Shot("win"),
             {"battle", "pause", "countdown", "luckyCoin", "win"});
    const Visit lose =
        Play("lose", "--play lanterns",
             R"({"waitVisible": ")" + UI + R"(panelLose/btnReplay", "timeout": 60}, {"wait": 0.3}, )" + Shot("lose"),
             {"lose"});
    const Visit story =
        Play("story", "--play sunrise --mode story --week 0 --autoplay",
             R"({"waitVisible": ")" + UI + R"(panelNextSong/txtCount", "timeout": 150}, {"wait": 0.5}, )" +
                 Shot("nextSong") + R"(, {"waitVisible": ")" + UI + R"(panelWin/panelLuckyCoin", "timeout": 400}, )" +
                 Click(UI + "panelWin/panelLuckyCoin/imgFrame/btnBack", 6.0) + Shot("storyWin"),
             {"nextSong", "storyWin"});
    for (const Visit* visit : {&win, &lose, &story}) {
        ASSERT_EQ(visit->exitCode, 0) << visit->errors;
        ExpectNoTextFaults(*visit);
    }
    ASSERT_EQ(win.screens.size(), 5u);
    ASSERT_EQ(story.screens.size(), 2u);

    // The 3-2-1 after a pause shows the count, not the PAUSED it replaces.
    const Json& countdown = win.screens.at("countdown");
    EXPECT_TRUE(Shown(countdown, "panelPause/txtCount"));
    EXPECT_FALSE(Shown(countdown, "battleCanvas/txtPaused"));
    EXPECT_TRUE(Shown(win.screens.at("battle"), "battleCanvas/btnClick/btnClick0/txtKeys"))
        << "the key hints show in play";

    // The lucky coin's icons sit beside their numbers, and every zone's label inside the bar.
    const Json& lucky = win.screens.at("luckyCoin");
    for (const auto& [icon, number] : {std::pair{"btnAds/imgCoinBtnAds", "btnAds/txtCoinBtnAds"},
                                       std::pair{"btnBack/imgCoinGift", "btnBack/txtCoinGift"}}) {
        const Json* i = Find(lucky, icon);
        const Json* n = Find(lucky, number);
        ASSERT_TRUE(i && n && n->contains("textRect")) << number;
        EXPECT_FALSE(BoxIn(*i, "rect").Overlaps(BoxIn(*n, "textRect")))
            << icon << " " << Describe(BoxIn(*i, "rect")) << " over " << Describe(BoxIn(*n, "textRect"));
    }
    const Box luckyBar = BoxIn(*Find(lucky, "objLuckyWin/imgBar"), "rect");
    for (int zone = 0; zone < 7; ++zone) {
        const Json* label = Find(lucky, "objLuckyWin/txtZone" + std::to_string(zone));
        ASSERT_TRUE(label && label->contains("textRect")) << zone;
        // Inside the bar's dark border, scaled with the bar.
        EXPECT_TRUE(BoxIn(*label, "textRect").Inside(luckyBar, 8))
            << "zone " << zone << " " << Describe(BoxIn(*label, "textRect"));
    }

    // The lose and next-song screens hide the battle's display; the countdown has its panel.
    for (const auto& [name, screen] :
         {std::pair{"lose", &lose.screens.at("lose")}, std::pair{"next song", &story.screens.at("nextSong")}}) {
        for (const char* piece : {"battleCanvas/playerOneScoringText", "battleCanvas/playerOneMissText",
                                  "battleCanvas/btnClick/btnClick0/txtKeys", "battleCanvas/healthBar"}) {
            EXPECT_FALSE(Shown(*screen, piece)) << piece << " shows through the " << name << " screen";
        }
    }
    // The lose screen's quests stand under its buttons, each line whole on the screen (the
    // rules above keep their words off each other and off the buttons' captions).
    const Json& loseScreen = lose.screens.at("lose");
    const Json* replay = Find(loseScreen, "panelLose/btnReplay");
    const Json* songList = Find(loseScreen, "panelLose/btnSongList");
    ASSERT_TRUE(replay && songList);
    EXPECT_FALSE(BoxIn(*replay, "rect").Overlaps(BoxIn(*songList, "rect")));
    for (const char* line : {"objQuests/txtTitle", "objQuests/quest2/txtQuest", "objQuests/quest5/txtQuest"}) {
        const Json* quest = Find(loseScreen, std::string("panelLose/") + line);
        ASSERT_TRUE(quest && (*quest)["active"].get<bool>() && quest->contains("textRect")) << line;
        const Box box = BoxIn(*quest, "textRect");
        EXPECT_GE(box.y, BoxIn(*replay, "rect").Bottom()) << line << " " << Describe(box) << " over the buttons";
        EXPECT_TRUE(box.Inside(FRAME)) << line << " " << Describe(box);
    }

    const Json& next = story.screens.at("nextSong");
    const Json* plate = Find(next, "panelNextSong/imgFrame");
    const Json* words = Find(next, "panelNextSong/txtCount");
    ASSERT_TRUE(plate && words && words->contains("textRect"));
    EXPECT_TRUE((*plate)["active"].get<bool>());
    EXPECT_TRUE(BoxIn(*words, "textRect").Inside(BoxIn(*plate, "rect")));

    // The story results' accuracy stands above the week's rows, not under them.
    const Json& storyWin = story.screens.at("storyWin");
    const Json* accuracy = Find(storyWin, "winStoryMode/imgFrame/objResultStats/txtAccuracy");
    const Json* rows = Find(storyWin, "winStoryMode/imgFrame/scrollView");
    ASSERT_TRUE(accuracy && rows && accuracy->contains("textRect"));
    EXPECT_LE(BoxIn(*accuracy, "textRect").Bottom(), BoxIn(*rows, "rect").y)
        << Describe(BoxIn(*accuracy, "textRect")) << " over the rows " << Describe(BoxIn(*rows, "rect"));

    // Two songs with one seed: two cities (one of the three random backgrounds each).
    const auto city = [](const Json& screen) {
        for (int i = 1; i <= 3; ++i) {
            if (Shown(screen, "arrBg/BG_" + std::to_string(i))) return i;
        }
        return 0;
    };
    const int lanterns = city(win.screens.at("battle")), sunrise = city(story.screens.at("nextSong"));
    EXPECT_GT(lanterns, 0);
    EXPECT_GT(sunrise, 0);
    EXPECT_NE(lanterns, sunrise);
}

// A player's own song adds a fifth tab: the five fit the screen whole, each name inside its tab.
TEST(ScreenLayoutRun, APlayersOwnSongsTabFitsBesideTheOthers) {
    const auto addSong = [](const fs::path& dir) {
        const fs::path song = dir / "data" / "songs" / "Night Drive";
        fs::create_directories(song);
        const fs::path built = fs::path(BEATCLASH_BINARY_DIR) / "assets" / "Song" / "tutorial";
        fs::copy_file(built / "Inst.ogg", song / "Inst.ogg");
        fs::copy_file(built / "Voices.ogg", song / "Voices.ogg");
        fs::copy_file(fs::path(BEATCLASH_SOURCE_DIR) / "assets" / "Song" / "tutorial" / "tutorial.json",
                      song / "normal.json");
        std::ofstream(song / "song.json") << R"({"name": "Night Drive", "opponent": "Boss02"})";
    };
    const Visit visit =
        Play("my-songs", "",
             R"({"waitVisible": ")" + HUB + R"(btnLuckyWheel", "timeout": 15}, {"wait": 0.5}, )" +
                 Click(HUB + "btnPlayFree") + Click(LIST + "imgTabBar/parentList/tab4") + Shot("mySongs"),
             {"mySongs"}, addSong);
    ASSERT_EQ(visit.exitCode, 0) << visit.errors;
    ASSERT_EQ(visit.screens.size(), 1u);
    ExpectNoTextFaults(visit);
    const Json& screen = visit.screens.at("mySongs");
    for (int tab = 0; tab < 5; ++tab) {
        const std::string path = "parentList/tab" + std::to_string(tab);
        const Json* tabEntry = Find(screen, path);
        const Json* name = Find(screen, path + "/txtNameTab");
        ASSERT_TRUE(tabEntry && name && name->contains("textRect")) << path;
        EXPECT_TRUE(BoxIn(*tabEntry, "rect").Inside(FRAME)) << path << " " << Describe(BoxIn(*tabEntry, "rect"));
        if (tab > 0) {
            EXPECT_TRUE(BoxIn(*name, "textRect").Inside(BoxIn(*tabEntry, "rect"), 4)) << path;
        }
    }
    EXPECT_EQ(Find(screen, "parentList/tab4/txtNameTab")->value("text", ""), "MY SONGS");
}
