/*
 * Turns button presses on a hidden panel into changes of the player's saved state. BuildPanelHack
 * creates the widgets, ties each button to a click method and leaves the panel inactive; Show
 * later displays it and repaints the switches. The switches keep no copy of their flags here: a
 * press flips the value in VariableSystem and reads it back for the tint. The coin and heart
 * displays are optional, and without them the saved amounts still change.
 */
#include "devtools/PanelHack.h"

#include <cstdint>
#include <sstream>

#include "ads/CC_Interface.h"
#include "base/Log.h"
#include "data/DataQuest.h"
#include "economy/SaturatingMath.h"
#include "economy/StoreCoin.h"
#include "economy/StoreHeart.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "persistence/VariableSystem.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::DevTools {

using namespace Platform;
using namespace UI::HomeUI;

namespace {

// The sum is made in 64 bits, where two ints cannot overflow, and only then limited: 2147483647 +
// 20000 stays 2147483647.
int AddSaturating(int value, int amount) { return SaturateToInt32(static_cast<std::int64_t>(value) + amount); }

}  // namespace

void PanelHack::Show() {
    PanelBase::Show();
    Init();
}

// Repaints the six switches from the saved flags. Show runs it on each opening, because a flag may
// have changed while the panel was hidden, and ResetHack runs it after clearing flags.
void PanelHack::Init() {
    Tint(btnShow, VariableSystem::IsShowBtnWin());
    Tint(btnAutoPlay, VariableSystem::AutoPlay());
    Tint(btnNoDie, VariableSystem::NoDie());
    Tint(btnRemoveADS, VariableSystem::IsRemoveAdsHack());
    Tint(btnVideoADS, VariableSystem::IsVideo());
    Tint(btnDimentionADS, VariableSystem::IsMediationADS());
}

void PanelHack::Hide() { PanelBase::Hide(); }

void PanelHack::Tint(Button* button, bool on) {
    // A button pointer stays null until BuildPanelHack fills it, so a panel created without that
    // function can still be shown.
    if (!button) return;
    if (auto* image = button->GetGameObject().GetComponent<Image>()) {
        const float level = on ? ON_TINT : 1.0f;
        image->SetColor({level, level, level, 1.0f});
    }
}

void PanelHack::OnClickHackCoin() {
    const int before = VariableSystem::StoreCoin();
    VariableSystem::StoreCoin(AddSaturating(before, HACK_COINS));
    // The display gets the difference really saved, not HACK_COINS. With 2147480000 coins before,
    // the balance stops at 2147483647 and the display is told 3647.
    if (coin) coin->SetCoin(VariableSystem::StoreCoin() - before, 1);
}

void PanelHack::OnClickHackHeart() {
    // The display adds the hearts itself when its counting ends.
    if (heart) {
        heart->SetHeart(HACK_HEARTS, 1);
    } else {
        // Only without a display is the saved amount changed here; doing it in both cases would
        // count the hearts twice.
        VariableSystem::StoreHeart(AddSaturating(VariableSystem::StoreHeart(), HACK_HEARTS));
    }
}

// Simulates a new day by moving the saved day markers back by one while the clock stays as it is,
// so each press adds another day of distance. The free spin is set to 1, not added, and does not
// pile up over several presses.
void PanelHack::OnClickNextDay() {
    VariableSystem::DateGift(SaturatingSubtract(VariableSystem::DateGift(), 1));
    VariableSystem::DayOfYearQuest(SaturatingSubtract(VariableSystem::DayOfYearQuest(), 1));
    VariableSystem::AmountFreeSpinLuckyWheel(1);
}

void PanelHack::OnClickFullQuest(bool isState) {
    for (int id = 0; id < Data::DataQuest::Count(); ++id) Data::DataQuest::SetFinishQuest(id, isState);
}

