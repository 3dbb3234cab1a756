/*
 * Builds the battle scene's interface as one object tree under a single canvas.
 * BuildGameplayInterface makes the root and the manager, then calls one builder per panel; each
 * panel builder here creates its objects, stores pointers to them in the panel's component, binds
 * the buttons to that component's methods and leaves the panel inactive. The panels are therefore
 * views waiting for the manager or another panel to switch them on. The order of creation matters
 * twice: the coin and heart widgets come before the panels that take them, and later siblings lie
 * over earlier ones.
 */
#include "ui/gameplay/GameplayInterfaceBuilder.h"

#include <functional>
#include <string>

#include "ads/ObjectMrect.h"
#include "economy/StoreCoin.h"
#include "economy/StoreHeart.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "gameplay/Song.h"
#include "ui/gameplay/GameplayWidgets.h"
#include "ui/gameplay/LuckyCoinZones.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelPush.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/PopupNotEnough.h"
#include "ui/gameplay/ResultQuests.h"
#include "ui/gameplay/ResultStats.h"
#include "ui/gameplay/UIGameplayManager.h"
#include "ui/home/PanelRate.h"
#include "ui/home/PopupGetHeart.h"
#include "ui/home/PopupNoNetwork.h"
#include "ui/home/ScaleButtonClick.h"

