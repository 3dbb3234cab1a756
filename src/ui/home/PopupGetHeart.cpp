/*
 * Offers hearts for watching a video and adds them to the stored balance when the video is
 * completed. Show opens a request and numbers the showing; OnClickWatch uses up the request and
 * asks for the video, and its answer reaches GetHeart only if it belongs to the same showing. A
 * refused or unfinished video opens the request again. GetHeart pays, refreshes the heart display
 * and hides the pop-up.
 */
#include "ui/home/PopupGetHeart.h"

#include "economy/ActionHelper.h"
#include "economy/SaturatingMath.h"
#include "economy/StoreHeart.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/HomeLayout.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

// A balance of 3 gives only the line about the video; 0 or less puts the out-of-hearts line above
// it.
std::string PopupGetHeart::ContentFor(int heartBalance) {
    Localization& words = Localization::Instance();
    const std::string watch = words.TranslateUpper("Watch a video to get one.");
    if (heartBalance > 0) return watch;
    return words.TranslateUpper("You are out of hearts.") + "\n" + watch;
}

void PopupGetHeart::Show() {
    SoundShowPopup();
    if (txtValueHeart_Inbutton) txtValueHeart_Inbutton->SetText("+" + std::to_string(valueHeart));
    if (txtContent) txtContent->SetText(ContentFor(VariableSystem::StoreHeart()));
    if (imgPlayer) {
        imgPlayer->SetSprite(sprPlayer);
        imgPlayer->SetNativeSize();
    }
    // A new number for each showing makes an answer still due from an earlier one recognisable as
    // late.
    ++showing_;
    requestOpen_ = true;
    PanelBase::Show();
}

void PopupGetHeart::OnClickWatch() {
    SoundClick();
    if (!requestOpen_) return;
    // Lowered before the call, so that an answer arriving during it can raise the flag again
    // without being overwritten.
    requestOpen_ = false;
    const int showing = showing_;
    bool answered = false;
    // Lets the answer find out whether this pop-up still exists. It has to be tested before
    // showing_ or GetGameObject, which are read through this.
    std::weak_ptr<const int> life = alive_.Watch();
    const bool shown = ActionHelper::ShowRewardAds(
        PLACEMENT, VariableSystem::LevelCurrent(), [this, showing, answered, life](bool complete) mutable {
            // A late answer (the pop-up was closed and opened again, or its scene is gone) or a
            // repeated one is dropped.
            if (answered || life.expired() || showing != showing_ || !GetGameObject().ActiveInHierarchy()) return;
            answered = true;
            if (!complete) requestOpen_ = true;  // nothing given: the player may try again
            GetHeart(complete);
        });
    // No video was shown: the player may ask again.
    if (!shown) requestOpen_ = true;
}

void PopupGetHeart::GetHeart(bool isComplete) {
    if (!isComplete) return;
    // The sum is taken in 64 bits: 2147483647 + 1 would overflow an int before it could be
    // limited.
    VariableSystem::StoreHeart(SaturateToInt32(static_cast<std::int64_t>(VariableSystem::StoreHeart()) + valueHeart));
    if (heart) heart->InitHeart();
    ActionHelper::LogRewardShow(REWARD_NAME, "Home_UI");
    SoundClick();
    Hide();
}

void PopupGetHeart::OnClickBack() {
    SoundClick();
    Hide();
}

// Points a clone at its own widgets through the clone map. A new pointer to an object inside the
// pop-up needs a line here as well.
void PopupGetHeart::OnCloned(const CloneMap& copies) {
    Repoint(txtValueHeart_Inbutton, copies);
    Repoint(txtContent, copies);
    Repoint(imgPlayer, copies);
    Repoint(heart, copies);
}

PopupGetHeart& BuildPopupGetHeart(GameObject& parent, StoreHeart* heart) {
    GameObject& object = AddFull(parent, "popupGetHeart");
    auto& popup = object.AddComponent<PopupGetHeart>();
    popup.heart = heart;
    AddFull(object, "imgBackdrop").AddComponent<Image>().SetColor(Color::FromHex(0x0d0a1a, 0.7f));
    GameObject& frame =
        AddImage(object, "imgFrame", "ui/home/popup_frame.svg", {0.0f, 40.0f}, {600.0f, 620.0f}).GetGameObject();
    LocalizedText::Of(
        AddText(frame, "txtTitle", "", {0.0f, 265.0f}, {520.0f, 60.0f}, 46.0f, TextAnchor::MiddleCenter, GOLD))
        .SetTerm("Hearts");
    popup.imgPlayer = &AddImage(frame, "imgPlayer", popup.sprPlayer, {0.0f, 110.0f}, {180.0f, 180.0f});
    popup.imgPlayer->SetPreserveAspect(true);
    popup.txtContent = &AddText(frame, "txtContent", "", {0.0f, -60.0f}, {520.0f, 120.0f}, 30.0f);
    popup.txtContent->SetWrap(true);
    Button& watch = AddButton(frame, "btnWatch", "ui/home/button_video.svg", {0.0f, -200.0f}, {300.0f, 100.0f});
    // The heart lies over the button and ignores presses, so they reach the button beneath.
    AddImage(watch.GetGameObject(), "imgHeart", "art/icons/heart.svg", {-70.0f, 0.0f}, {64.0f, 58.0f})
        .SetRaycastTarget(false);
    // The "+1" stands only until Show writes valueHeart over it.
    popup.txtValueHeart_Inbutton =
        &AddText(watch.GetGameObject(), "txtValueHeart_Inbutton", "+1", {40.0f, 0.0f}, {140.0f, 80.0f}, 44.0f);
    // The listener keeps a reference to the pop-up, whose object is an ancestor of the button.
    watch.onClick.AddListener([&popup] { popup.OnClickWatch(); });
    Button& back = AddButton(frame, "btnBack", "ui/home/button_close.svg", {250.0f, 260.0f}, {84.0f, 84.0f});
    back.onClick.AddListener([&popup] { popup.OnClickBack(); });
    MarkEscapeBack(back);
    // Left inactive once everything is built; Show fills in the texts before the pop-up appears.
    object.SetActive(false);
    return popup;
}

}  // namespace Beatclash::UI::HomeUI