// The balances are zeroed before InitCoin and InitHeart, so that the displays start again from the
// new values. The call to OnClickNextDay also moves the day markers back once per reset. The three
// ad switches are left as they are, and the closing Init repaints the buttons from what is now
// saved.
void PanelHack::ResetHack() {
    OnClickFullQuest(false);
    OnClickNextDay();
    VariableSystem::StoreCoin(0);
    VariableSystem::StoreHeart(0);
    if (coin) coin->InitCoin();
    if (heart) heart->InitHeart();
    VariableSystem::IsShowBtnWin(false);
    VariableSystem::NoDie(false);
    VariableSystem::AutoPlay(false);
    VariableSystem::OnNoteEnemy(false);
    Init();
}

void PanelHack::OnClickIsShowBtnWin() {
    VariableSystem::IsShowBtnWin(!VariableSystem::IsShowBtnWin());
    Tint(btnShow, VariableSystem::IsShowBtnWin());
}

void PanelHack::OnClickIsAutoPlay() {
    VariableSystem::AutoPlay(!VariableSystem::AutoPlay());
    Tint(btnAutoPlay, VariableSystem::AutoPlay());
}

void PanelHack::OnClickIsNoDie() {
    VariableSystem::NoDie(!VariableSystem::NoDie());
    Tint(btnNoDie, VariableSystem::NoDie());
}

void PanelHack::OnClickRemoveADS() {
    LogInfo("Click remove ads");
    // The flag is flipped first, so the test below sees the new value and removes the banner only
    // when switching on. ActionHelper::ShowRewardAds reads the same flag and then grants rewards
    // without a video.
    VariableSystem::IsRemoveAdsHack(!VariableSystem::IsRemoveAdsHack());
    // The banner goes at once; turning the switch off does not bring it back in this run.
    if (VariableSystem::IsRemoveAdsHack() && CC_Interface::current) CC_Interface::current->DestroyBanner();
    Tint(btnRemoveADS, VariableSystem::IsRemoveAdsHack());
}

void PanelHack::OnClickVideo() {
    VariableSystem::IsVideo(!VariableSystem::IsVideo());
    Tint(btnVideoADS, VariableSystem::IsVideo());
}

void PanelHack::OnClickIsMediationADS() {
    VariableSystem::IsMediationADS(!VariableSystem::IsMediationADS());
    Tint(btnDimentionADS, VariableSystem::IsMediationADS());
}

void PanelHack::OnClickDebug() {
    if (LogConsole* console = LogConsole::Current()) console->TogglePopup();
}

void PanelHack::OnClickWiteData() { OnClickIsNoDie(); }

void PanelHack::OnDrag(const PointerEventData& eventData) {
    std::ostringstream position;
    const Vec2 local = GetGameObject().transform.LocalPosition();
    position << "pos: (" << local.x << ", " << local.y << ")";
    LogInfo(position.str());
    // The pointer's position is taken as it is, not added up from movements, so each event
    // overwrites the last one and a skipped event leaves no lasting offset.
    tmp_x = eventData.position.x;
    tmp_y = eventData.position.y;
    tmp_z = 0.0f;
    if (objChild) {
        if (RectTransform* rect = objChild->transform.Rect()) rect->SetAnchoredPosition({tmp_x, tmp_y});
    }
    std::ostringstream mouse;
    mouse << "mouse pos: (" << tmp_x << ", " << tmp_y << ", " << tmp_z << ")";
    LogInfo(mouse.str());
}

