/*
 * Assembles the feature panels of the home scene as object trees. Each builder here creates a
 * root, adds the panel's component, fills its pointers and button handlers while laying out the
 * children, and hides the root at the end. Children made later are drawn over earlier ones, so the
 * order of calls is also the layering. The last function ties this to UIHomeManager: it turns the
 * manager's screens and displays into HomeLinks, builds the panels with them, and stores the
 * resulting pointers back in the manager.
 */
#include "ui/home/HomePanelsBuilder.h"
#include "ui/home/EscapeBack.h"

#include "data/DataLuckyWheel.h"
#include "economy/StoreCoin.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "ui/home/ElementDailyGift.h"
#include "ui/home/ElementLuckyWheel.h"
#include "ui/home/ElementQuest.h"
#include "ui/home/ElementRate.h"
#include "ui/home/ElementShopSkin.h"
#include "ui/home/PanelDailygift.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PanelLuckyWheel.h"
#include "ui/home/PanelMoreGames.h"
#include "ui/home/PanelQuest.h"
#include "ui/home/PanelRate.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/PanelShopSkin.h"
#include "ui/home/PanelWidgets.h"
#include "ui/home/PopupGiftLuckyWheel.h"
#include "ui/home/PopupOfferClaimX2.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using namespace Widgets;

namespace {

constexpr const char* FRAME = "ui/panels/frame.svg";
constexpr const char* POPUP_FRAME = "ui/panels/popup_frame.svg";
constexpr const char* BUTTON_GREEN = "ui/panels/button_green.svg";
constexpr const char* BUTTON_BLUE = "ui/panels/button_blue.svg";
constexpr const char* BUTTON_BACK = "ui/panels/button_back.svg";
constexpr const char* BUTTON_CLOSE = "ui/panels/button_close.svg";
constexpr const char* VIDEO = "ui/panels/video.svg";
constexpr const char* TITLE = "ui/panels/title_ribbon.svg";
// The top of the panels' area, under the coin-and-heart bar.
constexpr float TITLE_Y = 470.0f;

// A full-screen panel: a dim over the hub, its frame and its title.
GameObject& PanelRoot(GameObject& parent, const std::string& name, const std::string& title, Vec2 frameSize,
                      float frameY = -20.0f) {
    GameObject& root = parent.CreateChild(name);
    root.AddComponent<RectTransform>().Stretch();
    // The backdrop comes first so that the frame, the title and whatever the caller adds are drawn
    // above it.
    Backdrop(root);
    Picture(root, "imgFrame", FRAME, {0.0f, frameY}, frameSize);
    Picture(root, "imgTitle", TITLE, {0.0f, TITLE_Y}, {520.0f, 120.0f});
    TermLabel(root, "txtTitle", title, {0.0f, TITLE_Y + 6.0f}, {460.0f, 80.0f}, 46.0f, GOLD);
    return root;
}

Button& BackButton(GameObject& root, const std::string& name, std::function<void()> onClick) {
    Button& button = MakeButton(root, name, BUTTON_BACK, {-292.0f, TITLE_Y}, {96.0f, 96.0f}, std::move(onClick));
    // No condition is passed, so a panel using this button never keeps Escape for itself.
    MarkEscapeBack(button);
    return button;
}

// A button with a centred caption, and a video mark on its left when `video`.
Button& CaptionButton(GameObject& parent, const std::string& name, const char* sprite, const std::string& term,
                      Vec2 position, Vec2 size, bool video, std::function<void()> onClick) {
    Button& button = MakeButton(parent, name, sprite, position, size, std::move(onClick));
    // The mark's centre lies 44 units in from the left edge: on a button 320 wide that is -160 +
    // 44 = -116. The caption moves 24 units right to make room for it.
    if (video) Picture(button.GetGameObject(), "imgVideo", VIDEO, {-size.x / 2.0f + 44.0f, 0.0f}, {60.0f, 60.0f});
    TermLabel(button.GetGameObject(), "txtCaption", term, {video ? 24.0f : 0.0f, 0.0f}, {size.x - 40.0f, size.y},
              38.0f);
    return button;
}

}  // namespace