namespace Beatclash::UI::GamePlayUI {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::RectTransform;
using Platform::Text;
using Platform::TextAnchor;
using Platform::Vec2;
using namespace Widgets;

constexpr int CANVAS_SORTING_ORDER = 10;

// Shared by the story win panel and the lose panel. It sets the starting animation and the scale
// but not which opponent is shown; the caller keeps the returned view for that. `at` is relative
// to the parent.
Platform::SkeletonInterfaceComponent& BossView(GameObject& parent, Vec2 at) {
    GameObject& object = parent.CreateChild("skeletonBoss");
    Place(object, at, {300, 300});
    auto& view = object.AddComponent<Platform::SkeletonInterfaceComponent>();
    view.startingAnimation = "idle";
    view.pixelsPerUnit = 1.0f;
    return view;
}

// ---- Pause ----

PanelPause& BuildPause(GameObject& root) {
    GameObject& object = FullScreen(root, "panelPause");
    auto& panel = object.AddComponent<PanelPause>();
    object.AddComponent<ObjectMrect>().timeDelayShow = 0.5f;  // the medium rectangle above the menu
    panel.background = &Backdrop(object, PanelPause::BACKDROP_ALPHA);
    GameObject& frame = Frame(object, {0, 20}, {560, 600});
    panel.objMenu = &frame;
    Label(frame, "txtTitle", Term("Paused"), {0, 230}, {500, 90}, 64.0f, GOLD);
    // The callback captures a reference to the component itself, not to this function's local name
    // for it, so it stays valid after the builder returns, for as long as the component exists.
    // The other builders rely on the same rule.
    panel.btnContinue = &MakeButton(
        frame, "btnContinue", ART + "button_green.svg", {0, 90}, {380, 110}, [&panel] { panel.OnClickContinue(); },
        Term("Continue"));
    panel.btnRestart = &MakeButton(
        frame, "btnRestart", ART + "button_orange.svg", {0, -50}, {380, 110}, [&panel] { panel.OnClickRestartSong(); },
        Term("Restart"));
    // The video mark is a child of the restart button, so it moves and hides with it, yet its own
    // object is kept so that the panel can switch the mark alone.
    panel.imgADS = &Picture(*panel.btnRestart, "imgADS", ART + "video_icon.svg", {150, 30}, {64, 64}).GetGameObject();
    panel.btnQuit = &MakeButton(
        frame, "btnQuit", ART + "button_pink.svg", {0, -190}, {380, 110}, [&panel] { panel.OnClickQuitSong(); },
        Term("Quit"));
    // Under the battle's own PAUSED label, which stays up while the battle is held.
    panel.txtCount = &Label(object, "txtCount", "3", {0, -90}, {400, 260}, 220.0f, GOLD);
    // The count hangs from the panel and not from the menu's frame, so switching off objMenu
    // leaves it able to show. It starts hidden because the menu comes first.
    panel.txtCount->GetGameObject().SetActive(false);

    // This cover is a child of the pause panel, so it can be seen only while that panel is active
    // too. It is made after the menu and the count and so lies over both, and at 0.92 opacity it
    // lets little of the battle through.
    GameObject& restart = FullScreen(object, "loadingRestartGamePanel");
    restart.AddComponent<Image>().SetColor(Color{0.05f, 0.04f, 0.12f, 0.92f});
    panel.loadingRestartGamePanel = &restart;
    panel.areYouReadyTxt = &Label(restart, "areYouReadyTxt", "", {0, 60}, {680, 260}, 150.0f, GOLD);
    restart.SetActive(false);
    object.SetActive(false);
    return panel;
}

// ---- Lucky coin ----

constexpr float LUCKY_BAR_SCALE = 1.3f;

// The frame holds a bar of zones with a swinging arrow, a button that takes the gift by way of an
// advert and a button that takes it plainly. The win panel is passed in so that this panel can
// reach back to its owner.
PanelLuckyCoin& BuildLuckyCoin(GameObject& parent, PanelWin& win) {
    GameObject& object = FullScreen(parent, "panelLuckyCoin");
    auto& panel = object.AddComponent<PanelLuckyCoin>();
    panel.panelWin = &win;
    GameObject& frame = Frame(object, {0, -40}, {640, 640});
    Label(frame, "txtTitle", Term("Lucky Coin"), {0, 250}, {560, 80}, 56.0f, GOLD);

    GameObject& bar = Group(frame, "objLuckyWin", {0, 120}, {420, 84});
    panel.objLuckyWin = &bar;
    Picture(bar, "imgBar", ART + "lucky_bar.svg", {0, 0}, {420, 84});
    // Highlights centred on each zone, as wide as the zone.
    const float lower[LUCKY_ZONE_COUNT] = {-185, -153, -92, -30, 29, 91, 152};
    // Each zone ends where the next begins, from -185 to 185 in the bar's units, so the highlights
    // leave no gap. Both arrays follow the index that LuckyZoneMultiplier takes; a zone changed in
    // one place has to be changed in the others.
    const float upper[LUCKY_ZONE_COUNT] = {-153, -92, -30, 29, 91, 152, 185};
    for (int zone = 0; zone < LUCKY_ZONE_COUNT; ++zone) {
        // For zone 0, from -185 to -153, the centre is -169 and the width 32: the highlight
        // becomes 38 wide, and the label 24 wide with the 24-point size. Zone 3, from -30 to 29,
        // has centre -0.5 and width 59, which gives a 65-wide highlight and a 51-wide label at 30
        // points. Only the two end zones are narrower than 40.
        const float centre = (lower[zone] + upper[zone]) * 0.5f;
        const float width = upper[zone] - lower[zone];
        Image& highlight = Picture(bar, "objFrameChoose" + std::to_string(zone), ART + "lucky_zone.svg", {centre, 0},
                                   {width + 6.0f, 92.0f});
        // All highlights start hidden; the list keeps them by zone index so that the zone the
        // arrow lands in can be lit directly.
        highlight.GetGameObject().SetActive(false);
        panel.listObjFrameChoose[static_cast<std::size_t>(zone)] = &highlight.GetGameObject();
        // Inside the zone's dark border, the narrow end zones' labels included.
        Label(bar, "txtZone" + std::to_string(zone), "x" + std::to_string(LuckyZoneMultiplier(zone)), {centre, 0},
              {width - 8.0f, 60}, width < 40.0f ? 24.0f : 30.0f);
    }
    // Drawn larger than its art so the zones' labels read well; the arrow swings in the bar's
    // own units, so the zones it lands in are unchanged.
    bar.transform.SetLocalScale(LUCKY_BAR_SCALE);
    // Made after the zones so that it lies over them, and as a child of the bar so that it shares
    // their units and scale. It starts at one end of its swing.
    Image& arrow = Picture(bar, "imgArrowLuckyWin", ART + "lucky_arrow.svg", {LUCKY_ARROW_SWING, 66}, {44, 56});
    panel.imgArrowLuckyWin = arrow.GetGameObject().GetComponent<RectTransform>();

    GameObject& ads =
        MakeButton(frame, "btnAds", ART + "button_green.svg", {0, -40}, {420, 120}, [&panel] { panel.OnClickADS(); });
    panel.btnAds = &ads;
    // The button has no caption of its own; its content stands side by side in its 420 units,
    // which run from -210 to 210. The video mark covers -182 to -118, the coin -110 to -50, and
    // the amount starts at -36, left-aligned, so longer numbers grow to the right, away from the
    // coin.
    Picture(ads, "imgVideo", ART + "video_icon.svg", {-150, 4}, {64, 64});
    panel.imgCoinBtnAds = Picture(ads, "imgCoinBtnAds", "art/icons/coin.svg", {-80, 4}, {60, 60})
                              .GetGameObject()
                              .GetComponent<RectTransform>();
    panel.txtCoinBtnAds =
        &Label(ads, "txtCoinBtnAds", "+0", {84, 4}, {240, 80}, 50.0f, Color::White(), TextAnchor::MiddleLeft);

    Label(frame, "txtOr", Term("Or take"), {0, -140}, {400, 50}, 30.0f);
    GameObject& back =
        MakeButton(frame, "btnBack", ART + "button_blue.svg", {0, -225}, {320, 100}, [&panel] { panel.OnClickBack(); });
    panel.btnBack = &back;
    // The same arrangement in a 320-wide button: the coin covers -118 to -62 and the amount runs
    // from -47 to 143, inside the edge at 160.
    panel.imgCoinGift = Picture(back, "imgCoinGift", "art/icons/coin.svg", {-90, 4}, {56, 56})
                            .GetGameObject()
                            .GetComponent<RectTransform>();
    panel.txtCoinGift =
        &Label(back, "txtCoinGift", "0", {48, 4}, {190, 70}, 44.0f, Color::White(), TextAnchor::MiddleLeft);
    object.SetActive(false);
    return panel;
}

// ---- Win ----

WinFreeMode& BuildWinFree(GameObject& parent, PanelWin& win) {
    // The win view for a single song. The score and combo columns sit at -130 and 130 with values
    // 260 wide, so they meet at the centre without overlapping.
    GameObject& object = FullScreen(parent, "winFreeMode");
    auto& panel = object.AddComponent<WinFreeMode>();
    panel.panelWin = &win;
    GameObject& frame = Frame(object, {0, -40}, {620, 720});
    // The rating, then the score and combo, each clear of the counts' titles below them.
    panel.imgRating = &Picture(frame, "imgRating", "", {0, 190}, {200, 200});
    Label(frame, "txtScoreTitle", Term("Score"), {-130, 4}, {240, 50}, 34.0f, GOLD);
    panel.txtScore = &Label(frame, "txtScore", "0", {-130, -56}, {260, 70}, 54.0f);
    Label(frame, "txtComboTitle", Term("Combo"), {130, 4}, {240, 50}, 34.0f, GOLD);
    panel.txtCombo = &Label(frame, "txtCombo", "0", {130, -56}, {260, 70}, 54.0f);
    BuildResultStats(frame, {0, -132}, 560, {200, 240});
    // Two 260-wide buttons at -140 and 140 leave a gap of 20 between them, from -10 to 10.
    MakeButton(
        frame, "btnListSong", ART + "button_green.svg", {-140, -260}, {260, 100}, [&panel] { panel.OnClickListSong(); },
        Term("Song list"), 34.0f);
    MakeButton(
        frame, "btnBackHome", ART + "button_blue.svg", {140, -260}, {260, 100}, [&panel] { panel.OnClickBackHome(); },
        Term("Home"), 34.0f);
    // The quests belong to the panel, not to the frame: the frame's lower edge is at -40 - 360 =
    // -400, and they are placed below it at -432.
    BuildResultQuests(object, {0, -432}, 560, 36);
    object.SetActive(false);
    return panel;
}

// The win view for story mode, which adds the opponent and a list with a row per song to what the
// free mode shows. Its frame is 860 high instead of 720 to make room for them.
WinStoryMode& BuildWinStory(GameObject& parent, PanelWin& win) {
    GameObject& object = FullScreen(parent, "winStoryMode");
    auto& panel = object.AddComponent<WinStoryMode>();
    panel.panelWin = &win;
    GameObject& frame = Frame(object, {0, -60}, {640, 860});
    // The opponent stands on the left above the rows; the difficulty and the record mark on
    // the right.
    panel.txtNameBoss = &Label(frame, "txtNameBoss", "", {0, 370}, {580, 60}, 40.0f, GOLD);
    // A group of no size, used as an anchor point. The 300-wide opponent centred on it covers -320
    // to -20, from the frame's left edge to just short of the right-hand column, which begins at
    // 0.
    GameObject& bossArea = Group(frame, "bossArea", {-170, 100}, {0, 0});
    panel.skeletonBoss = &BossView(bossArea, {0, 0});
    // The right-hand column ends (with the accuracy) above the rows' view.
    panel.txtTypePlay = &Label(frame, "txtTypePlay", "", {150, 250}, {300, 44}, 34.0f);
    panel.txtHighScore = &Label(frame, "txtHighScore", Term("High score"), {150, 180}, {300, 60}, 40.0f, GOLD);
    BuildResultStats(frame, {150, 110}, 320, {150, 300});

    // The rows hang from the top of the view, one below the other.
    GameObject& view = Group(frame, "scrollView", {0, -120}, {520, WinStoryMode::VIEW_HEIGHT});
    view.AddComponent<Platform::RectMask>();  // rows past the view's height stay inside it
    // Half the view's height above its centre is the view's top edge, so a row's offset is counted
    // downwards from there whatever VIEW_HEIGHT is.
    GameObject& rows = Group(view, "parentSpawn", {0, WinStoryMode::VIEW_HEIGHT * 0.5f}, {520, 0});
    panel.parentSpawn = rows.GetComponent<RectTransform>();
    GameObject& rowTemplate = Group(rows, "elementTotalScoreStoryMode", {0, 0}, {500, 56});
    Picture(rowTemplate, "imgRow", ART + "row.svg", {0, 0}, {500, 56});
    auto& element = rowTemplate.AddComponent<ElementTotalScoreStoryMode>();
    // In the 500-wide row the name starts at -230 and the score ends at 230, so both keep 20 units
    // from the row's ends.
    element.txtNameSong =
        &Label(rowTemplate, "txtNameSong", "", {-60, 0}, {340, 50}, 30.0f, Color::White(), TextAnchor::MiddleLeft);
    element.txtScoreSong =
        &Label(rowTemplate, "txtScoreSong", "0", {150, 0}, {160, 50}, 30.0f, GOLD, TextAnchor::MiddleRight);
    // The template is handed to the panel switched off, so that it does not show as an empty row
    // itself.
    rowTemplate.SetActive(false);
    panel.elementTotalScoreStoryMode = &rowTemplate;

    MakeButton(
        frame, "btnListSong", ART + "button_green.svg", {-140, -340}, {260, 100}, [&panel] { panel.OnClickListSong(); },
        Term("Song list"), 34.0f);
    MakeButton(
        frame, "btnBackHome", ART + "button_blue.svg", {140, -340}, {260, 100}, [&panel] { panel.OnClickBackHome(); },
        Term("Home"), 34.0f);
    BuildResultQuests(object, {0, -502}, 560, 30);
    object.SetActive(false);
    return panel;
}

// Puts the two win views and the lucky coin panel under one backdrop and ribbon. `coins` must
// already exist, since the panel keeps a pointer to it. The curve reaches 0.8 at half the time: a
// count going to 100 stands at 80 by then and spends the second half on the last 20.
PanelWin& BuildWin(GameObject& root, StoreCoin& coins) {
    GameObject& object = FullScreen(root, "panelWin");
    auto& panel = object.AddComponent<PanelWin>();
    panel.storeCoin = &coins;
    // A gentle ease: quick at first, settling on the number.
    panel.curve = Platform::AnimationCurve{{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}};
    Backdrop(object, 0.55f);
    Picture(object, "imgRibbon", ART + "ribbon_win.svg", {0, 430}, {560, 140});
    Label(object, "txtWin", Term("You win"), {0, 440}, {500, 100}, 72.0f, GOLD);
    // The three parts are children of the win panel, so none can show while it is inactive. The
    // lucky coin panel is built last and so lies over whichever win view is up.
    panel.winFreeMode = &BuildWinFree(object, panel);
    panel.winStoryMode = &BuildWinStory(object, panel);
    panel.panelLuckyCoin = &BuildLuckyCoin(object, panel);
    object.SetActive(false);
    return panel;
}

// ---- Lose and next song ----

PanelLose& BuildLose(GameObject& root) {
    // One panel serves both modes: the rating and the totals for a single song, or the story group
    // with the opponent. The builder leaves all of these groups active, so the panel has to choose
    // between them when it is shown.
    GameObject& object = FullScreen(root, "panelLose");
    auto& panel = object.AddComponent<PanelLose>();
    Backdrop(object, 0.6f);
    Image& banner = Picture(object, "imgLose", ART + "ribbon_lose.svg", {0, 420}, {580, 150});
    // A horizontal fill starting at the left lets the ribbon be uncovered from left to right by
    // raising its fill amount.
    banner.SetType(Image::Type::Filled);
    banner.SetFillMethod(Platform::FillMethod::Horizontal);
    banner.SetFillOrigin(Platform::FillOrigin::Left);
    panel.imgLose = &banner;
    Label(banner.GetGameObject(), "txtLose", Term("Game over"), {0, 8}, {520, 100}, 64.0f);
    GameObject& frame = Frame(object, {0, -20}, {600, 560});

    GameObject& rating = Group(frame, "objRating", {0, 150}, {220, 220});
    panel.objRating = &rating;
    panel.imgRating = &Picture(rating, "imgRating", "", {0, 0}, {200, 200});
    GameObject& totals = Group(frame, "objTotalScore", {0, -60}, {560, 200});
    panel.objTotalScore = &totals;
    Label(totals, "txtScoreTitle", Term("Score"), {-130, 40}, {240, 50}, 34.0f, GOLD);
    panel.txtScore = &Label(totals, "txtScore", "0", {-130, -20}, {260, 70}, 54.0f);
    Label(totals, "txtComboTitle", Term("Combo"), {130, 40}, {240, 50}, 34.0f, GOLD);
    panel.txtCombo = &Label(totals, "txtCombo", "0", {130, -20}, {260, 70}, 54.0f);
    // The counts belong to the frame and to neither mode's group, so they stay up whichever group
    // is hidden.
    BuildResultStats(frame, {0, -190}, 560, {200, 240});
    // This group spans -140 to 260 vertically, the same area as the rating (40 to 260) and the
    // totals (-160 to 40), so showing it together with them would draw one over the other.
    GameObject& story = Group(frame, "objTotalScoreStoryMode", {0, 60}, {560, 400});
    panel.objTotalScoreStoryMode = &story;
    // The opponent stands on the judgement counts, not on their titles.
    panel.skeletonBoss = &BossView(story, {0, -175});

    // The two buttons side by side under the frame (replay alone stands in the middle, see
    // PanelLose::ConfigButton), and the day's quests under them.
    panel.btnReplay = &MakeButton(object, "btnReplay", ART + "button_green.svg", {-PanelLose::BUTTON_X, -370},
                                  {300, 100}, [&panel] { panel.OnClickReplay(); });
    // The heart covers -140 to -84 of the 300-wide button and the caption's box runs from -82 to
    // 138. A caption given to MakeButton would have no such room kept for the heart, so it is a
    // label of its own.
    Picture(*panel.btnReplay, "imgHeart", "art/icons/heart.svg", {-112, 4}, {56, 56});
    // The caption keeps to the right of the heart.
    Label(*panel.btnReplay, "txtLabel", Term("Replay"), {28, 4}, {220, 100}, 36.0f);
    panel.btnSongList = &MakeButton(
        object, "btnSongList", ART + "button_blue.svg", {PanelLose::BUTTON_X, -370}, {300, 100},
        [&panel] { panel.OnClickReturnListSong(); }, Term("Song list"), 36.0f);
    BuildResultQuests(object, {0, -462}, 560, 30);
    MakeButton(object, "btnBackHome", ART + "button_home.svg", {-290, 560}, {96, 96},
               [&panel] { panel.OnClickBackHome(); });
    object.SetActive(false);
    return panel;
}

PanelNextSong& BuildNextSong(GameObject& root) {
    GameObject& object = FullScreen(root, "panelNextSong");
    auto& panel = object.AddComponent<PanelNextSong>();
    // The countdown stands on a panel of its own over the dimmed battle.
    Backdrop(object, 0.6f);
    // The frame is 640 by 380 and the text's box 580 by 320 around the same centre, which leaves
    // 30 units free on every side.
    Frame(object, {0, 100}, {640, 380});
    panel.txtCount = &Label(object, "txtCount", "", {0, 100}, {580, 320}, 90.0f, GOLD);
    // At 90 points a longer line would run past the 580-wide box, so it breaks inside it.
    panel.txtCount->SetWrap(true);
    MakeButton(object, "btnHome", ART + "button_home.svg", {-290, 560}, {96, 96}, [&panel] { panel.OnClickHome(); });
    object.SetActive(false);
    return panel;
}

// ---- Prompts and pop-ups ----

PanelPush& BuildPush(GameObject& root) {
    // A prompt for another game. The picture and the name are left empty and handed to the panel,
    // which fills them with the game to be offered.
    GameObject& object = FullScreen(root, "panelPush");
    auto& panel = object.AddComponent<PanelPush>();
    Backdrop(object, 0.6f);
    GameObject& frame = Frame(object, {0, 0}, {600, 600});
    Label(frame, "txtTitle", Term("Try our game"), {0, 220}, {560, 70}, 44.0f, GOLD);
    panel.imgPush = &Picture(frame, "imgPush", "", {0, 60}, {200, 200});
    panel.txtPush = &Label(frame, "txtPush", "", {0, -90}, {560, 60}, 40.0f);
    MakeButton(
        frame, "btnDownload", ART + "button_green.svg", {0, -190}, {320, 100}, [&panel] { panel.OnClickDownload(); },
        Term("Play"), 38.0f);
    // Centred at 250 and 80 wide, the button ends at 290, just inside the frame's top right corner
    // at 300.
    MakeButton(frame, "btnBack", ART + "button_home.svg", {250, 250}, {80, 80}, [&panel] { panel.OnClickBack(); });
    object.SetActive(false);
    return panel;
}

}  // namespace