PanelHack& BuildPanelHack(GameObject& parent, UIHomeManager& manager) {
    GameObject& object = AddFull(parent, "panelHack");
    auto& panel = object.AddComponent<PanelHack>();
    // Both displays are copied from the manager now, so they must already be set there; one
    // assigned later does not reach the panel.
    panel.coin = manager.coin;
    panel.heart = manager.heart;
    AddFull(object, "imgBackdrop").AddComponent<Image>().SetColor(Color::FromHex(0x0d0a1a, 0.75f));
    Image& content = AddImage(object, "objChild", "ui/home/popup_frame.svg", {0.0f, 0.0f}, {640.0f, 1000.0f});
    panel.objChild = &content.GetGameObject();
    GameObject& body = content.GetGameObject();
    // Presses on the frame itself drag it (the panel is the nearest handler above it).
    AddText(body, "txtTitle", "DEVELOPER", {0.0f, 450.0f}, {500.0f, 60.0f}, 44.0f, TextAnchor::MiddleCenter, GOLD);

    struct Control {
        const char* name;
        const char* caption;
        void (*action)(PanelHack&);
        // Address of the panel member that receives the created button, or null when the panel
        // keeps no pointer to it.
        Button** field;
    };
    // The order here is the order on screen. The amounts in the first two captions are plain text
    // and must be changed together with HACK_COINS and HACK_HEARTS. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    const Control controls[] = {
        {"btnHackCoin", "+20000 COINS", [](PanelHack& p) { p.OnClickHackCoin(); }, nullptr},
        {"btnHackHeart", "+5 HEARTS", [](PanelHack& p) { p.OnClickHackHeart(); }, nullptr},
        {"btnNextDay", "NEXT DAY", [](PanelHack& p) { p.OnClickNextDay(); }, nullptr},
        {"btnFullQuest", "ALL QUESTS DONE", [](PanelHack& p) { p.OnClickFullQuest(true); }, nullptr},
        {"btnResetHack", "RESET", [](PanelHack& p) { p.ResetHack(); }, nullptr},
        {"btnShow", "WIN BUTTON", [](PanelHack& p) { p.OnClickIsShowBtnWin(); }, &panel.btnShow},
        {"btnAutoPlay", "AUTO PLAY", [](PanelHack& p) { p.OnClickIsAutoPlay(); }, &panel.btnAutoPlay},
        {"btnNoDie", "NO DIE", [](PanelHack& p) { p.OnClickIsNoDie(); }, &panel.btnNoDie},
        {"btnRemoveADS", "NO ADS", [](PanelHack& p) { p.OnClickRemoveADS(); }, &panel.btnRemoveADS},
        {"btnVideoADS", "VIDEO TEST", [](PanelHack& p) { p.OnClickVideo(); }, &panel.btnVideoADS},
        {"btnDimentionADS", "MEDIATION TEST", [](PanelHack& p) { p.OnClickIsMediationADS(); }, &panel.btnDimentionADS},
        {"btnWriteData", "WRITE DATA", [](PanelHack& p) { p.OnClickWiteData(); }, &panel.btnWriteData},
        {"btnDebug", "LOG CONSOLE", [](PanelHack& p) { p.OnClickDebug(); }, nullptr},
        {"btnExit", "CLOSE", [](PanelHack& p) { p.OnClickExit(); }, nullptr},
    };
    int index = 0;
    for (const Control& control : controls) {
        // Two columns, filled row by row: index 5 gives x = 150 and y = 360 - 2 * 105 = 150. The
        // 14 entries end in row 6 at y = -270; one more row would land at -375, too close to the
        // text field at -420.
        const float x = index % 2 == 0 ? -150.0f : 150.0f;
        const float y = 360.0f - static_cast<float>(index / 2) * 105.0f;
        Button& button = AddButton(body, control.name, "ui/home/button_plain.svg", {x, y}, {280.0f, 88.0f});
        AddCaption(button, control.caption, 26.0f);
        // The function pointer is copied because the table is gone when this function returns. The
        // panel is captured by reference and must live as long as its buttons can be pressed.
        auto action = control.action;
        button.onClick.AddListener([&panel, action] { action(panel); });
        if (control.field) *control.field = &button;
        ++index;
    }
    GameObject& input = body.CreateChild("txtInput");
    Place(input, {0.0f, -420.0f}, {560.0f, 70.0f});
    input.AddComponent<Image>().SetColor(Color::FromHex(0xffffff, 0.9f));
    Text& inputText = AddText(input, "txtText", "", {0.0f, 0.0f}, {540.0f, 60.0f}, 28.0f, TextAnchor::MiddleLeft, INK);
    auto& field = input.AddComponent<TextField>();
    field.SetTextComponent(&inputText);
    panel.txtInput = &field;
    // Hidden only once everything is built; the manager's pointer is then the way to reach the
    // panel and call Show.
    object.SetActive(false);
    manager.panelHack = &panel;
    return panel;
}

}  // namespace Beatclash::DevTools