PanelLuckyWheel& BuildPanelLuckyWheel(GameObject& parent, const HomeLinks& links) {
    GameObject& root = PanelRoot(parent, "panelLuckyWheel", "Lucky Wheel", {660.0f, 960.0f});
    auto& panel = root.AddComponent<PanelLuckyWheel>();
    // The links are copied into the panel, so the caller's HomeLinks may be a local that ends with
    // the call.
    panel.links = links;
    constexpr Vec2 WHEEL_CENTRE{0.0f, 70.0f};

    Picture(root, "imgWheelRim", "ui/panels/wheel_rim.svg", WHEEL_CENTRE, {620.0f, 620.0f});
    GameObject& wheel = Child(root, "objWheel", WHEEL_CENTRE, {560.0f, 560.0f});
    Picture(wheel, "imgWheel", "ui/panels/wheel.svg", {0.0f, 0.0f}, {560.0f, 560.0f});
    panel.objWheel = &wheel;
    for (int i = 0; i < Data::DataLuckyWheel::SEGMENT_COUNT; ++i) {
        // The segments all share the wheel's centre and size, with the gift and its text set above
        // that centre. Turning a segment about its centre therefore carries both round the rim. No
        // angle is set here.
        GameObject& segment = Child(wheel, "segment" + std::to_string(i), {0.0f, 0.0f}, {560.0f, 560.0f});
        auto& element = segment.AddComponent<ElementLuckyWheel>();
        element.imgGift = &Picture(segment, "imgGift", "", {0.0f, 158.0f}, {72.0f, 72.0f});
        element.txtGift = &Label(segment, "txtGift", "", {0.0f, 228.0f}, {150.0f, 46.0f}, 32.0f, Color::White());
        element.txtGift->SetWrap(false);  // one line across the segment, smaller when long
        panel.listElementLucky.push_back(&element);
    }
    // The count is taken from the filled list, and LoadContent runs after both are ready. Moving
    // either line above the loop would leave the panel with no segments to work on.
    panel.numberOfGift = static_cast<int>(panel.listElementLucky.size());
    panel.LoadContent();

    // The pointer is a child of the root and not of objWheel, so it stays still while the wheel
    // turns. Its centre is at 70 + 300 = 370.
    Picture(root, "imgPointer", "ui/panels/wheel_pointer.svg", {0.0f, WHEEL_CENTRE.y + 300.0f}, {80.0f, 96.0f});
    // The hub is a second spin button with the same handler as the large one below. It also
    // belongs to the root, so it does not turn with the wheel, and it is made after the wheel so
    // as to lie on top.
    Button& centre = MakeButton(root, "btnSpin_1", "ui/panels/wheel_hub.svg", WHEEL_CENTRE, {150.0f, 150.0f},
                                [&panel] { panel.OnClickSpin(); });
    TermLabel(centre.GetGameObject(), "txtCaption", "Spin", {0.0f, 0.0f}, {130.0f, 60.0f}, 34.0f, GOLD);
    panel.btnSpin_1 = &centre;

    // The video mark is the spin button's first child, shown when no free spin is held.
    Button& spin =
        MakeButton(root, "btnSpin", BUTTON_GREEN, {0.0f, -330.0f}, {320.0f, 112.0f}, [&panel] { panel.OnClickSpin(); });
    // This picture has to be created before the caption to keep its place as first child.
    Picture(spin.GetGameObject(), "imgVideo", VIDEO, {-116.0f, 0.0f}, {62.0f, 62.0f});
    TermLabel(spin.GetGameObject(), "txtCaption", "Spin", {20.0f, 0.0f}, {220.0f, 90.0f}, 46.0f).SetWrap(false);
    panel.btnSpin = &spin;
    panel.txtCountTime = &Label(root, "txtCountTime", "", {0.0f, -428.0f}, {360.0f, 56.0f}, 38.0f, GOLD);
    panel.btnExit = &BackButton(root, "btnExit", [&panel] { panel.OnClickBackHome(); });

    // The gift pop-up, over the wheel.
    GameObject& popupRoot = root.CreateChild("popupGiftLuckyWheel");
    popupRoot.AddComponent<RectTransform>().Stretch();
    auto& popup = popupRoot.AddComponent<PopupGiftLuckyWheel>();
    // This pop-up marks no button for Escape. Its full-screen backdrop ends the search in
    // TopEscapeBack before the wheel's own back button is reached.
    Backdrop(popupRoot, 0.6f);
    // The frame, gift and buttons hang under one child, kept in popup.obj, so the content can be
    // handled apart from the backdrop behind it.
    GameObject& content = Child(popupRoot, "obj", {0.0f, 40.0f}, {560.0f, 560.0f});
    Picture(content, "imgFrame", POPUP_FRAME, {0.0f, 0.0f}, {560.0f, 560.0f});
    Picture(content, "imgShine", "ui/panels/shine.svg", {0.0f, 90.0f}, {360.0f, 360.0f});
    popup.imgGift = &Picture(content, "imgGift", "", {0.0f, 90.0f}, {170.0f, 170.0f});
    popup.txtGift = &Label(content, "txtGift", "", {0.0f, -40.0f}, {400.0f, 80.0f}, 64.0f, GOLD);
    popup.btnClaim = &CaptionButton(content, "btnClaim", BUTTON_BLUE, "Claim", {-128.0f, -190.0f}, {230.0f, 96.0f},
                                    false, [&popup] { popup.OnClickClam(); });
    popup.btnClaimX2 = &CaptionButton(content, "btnClaimX2", BUTTON_GREEN, "x2", {128.0f, -190.0f}, {230.0f, 96.0f},
                                      true, [&popup] { popup.OnClickClamX2(); });
    popup.obj = &content;
    // Panel and pop-up point at each other without owning: the pop-up is a child of the panel's
    // root, so both belong to the same tree.
    popup.panelLuckyWheel = &panel;
    panel.popupGiftLuckyWheel = &popup;
    // The pop-up is switched off separately from the panel, so activating the root later shows the
    // wheel without it.
    popupRoot.SetActive(false);

    root.SetActive(false);
    return panel;
}

