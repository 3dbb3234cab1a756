/*
 * Builds the home screen's object tree and connects it to one manager. Small helpers make the
 * recurring pieces, BuildHub and BuildCurrencyBar put them together, and BuildSceneHome runs the
 * builders in an order that fixes both what is drawn on top and which pointers are ready for the
 * next step. Presses travel from the buttons to methods of the hub panel or the manager, so no
 * game logic sits here. The manager and the panels keep plain pointers to objects in the scene.
 */
#include "ui/home/SceneHomeBuilder.h"
#include "ui/home/EscapeBack.h"

#include "promo/MoreGamesIcon.h"

#include "economy/StoreCoin.h"
#include "economy/StoreHeart.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/home/ActionToolAnimation.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/LedController.h"
#include "ui/home/ObjectCurrency.h"
#include "ui/home/PanelCountDown.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PopupGetHeart.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/home/PopupNoNetwork.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

namespace {

// A hub button with its picture, an icon (first child), its badge (second child, hidden
// until the hub refreshes) and a caption.
Button& FeatureButton(GameObject& hub, const char* name, const char* icon, const char* caption, Vec2 at) {
    Button& button = AddButton(hub, name, "ui/home/feature_frame.svg", at, {150.0f, 150.0f});
    // The icon lets presses through, so they land on the button beneath it.
    AddImage(button.GetGameObject(), "imgIcon", icon, {0.0f, 8.0f}, {104.0f, 104.0f}).SetRaycastTarget(false);
    // The badge hangs over the upper right corner: its centre is 58 from the middle and it reaches
    // 82, while the button ends at 75.
    Image& badge = AddImage(button.GetGameObject(), "imgBadge", "ui/home/badge.svg", {58.0f, 58.0f}, {48.0f, 48.0f});
    badge.SetRaycastTarget(false);
    badge.GetGameObject().SetActive(false);
    // The text starts empty because the localized term supplies the wording.
    LocalizedText::Of(AddText(button.GetGameObject(), "txtCaption", "", {0.0f, -92.0f}, {170.0f, 40.0f}, 24.0f))
        .SetTerm(caption);
    return button;
}

// The quit and more-games buttons, low enough to clear the feature captions above them and
// high enough for their own captions to stay on screen.
constexpr float BOTTOM_ROW_Y = -548.0f;

// The caption sits just under a round button: 34 high and centred at -66, it begins at -49, one
// unit below the edge of a 96-unit button.
void RoundCaption(Button& button, const char* term) {
    Text& caption = AddText(button.GetGameObject(), "txtCaption", "", {0.0f, -66.0f}, {124.0f, 34.0f}, 20.0f);
    caption.SetRaycastTarget(false);
    LocalizedText::Of(caption).SetTerm(term);
}

// The caption, 320 wide and centred at 45, spans -115 to 205. That keeps it 30 units short of the
// button's right edge at 235.
Button& ModeButton(GameObject& hub, const char* name, const char* sprite, const char* caption, Vec2 at) {
    Button& button = AddButton(hub, name, sprite, at, {470.0f, 150.0f});
    // Right of the button's picture, clear of its rounded right end.
    LocalizedText::Of(AddText(button.GetGameObject(), "txtCaption", "", {45.0f, 0.0f}, {320.0f, 110.0f}, 48.0f))
        .SetTerm(caption);
    Image& badge = AddImage(button.GetGameObject(), "imgBadge", "ui/home/badge.svg", {215.0f, 55.0f}, {56.0f, 56.0f});
    badge.SetRaycastTarget(false);
    badge.GetGameObject().SetActive(false);
    return button;
}

// A lamp with a beam that swings between two angles. The small parent object marks the pivot
// point, and the controller on it receives both pictures and the range.
void AddStageLight(GameObject& hub, const char* name, Vec2 at, float begin, float end) {
    GameObject& light = hub.CreateChild(name);
    Place(light, at, {10.0f, 10.0f});
    auto& led = light.AddComponent<LedController>();
    Image& beam = AddImage(light, "imgLed", "ui/home/light_beam.svg", {0.0f, -260.0f}, {220.0f, 560.0f});
    beam.SetRaycastTarget(false);
    // The beam turns about its lamp at the top.
    beam.GetGameObject().transform.Rect()->SetPivot({0.5f, 1.0f});
    // Replaces the offset given at creation: once the pivot is on the beam's top edge, position
    // zero puts that edge exactly on the lamp.
    beam.GetGameObject().transform.Rect()->SetAnchoredPosition({0.0f, 0.0f});
    // Created after the beam so that it covers the beam's upper end.
    Image& lamp = AddImage(light, "imgLamp", "ui/home/light_lamp.svg", {0.0f, 0.0f}, {70.0f, 70.0f});
    lamp.SetRaycastTarget(false);
    led.imgLed = &beam;
    led.imgLamp = &lamp;
    led.angleBegin = begin;
    led.angleEnd = end;
}

// Creates the hub and connects each button to a method of its panel. Buttons the panel has to
// reach later are stored in its fields, while the others stay local and are known only through
// their listeners.
PanelHomeUI& BuildHub(GameObject& canvas) {
    GameObject& hub = AddFull(canvas, "panelHomeUI");
    auto& panel = hub.AddComponent<PanelHomeUI>();
    AddFull(hub, "imgBackground").AddComponent<Image>().SetSprite("ui/home/hub_background.svg");
    // The two lights mirror each other: the left one ranges from -35 to 5 and the right one from
    // -5 to 35.
    AddStageLight(hub, "ledLeft", {-250.0f, 560.0f}, -35.0f, 5.0f);
    AddStageLight(hub, "ledRight", {250.0f, 560.0f}, -5.0f, 35.0f);
    Image& logo = AddImage(hub, "imgLogo", "ui/loading/logo.svg", {0.0f, 330.0f}, {460.0f, 280.0f});
    logo.SetPreserveAspect(true);
    logo.SetRaycastTarget(false);

    Button& free = ModeButton(hub, "btnPlayFree", "ui/home/button_mode_free.svg", "Free mode", {0.0f, 60.0f});
    // A shine sweeps the free-mode button each time the hub opens.
    Image& shine = AddImage(free.GetGameObject(), "imgShine", "ui/home/shine.svg", {0.0f, 0.0f}, {470.0f, 150.0f});
    shine.SetRaycastTarget(false);
    // A filled image can be revealed bit by bit from the left, which is what makes the sweep
    // possible.
    shine.SetType(Image::Type::Filled);
    shine.SetFillMethod(FillMethod::Horizontal);
    shine.SetFillOrigin(FillOrigin::Left);
    shine.GetGameObject().AddComponent<ActionToolAnimation>().timeAction = 1.2f;
    panel.btnStoryMode =
        &ModeButton(hub, "btnStoryMode", "ui/home/button_mode_story.svg", "Story mode", {0.0f, -120.0f});

    // Four buttons of 150 units stand 170 apart, which leaves gaps of 20 and centres the row on x
    // = 0.
    panel.btnDailyGift = &FeatureButton(hub, "btnDailyGift", "ui/home/icon_gift.svg", "Gift", {-255.0f, -380.0f});
    panel.btnLuckyWheel = &FeatureButton(hub, "btnLuckyWheel", "ui/home/icon_wheel.svg", "Wheel", {-85.0f, -380.0f});
    panel.btnDailyQuest = &FeatureButton(hub, "btnDailyQuest", "ui/home/icon_quest.svg", "Quests", {85.0f, -380.0f});
    panel.btnShopSkin = &FeatureButton(hub, "btnShopSkin", "ui/home/icon_shop.svg", "Skins", {255.0f, -380.0f});

    Button& setting = AddButton(hub, "btnSetting", "ui/home/button_round.svg", {295.0f, 470.0f}, {96.0f, 96.0f});
    AddImage(setting.GetGameObject(), "imgIcon", "ui/home/icon_setting.svg", {0.0f, 0.0f}, {62.0f, 62.0f})
        .SetRaycastTarget(false);
    Button& rate = AddButton(hub, "btnRate", "ui/home/button_round.svg", {-295.0f, 470.0f}, {96.0f, 96.0f});
    AddImage(rate.GetGameObject(), "imgIcon", "ui/home/icon_rate.svg", {0.0f, 0.0f}, {62.0f, 62.0f})
        .SetRaycastTarget(false);
    // The round buttons say what they do under them.
    RoundCaption(setting, "Setting");
    RoundCaption(rate, "Rate");
    // In this row the buttons reach up to -500, while the feature captions end at -492, so 8 units
    // stay free between them.
    Button& quit = AddButton(hub, "btnQuit", "ui/home/button_round.svg", {-295.0f, BOTTOM_ROW_Y}, {96.0f, 96.0f});
    AddImage(quit.GetGameObject(), "imgIcon", "ui/home/icon_quit.svg", {0.0f, 0.0f}, {62.0f, 62.0f})
        .SetRaycastTarget(false);
    RoundCaption(quit, "Quit");
    Button& more = AddButton(hub, "btnMoregames", "ui/home/button_round.svg", {-70.0f, BOTTOM_ROW_Y}, {96.0f, 96.0f});
    // Stored in the panel because this picture changes while the hub is in use, unlike the fixed
    // icons around it.
    panel.imgIconGame =
        &AddImage(more.GetGameObject(), "imgIconGame", "ui/home/icon_more_games.svg", {0.0f, 0.0f}, {66.0f, 66.0f});
    panel.imgIconGame->SetRaycastTarget(false);
    MoreGamesIcon::AttachTo(panel.imgIconGame->GetGameObject());  // the listed games' icons in turn
    // Beside it, the whole list of the other games.
    Button& list =
        AddButton(hub, "btnMoreGamesList", "ui/home/button_round.svg", {70.0f, BOTTOM_ROW_Y}, {96.0f, 96.0f});
    AddImage(list.GetGameObject(), "imgIcon", "ui/home/icon_games_list.svg", {0.0f, 0.0f}, {58.0f, 58.0f})
        .SetRaycastTarget(false);
    RoundCaption(more, "Try our game");
    RoundCaption(list, "More games");

    // The listeners capture the panel by reference. It is the component on the hub object, above
    // all these buttons in the tree.
    free.onClick.AddListener([&panel] { panel.OnClickPlayFree(); });
    panel.btnStoryMode->onClick.AddListener([&panel] { panel.OnClickStoryMode(); });
    panel.btnDailyGift->onClick.AddListener([&panel] { panel.OnClickDailyGift(); });
    panel.btnLuckyWheel->onClick.AddListener([&panel] { panel.OnClickLuckyWheel(); });
    panel.btnDailyQuest->onClick.AddListener([&panel] { panel.OnClickQuest(); });
    panel.btnShopSkin->onClick.AddListener([&panel] { panel.OnClickShopSkin(); });
    setting.onClick.AddListener([&panel] { panel.OnClickSetting(); });
    rate.onClick.AddListener([&panel] { panel.OnClickRate(); });
    more.onClick.AddListener([&panel] { panel.OnClickMoregames(); });
    list.onClick.AddListener([&panel] { panel.OnClickMoreGamesList(); });
    quit.onClick.AddListener([&panel] { panel.OnClickQuit(); });
    hub.SetActive(false);  // the manager opens it when the scene starts
    return panel;
}

// The coin-and-heart bar across the top: hearts on the left, coins on the right; both
// displays count taps for the developer gesture.
ObjectCurrency& BuildCurrencyBar(GameObject& canvas, UIHomeManager& manager) {
    GameObject& bar = canvas.CreateChild("panelCoinHeart");
    // Anchored to the middle of the canvas's top edge: a bar 95 high centred 47.5 below it touches
    // the edge exactly.
    Place(bar, {0.0f, -47.5f}, {720.0f, 95.0f}, {0.5f, 1.0f});
    auto& currency = bar.AddComponent<ObjectCurrency>();
    AddFull(bar, "imgBar").AddComponent<Image>().SetSprite("ui/home/currency_bar.svg");

    StoreHeart& heart = StoreHeart::Build(bar);
    heart.GetGameObject().SetName("heart");
    heart.GetGameObject().transform.Rect()->SetAnchoredPosition({-200.0f, 4.0f});
    // The whole display catches taps, not only its icon.
    heart.GetGameObject().AddComponent<Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    // The button goes on the display's root object, next to the invisible image that gives it an
    // area to press.
    heart.GetGameObject().AddComponent<Button>().onClick.AddListener([&manager] { manager.OnClickHeartHack(); });

    StoreCoin& coin = StoreCoin::Build(bar);
    coin.GetGameObject().SetName("coin");
    coin.GetGameObject().transform.Rect()->SetAnchoredPosition({190.0f, 0.0f});
    coin.GetGameObject().AddComponent<Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    coin.GetGameObject().AddComponent<Button>().onClick.AddListener([&manager] { manager.OnClickCoinHack(); });

    // The manager gets its pointers only here, so steps that read its coin or heart have to come
    // after this function.
    manager.panelCoinHeart = &bar;
    manager.objectCurrency = &currency;
    manager.heart = &heart;
    manager.coin = &coin;
    manager.parentSpawnCoin = coin.parentSpawn;
    return currency;
}

}  // namespace