// Expects the stage and the battle canvas to be in the scene already, because it looks their
// objects up by path, and expects `song` to outlive the manager, which keeps its address. The
// returned manager belongs to the new root object.
UIGameplayManager& BuildGameplayInterface(Platform::Scene& scene, GamePlay::Song& song) {
    GameObject& root = scene.CreateObject("uiGameplayManager");
    root.AddComponent<Platform::Canvas>().SetSortingOrder(CANVAS_SORTING_ORDER);
    // The root covers the whole canvas, which gives the full-screen panels below it something to
    // fill.
    root.AddComponent<RectTransform>().Stretch();
    auto& manager = root.AddComponent<UIGameplayManager>();
    manager.song = &song;
    manager.mainCam = song.mainCamera;
    // Without a stage the list stays empty. The backgrounds keep the order of the children, so an
    // index into arrBg is also the child's index.
    if (GameObject* backgrounds = scene.Find("stage/arrBg")) {
        for (std::size_t i = 0; i < backgrounds->ChildCount(); ++i) manager.arrBg.push_back(backgrounds->Child(i));
    }
    // These three take whatever the search returns, so each is null when its path is not in the
    // scene, and renaming an object in the battle canvas means changing its path here.
    manager.objInforSong = scene.Find("battleCanvas/PanelInforSong/rectFrameSong");
    manager.PanelInforSong = scene.Find("battleCanvas/PanelInforSong");
    manager.txtDifficul = scene.Find("battleCanvas/PanelInforSong/txtDifficul");

    manager.btnPause = &MakeButton(root, "btnPause", ART + "button_pause.svg", {-300, 588}, {84, 84},
                                   [&manager] { manager.OnClickShowPause(); });
    manager.btnHackWin = &MakeButton(
        root, "btnHackWin", ART + "button_orange.svg", {290, 450}, {110, 70}, [&manager] { manager.OnClickWinHack(); },
        "WIN", 30.0f);
    // Its click goes straight to OnClickWinHack, so it is built switched off and cannot be pressed
    // until something activates it.
    manager.btnHackWin->SetActive(false);

    // The coin and heart bar: shown with the results.
    GameObject& currency = Group(root, "objectCurrency", {0, 590}, {720, 90});
    manager.objectCurrency = &currency;
    // Built ahead of the panels because the win panel takes the coin widget and the heart pop-up
    // takes the heart widget. Each is then moved from where its own builder put it to its side of
    // the bar, the coins to 150 and the hearts to -110.
    StoreCoin& coins = StoreCoin::Build(currency);
    coins.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({150, 0});
    StoreHeart& hearts = StoreHeart::Build(currency);
    hearts.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-110, 0});
    currency.SetActive(false);

    manager.panelPause = &BuildPause(root);
    manager.panelNextSong = &BuildNextSong(root);
    manager.panelLose = &BuildLose(root);
    manager.panelWin = &BuildWin(root, coins);
    // The bar sits over the results, so the coins are seen landing.
    currency.SetAsLastSibling();
    // Everything built from here on comes after the bar in the sibling order and so lies over it.
    // Moving the bar to the end later than this would put it on top of the prompts and pop-ups as
    // well.
    manager.panelRate = &HomeUI::BuildPanelRate(root);
    manager.panelPush = &BuildPush(root);
    // The callback goes through the manager because the heart pop-up is not made until the next
    // statement; by the time a player can press the button the pointer is set.
    manager.popupNotEnough = &UI::BuildPopupNotEnough(root, [&manager] { manager.ShowPopupGetHeart(); });
    manager.popupGetHeart = &HomeUI::BuildPopupGetHeart(root, &hearts);
    manager.popupNoNetwork = &HomeUI::BuildPopupNoNetwork(root);

    // Made after the pop-ups so that it covers them too while it is active; at 0.7 opacity the
    // screen stays visible behind it.
    GameObject& loading = FullScreen(root, "LoadingAdsPanel");
    loading.AddComponent<Image>().SetColor(Color{0.05f, 0.04f, 0.12f, 0.7f});
    Label(loading, "txtLoading", Term("Loading"), {0, 0}, {600, 90}, 56.0f);
    loading.SetActive(false);
    manager.LoadingAdsPanel = &loading;

    GameObject& popupLoading = FullScreen(root, "popupLoading");
    auto& loadingPopup = popupLoading.AddComponent<PopupLoading>();
    Backdrop(popupLoading, 0.5f);
    Picture(popupLoading, "imgBarFrame", "ui/loading/bar_frame.svg", {0, 0}, {580, 64});
    // The fill is 556 by 40 inside a 580 by 64 frame, so the frame shows as a rim of 12 units all
    // round.
    Image& fill = Picture(popupLoading, "imgFilled", "ui/loading/bar_fill.svg", {0, 0}, {556, 40});
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Platform::FillMethod::Horizontal);
    fill.SetFillOrigin(Platform::FillOrigin::Left);
    // The bar starts empty; an amount of 0.5 would uncover the left 278 of its 556 units.
    fill.SetFillAmount(0.0f);
    loadingPopup.imgFilled = &fill;
    popupLoading.SetActive(false);
    return manager;
}

}  // namespace Beatclash::UI::GamePlayUI