PanelDailygift& BuildPanelDailygift(GameObject& parent, const HomeLinks& links) {
    GameObject& root = PanelRoot(parent, "panelDailygift", "Daily Gift", {660.0f, 960.0f});
    auto& panel = root.AddComponent<PanelDailygift>();
    panel.links = links;
    GameObject& cards = Child(root, "listElementDailyGifts", {0.0f, 60.0f}, {620.0f, 760.0f});
    for (int i = 0; i < 7; ++i) {
        const bool last = i == 6;
        // The first row starts below the title ribbon and the back button; the wide card ends
        // above the next-day button.
        const Vec2 size = last ? Vec2{600.0f, 200.0f} : Vec2{190.0f, 228.0f};
        // The first six cards fill two rows of three, and the seventh lies alone below them. For i
        // = 4 the column is 1 and the row 1, giving x = -205 + 205 = 0 and y = 215 - 245 = -30.
        const Vec2 position =
            last ? Vec2{0.0f, -290.0f}
                 : Vec2{-205.0f + 205.0f * static_cast<float>(i % 3), 215.0f - 245.0f * static_cast<float>(i / 3)};
        const std::string wide = last ? "_wide" : "";
        // The card is made without a handler because the component that answers the press lives on
        // this same object and does not exist yet. The listener is added further down.
        Button& card =
            MakeButton(cards, "day" + std::to_string(i + 1), "ui/panels/day_card" + wide + ".svg", position, size);
        GameObject& object = card.GetGameObject();
        auto& element = object.AddComponent<ElementDailyGift>();
        element.sprSelect = "ui/panels/day_select" + wide + ".svg";
        element.sprShadowDay = "ui/panels/day_shadow" + wide + ".svg";
        // The selection frame is 16 units larger than the card each way, so 8 units show on every
        // side. Aspect keeping is turned off to let it stretch to that box.
        element.imgSelect =
            &Picture(object, "imgSelect", element.sprSelect, {0.0f, 0.0f}, {size.x + 16.0f, size.y + 16.0f});
        element.imgSelect->SetPreserveAspect(false);
        element.txtDay =
            &Label(object, "txtDay", "", {0.0f, size.y / 2.0f - 30.0f}, {size.x - 10.0f, 44.0f}, 30.0f, GOLD);
        element.imgGift = &Picture(object, "imgGift", "", {0.0f, last ? -6.0f : 2.0f}, {96.0f, 96.0f});
        element.txtGift = &Label(object, "txtGift", "", {0.0f, -size.y / 2.0f + 34.0f}, {size.x - 10.0f, 48.0f}, 34.0f);
        element.imgCheck = &Picture(object, "imgCheck", "ui/panels/check.svg", {0.0f, 0.0f}, {110.0f, 110.0f});
        card.onClick.AddListener([&element] { element.OnClickButton(); });
        element.button = &card;
        panel.listElementDailyGifts.push_back(&element);
    }
    // The content is loaded once all seven cards are in the list, while the panel is still being
    // built.
    panel.LoadContent();
    panel.btnNextDayADS = &CaptionButton(root, "btnNextDayADS", BUTTON_GREEN, "Next day", {0.0f, -420.0f},
                                         {360.0f, 104.0f}, true, [&panel] { panel.OnClickNextDayADS(); });
    panel.btnExit = &BackButton(root, "btnExit", [&panel] { panel.OnClickBackHome(); });
    root.SetActive(false);
    return panel;
}