// The order of the calls below is part of the result. Moving one can change what covers what, or
// pass on a pointer that has not been set yet.
UIHomeManager& BuildSceneHome(Scene& scene, const HomeSceneParts& parts) {
    GameObject& camera = scene.CreateObject("mainCamera");
    camera.AddComponent<Camera>().SetBackgroundColor(Color::FromHex(0x221b45));

    GameObject& managerObject = scene.CreateObject("uiHomeManager");
    // Made before the canvas because the bar and the hooks need a manager to fill in.
    auto& manager = managerObject.AddComponent<UIHomeManager>();
    // Escape presses the back button of the panel on top.
    AddEscapeBackKey(scene);

    GameObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();

    // Drawing order: the hub, the lists, the feature panels, the bar, then the pop-ups.
    manager.panelHomeUI = &BuildHub(canvas);
    manager.popupListSongFreeMode = &PopupListSongFreemode::Build(canvas);
    manager.popupListSongStoryMode = &PopupListSongStoryMode::Build(canvas);
    // The layer takes its place below the bar now, so panels added to it later are still drawn
    // under the bar.
    GameObject& featureLayer = AddFull(canvas, "featurePanels");
    BuildCurrencyBar(canvas, manager);
    // The hub is built before the bar and so could not be given the coin display at that time.
    manager.panelHomeUI->storeCoin = manager.coin;
    // Both hooks are optional. Calling an empty std::function would throw, so each is tested
    // first.
    if (parts.buildFeaturePanels) parts.buildFeaturePanels(featureLayer, manager);
    // Takes the heart display, which BuildCurrencyBar has set by now.
    manager.popupGetHeart = &BuildPopupGetHeart(canvas, manager.heart);
    manager.popupNoNetwork = &BuildPopupNoNetwork(canvas);
    // The returned panel is not handed to the manager here, unlike the pop-ups above.
    PanelCountDown::Build(canvas);
    if (parts.buildDeveloperPanel) parts.buildDeveloperPanel(canvas, manager);
    return manager;
}

}  // namespace Beatclash::UI::HomeUI