PanelQuest& BuildPanelQuest(GameObject& parent, const HomeLinks& links) {
    GameObject& root = PanelRoot(parent, "panelQuest", "Daily Quest", {660.0f, 960.0f});
    auto& panel = root.AddComponent<PanelQuest>();
    panel.links = links;

    // The line template, copied once per quest into the list.
    auto line = GameObject::CreateTemplate("elementQuest");
    // The template is laid out like an ordinary object but has no parent in the scene. The
    // variable `line` owns it until it is handed to the panel.
    Place(*line, {0.0f, 0.0f}, {600.0f, 88.0f});
    auto& element = line->AddComponent<ElementQuest>();
    auto& strip = line->AddComponent<Image>();
    strip.SetSprite("ui/panels/quest_line.svg");
    // The strip is only a background, so it is kept from catching presses.
    strip.SetRaycastTarget(false);
    element.imgSquare = &Picture(*line, "imgSquare", "ui/panels/check_box.svg", {-250.0f, 0.0f}, {64.0f, 64.0f});
    element.imgCheck = &Picture(*line, "imgCheck", "ui/panels/check.svg", {-246.0f, 6.0f}, {70.0f, 70.0f});
    element.txtQuest =
        &Label(*line, "txtQuest", "", {-5.0f, 0.0f}, {390.0f, 80.0f}, 24.0f, Color::White(), TextAnchor::MiddleLeft);
    element.txtCount =
        &Label(*line, "txtCount", "", {242.0f, 0.0f}, {100.0f, 60.0f}, 28.0f, GOLD, TextAnchor::MiddleRight);
    // Ownership moves to the panel here. The object itself stays where it is in memory, so
    // `element` remains valid, but `line` must not be used after this.
    panel.elementQuestSpawn = std::move(line);
    // The list's parent has the size of a single line, 600 by 88, and sits near the top of the
    // frame.
    panel.parent = &Child(root, "listElementQuest", {0.0f, 345.0f}, {600.0f, 88.0f});

    panel.imgCoin = &Picture(root, "imgCoin", "art/icons/coin_pile.svg", {-70.0f, -285.0f}, {96.0f, 96.0f});
    panel.txtValueGift = &Label(root, "txtValueGift", "", {50.0f, -285.0f}, {180.0f, 80.0f}, 52.0f, GOLD);
    // The coin pile's rectangle is also kept as posSpawnCoin, so moving the picture moves that
    // position with it.
    panel.posSpawnCoin = panel.imgCoin->GetGameObject().GetComponent<RectTransform>();
    panel.btnClaim = &CaptionButton(root, "btnClaim", BUTTON_BLUE, "Claim", {0.0f, -400.0f}, {320.0f, 104.0f}, false,
                                    [&panel] { panel.OnClickClaim(); });
    // The panel keeps no pointer to this button, which can only be reached through its name in the
    // tree.
    BackButton(root, "btnBackHome", [&panel] { panel.OnClickBackHome(); });

    GameObject& popupRoot = root.CreateChild("popupOfferClaimX2");
    popupRoot.AddComponent<RectTransform>().Stretch();
    auto& popup = popupRoot.AddComponent<PopupOfferClaimX2>();
    Backdrop(popupRoot, 0.6f);
    Picture(popupRoot, "imgFrame", POPUP_FRAME, {0.0f, 40.0f}, {560.0f, 560.0f});
    Picture(popupRoot, "imgShine", "ui/panels/shine.svg", {0.0f, 130.0f}, {340.0f, 340.0f});
    popup.imgGift = &Picture(popupRoot, "imgGift", "", {0.0f, 130.0f}, {170.0f, 170.0f});
    popup.txtValueGift = &Label(popupRoot, "txtValueGift", "", {0.0f, 0.0f}, {400.0f, 80.0f}, 64.0f, GOLD);
    popup.btnClaim = &CaptionButton(popupRoot, "btnClaim", BUTTON_BLUE, "Claim", {-128.0f, -150.0f}, {230.0f, 96.0f},
                                    false, [&popup] { popup.OnClickClaim(); });
    popup.btnClaimX2 = &CaptionButton(popupRoot, "btnClaimX2", BUTTON_GREEN, "x2", {128.0f, -150.0f}, {230.0f, 96.0f},
                                      true, [&popup] { popup.OnClickClaimX2(); });
    popup.btnExit = &MakeButton(popupRoot, "btnExit", BUTTON_CLOSE, {250.0f, 290.0f}, {84.0f, 84.0f},
                                [&popup] { popup.OnClickExit(); });
    // The pop-up is created after the panel's back button and so drawn above it. While it is open,
    // Escape meets this close button first and leaves the panel behind it open.
    MarkEscapeBack(*popup.btnExit);
    // The pop-up has its own copy of the coin display pointer, which is null when the links were
    // given none.
    popup.coin = links.coin;
    popup.panelQuest = &panel;
    panel.popupOfferClaimX2 = &popup;
    popupRoot.SetActive(false);

    root.SetActive(false);
    return panel;
}

PanelShopSkin& BuildPanelShopSkin(GameObject& parent, const HomeLinks& links) {
    // The shop's frame is taller and set lower than the default: 1080 units centred on -40 reach
    // from 500 down to -580.
    GameObject& root = PanelRoot(parent, "panelShopSkin", "Skin Shop", {680.0f, 1080.0f}, -40.0f);
    auto& panel = root.AddComponent<PanelShopSkin>();
    panel.links = links;
    GameObject& coinSlot = Child(root, "objCoin", {210.0f, 575.0f}, {240.0f, 76.0f});
    // The shop builds a coin display of its own, separate from the one in links.coin, and keeps it
    // in storeCoin.
    panel.storeCoin = &StoreCoin::Build(coinSlot);

    Picture(root, "imgStage", "ui/panels/shop_stage.svg", {0.0f, 250.0f}, {420.0f, 300.0f});
    GameObject& preview = Child(root, "skeletonPlayer", {0.0f, 160.0f}, {300.0f, 300.0f});
    auto& skeleton = preview.AddComponent<SkeletonInterfaceComponent>();
    skeleton.skeletonName = "boy";
    skeleton.startingAnimation = "idle";
    skeleton.pixelsPerUnit = 1.3f;
    panel.skeletonPlayer = &skeleton;

    // The card template, copied once per catalogue item into the grid.
    auto card = GameObject::CreateTemplate("elementShopSkin");
    Place(*card, {0.0f, 0.0f}, {196.0f, 250.0f});
    auto& cardImage = card->AddComponent<Image>();
    cardImage.SetSprite("ui/panels/skin_card.svg");
    auto& select = card->AddComponent<Button>();
    // The card itself is the button for choosing a skin, with its own picture as the target
    // graphic. The buy button is a separate child.
    select.SetTargetGraphic(&cardImage);
    auto& element = card->AddComponent<ElementShopSkin>();
    // These fields point into the template's own tree. A copy needs them moved to its own
    // children, and OnCloned receives the copy map for that, so a new pointer field has to be
    // considered there too.
    element.btnSelect = &select;
    element.imgSelect = &Picture(*card, "imgSelect", "ui/panels/skin_owned.svg", {0.0f, 0.0f}, {206.0f, 260.0f});
    element.imgSelect->SetPreserveAspect(false);
    element.imgSkin = &Picture(*card, "imgSkin", "", {0.0f, 22.0f}, {150.0f, 170.0f});
    element.imgShadow = &Picture(*card, "imgShadow", "ui/panels/skin_shadow.svg", {0.0f, 0.0f}, {196.0f, 250.0f});
    element.imgShadow->SetPreserveAspect(false);
    // The shadow is filled from the bottom up, so a partial fill uncovers the top of the card. A
    // fill of 0.828, the value of SHADOW_ENOUGH_COIN, covers 207 of its 250 units and leaves 43
    // clear.
    element.imgShadow->SetType(Image::Type::Filled);
    element.imgShadow->SetFillMethod(FillMethod::Vertical);
    element.imgShadow->SetFillOrigin(FillOrigin::Bottom);
    GameObject& lock = Child(*card, "skeletonLock", {0.0f, -14.0f}, {90.0f, 90.0f});
    auto& lockSkeleton = lock.AddComponent<SkeletonInterfaceComponent>();
    lockSkeleton.skeletonName = "lock";
    lockSkeleton.startingAnimation = "idle";
    lockSkeleton.pixelsPerUnit = 1.1f;
    element.skeletonLock = &lockSkeleton;
    element.imgCheck = &Picture(*card, "imgCheck", "ui/panels/check.svg", {66.0f, 96.0f}, {60.0f, 60.0f});
    // This text shares the strip at y = -96 with the buy button, the video mark and the coin
    // value. They would overlap if shown together, so a card's state has to choose between them.
    element.txtUsing = &Label(*card, "txtUsing", "", {0.0f, -96.0f}, {186.0f, 44.0f}, 28.0f, GOLD);
    element.txtUsing->SetWrap(false);  // one word: smaller when long, never two lines over the card
    // No listener is attached to either card button here: one capturing `element` would act on the
    // template and not on the copy that was pressed.
    Button& buy = MakeButton(*card, "btnBuySkin", BUTTON_GREEN, {0.0f, -96.0f}, {176.0f, 58.0f});
    element.btnBuySkin = &buy;
    element.imgCoin = &Picture(buy.GetGameObject(), "imgCoin", "art/icons/coin.svg", {-52.0f, 0.0f}, {40.0f, 40.0f});
    element.txtCostSkin = &Label(buy.GetGameObject(), "txtCostSkin", "", {18.0f, 0.0f}, {110.0f, 48.0f}, 30.0f);
    element.txtFree = &TermLabel(*card, "txtFree", "Free", {0.0f, 98.0f}, {180.0f, 44.0f}, 30.0f, GOLD);
    element.txtFree->SetWrap(false);
    element.imgADS = &Picture(*card, "imgADS", VIDEO, {-54.0f, -96.0f}, {52.0f, 52.0f});
    element.txtValueCoin = &Label(*card, "txtValueCoin", "", {22.0f, -96.0f}, {120.0f, 48.0f}, 32.0f, GOLD);
    GameObject& sparkle = Child(*card, "efectUnlock", {0.0f, 30.0f}, {200.0f, 200.0f});
    sparkle.AddComponent<Image>().SetSprite("ui/panels/shine.svg");
    sparkle.GetComponent<Image>()->SetRaycastTarget(false);
    // Hidden in the template, so that the copies start without the sparkle.
    sparkle.SetActive(false);
    element.efectUnlock = &sparkle;
    // From here the panel owns the template and `card` is empty, so further changes to the card
    // belong above this line.
    panel.elementShopSkin = std::move(card);
    panel.objParent = &Child(root, "listElementShopSkin", {0.0f, -105.0f}, {640.0f, 250.0f});

    panel.btnBackHome = &BackButton(root, "btnBackHome", [&panel] { panel.OnClickBackHome(); });
    root.SetActive(false);
    return panel;
}

PanelSetting& BuildPanelSetting(GameObject& parent, const HomeLinks& links) {
    // The root is laid out directly because PanelRoot does not hand back its title label, which
    // this panel keeps in txtSetting. The sizes match PanelRoot's defaults.
    GameObject& root = parent.CreateChild("panelSetting");
    root.AddComponent<RectTransform>().Stretch();
    Backdrop(root);
    Picture(root, "imgFrame", FRAME, {0.0f, -20.0f}, {660.0f, 960.0f});
    Picture(root, "imgTitle", TITLE, {0.0f, TITLE_Y}, {520.0f, 120.0f});
    auto& panel = root.AddComponent<PanelSetting>();
    panel.links = links;
    panel.txtSetting = &Label(root, "txtSetting", "", {0.0f, TITLE_Y + 6.0f}, {460.0f, 80.0f}, 46.0f, GOLD);

    // One row describes one switch. The two member pointers say which image field of the panel
    // receives the fill and which method a press calls, so a single loop can build them all.
    struct Row {
        const char* name;
        const char* term;
        const char* icon;
        Image* PanelSetting::*fill;
        void (PanelSetting::*click)();
    };
    const Row rows[] = {
        {"btnChangeMusic", "Music", "ui/panels/icon_music.svg", &PanelSetting::imgIconMusic,
         &PanelSetting::ClickChangeMusic},
        {"btnChangeSound", "Sound", "ui/panels/icon_sound.svg", &PanelSetting::imgIconSound,
         &PanelSetting::ClickChangeSound},
        {"btnChangeVibration", "Vibration", "ui/panels/icon_vibration.svg", &PanelSetting::imgIconVibration,
         &PanelSetting::ClickChangeVibration},
        {"btnChangeOpponentNote", "Opponent notes", "ui/panels/icon_notes.svg", &PanelSetting::imgIconOpponentNote,
         &PanelSetting::ClickChangeOpponentNote},
    };
    // The language first: its list opens downwards over the switches.
    float y = 190.0f;
    panel.txtLanguage = &Label(root, "txtLanguage", "", {-150.0f, 330.0f}, {300.0f, 70.0f}, 34.0f);
    GameObject& dropObject = Child(root, "drop", {150.0f, 330.0f}, {280.0f, 84.0f});
    auto& dropImage = dropObject.AddComponent<Image>();
    dropImage.SetSprite("ui/panels/dropdown.svg");
    auto& drop = dropObject.AddComponent<Dropdown>();
    drop.SetTargetGraphic(&dropImage);
    Image& caption = Picture(dropObject, "imgCaption", "", {-96.0f, 0.0f}, {60.0f, 44.0f});
    Text& captionText = Label(dropObject, "txtCaption", "", {14.0f, 0.0f}, {150.0f, 60.0f}, 24.0f);
    std::vector<Dropdown::OptionData> options;
    for (std::size_t i = 0; i < Localization::LANGUAGES.size(); ++i) {
        // A picture that fails to load leaves an empty sprite, and the language is still listed.
        Sprite tag = Sprite::Load("ui/panels/lang_" + std::to_string(i) + ".svg").value_or(Sprite{});
        // Each language is named in itself, in its own font; one whose font is not installed
        // is named in English and cannot be picked until it is.
        const LanguageInfo& info = LANGUAGE_INFO[i];
        // Whether the font is installed decides both the name shown and, through the fourth value
        // of the option, whether it can be picked.
        const bool drawable = Localization::HasFont(info.name);
        options.push_back({std::string(drawable ? info.nativeName : info.name), tag,
                           Localization::FontFor(info.name, false), drawable, "Font missing"});
    }
    drop.SetOptions(std::move(options));
    // Names of the children are cut from the button's name: "btnChangeMusic" gives "imgMusic" here
    // and "txtChangeMusic" on the label. A new row must keep the "btnChange" prefix for both to
    // come out right.
    for (const Row& row : rows) {
        Picture(root, "img" + std::string(row.name).substr(std::string_view("btnChange").size()), row.icon,
                {-240.0f, y}, {80.0f, 80.0f});
        TermLabel(root, std::string("txt") + (row.name + 3), row.term, {-60.0f, y}, {280.0f, 70.0f}, 34.0f);
        // The method pointer is captured by value because `rows` is a local array that is gone by
        // the time the switch is pressed.
        Button& toggle = MakeButton(root, row.name, "ui/panels/switch_track.svg", {200.0f, y}, {170.0f, 80.0f},
                                    [&panel, click = row.click] { (panel.*click)(); });
        Image& fill =
            Picture(toggle.GetGameObject(), "imgFill", "ui/panels/switch_fill.svg", {0.0f, 0.0f}, {170.0f, 80.0f});
        fill.SetPreserveAspect(false);
        // The fill grows from the left, so the fill amount decides how much of the track it
        // covers.
        fill.SetType(Image::Type::Filled);
        fill.SetFillMethod(FillMethod::Horizontal);
        fill.SetFillOrigin(FillOrigin::Left);
        panel.*row.fill = &fill;
        // The rows step down by 118: 190, 72, -46 and -164. After the last one y is -282, which
        // puts the Options button at -302, so an added row pushes that button down too.
        y -= 118.0f;
    }

    drop.SetCaptionImage(&caption);
    drop.SetCaptionText(&captionText);
    drop.fontSize = 28.0f;
    drop.itemHeight = 60.0f;
    // The index sent by the list is dropped, and the panel is only told that the selection
    // changed.
    drop.onValueChanged.AddListener([&panel](int) { panel.SelectLanguage(false); });
    // The panel gets the list once its options, caption and listener are in place.
    panel.drop = &drop;

    panel.btnOptions = &CaptionButton(root, "btnOptions", BUTTON_BLUE, "Options", {0.0f, y - 20.0f}, {340.0f, 100.0f},
                                      false, [&panel] { panel.OnClickOptions(); });
    BackButton(root, "btnBackHome", [&panel] { panel.OnClickBackHome(); });
    root.SetActive(false);
    return panel;
}

PanelRate& BuildPanelRate(GameObject& parent) {
    GameObject& root = parent.CreateChild("panelRate");
    root.AddComponent<RectTransform>().Stretch();
    auto& panel = root.AddComponent<PanelRate>();
    Backdrop(root);
    Picture(root, "imgFrame", POPUP_FRAME, {0.0f, 0.0f}, {620.0f, 700.0f}).SetPreserveAspect(false);
    // The picture comes from the panel's own sprPlayer, so the component has to be added before
    // this line.
    panel.imgPlayer = &Picture(root, "imgPlayer", panel.sprPlayer, {0.0f, 170.0f}, {220.0f, 220.0f});
    TermLabel(root, "txtTitle", "Enjoying the game?", {0.0f, 10.0f}, {560.0f, 70.0f}, 40.0f, GOLD);
    TermLabel(root, "txtAsk", "Tap a star to rate us", {0.0f, -50.0f}, {560.0f, 56.0f}, 30.0f);
    GameObject& stars = Child(root, "listElementRate", {0.0f, -160.0f}, {560.0f, 110.0f});
    for (int i = 0; i < 5; ++i) {
        // The stars are 110 apart and centred as a group, from -220 for the first to 220 for the
        // fifth. The index is captured by value and starts at zero, so the fifth star reports 4.
        Button& star = MakeButton(stars, "star" + std::to_string(i), "ui/panels/star_off.svg",
                                  {-220.0f + 110.0f * static_cast<float>(i), 0.0f}, {100.0f, 100.0f},
                                  [&panel, i] { panel.CheckAmountStarRate(i); });
        auto& element = star.GetGameObject().AddComponent<ElementRate>();
        // The star's picture is the button's own image, not a child of it.
        element.imgStar = star.GetGameObject().GetComponent<Image>();
        for (int k = 0; k < 2; ++k) {
            // Each star carries two hidden bursts, the shine first and the sparkle second. At 150
            // units they reach beyond the star, which is 100 wide.
            Image& burst =
                Picture(star.GetGameObject(), "particle" + std::to_string(k),
                        k == 0 ? "ui/panels/shine.svg" : "ui/panels/sparkle.svg", {0.0f, 0.0f}, {150.0f, 150.0f});
            burst.GetGameObject().SetActive(false);
            element.listParticleClickRate.push_back(&burst.GetGameObject());
        }
        panel.listElementRate.push_back(&element);
    }
    panel.btnBackHome = &MakeButton(root, "btnBackHome", BUTTON_CLOSE, {270.0f, 310.0f}, {84.0f, 84.0f},
                                    [&panel] { panel.OnClickBackHome(); });
    // This panel has a close button instead of the usual back button, so the mark for Escape is
    // added by hand.
    MarkEscapeBack(*panel.btnBackHome);
    root.SetActive(false);
    return panel;
}

HomePanels BuildHomePanels(GameObject& canvas, const HomeLinks& links) {
    HomePanels panels;
    // The panels become children of the canvas in this order, so where two are open at once the
    // later one is drawn on top.
    panels.panelLuckyWheel = &BuildPanelLuckyWheel(canvas, links);
    panels.panelDailygift = &BuildPanelDailygift(canvas, links);
    panels.panelQuest = &BuildPanelQuest(canvas, links);
    panels.panelShopSkin = &BuildPanelShopSkin(canvas, links);
    panels.panelSetting = &BuildPanelSetting(canvas, links);
    panels.panelRate = &BuildPanelRate(canvas);
    // The rate panel takes no links, so its way back to the hub is set here. It may be an empty
    // function when the caller gave none.
    panels.panelRate->onClosed = links.showHomeUI;
    panels.panelMoreGames = &PanelMoreGames::Build(canvas, links);
    return panels;
}

void BuildHomePanels(GameObject& canvas, UIHomeManager& manager) {
    UIHomeManager* home = &manager;
    HomeLinks links;
    links.showHub = [home] {
        // The hub is looked up when the link is called and not now, so the manager may receive
        // panelHomeUI after the panels are built.
        if (home->panelHomeUI) home->panelHomeUI->ShowPanel();
    };
    links.showHomeUI = [home] { home->ShowPanelHomeUI(); };
    // Unlike the functions around them, the two displays are copied at once. The manager must have
    // them before this call, or the panels keep null pointers.
    links.coin = manager.coin;
    links.heart = manager.heart;
    // The pop-up is opened for the display that asked, which lets the shop pass its own. The
    // parent it spawns under is read from the manager at that moment.
    links.showNotEnoughCoin = [home](StoreCoin* display) {
        home->ShowPopupNotEnough(0, display, home->parentSpawnCoin);
    };
    const HomePanels panels = BuildHomePanels(canvas, links);
    // The manager receives plain pointers, while the canvas tree holds the panels themselves.
    manager.panelLuckyWheel = panels.panelLuckyWheel;
    manager.panelDailygift = panels.panelDailygift;
    manager.panelQuest = panels.panelQuest;
    manager.panelShopSkin = panels.panelShopSkin;
    manager.panelSetting = panels.panelSetting;
    manager.panelRate = panels.panelRate;
    manager.panelMoreGames = panels.panelMoreGames;
}

}  // namespace Beatclash::UI::HomeUI
