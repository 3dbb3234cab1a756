/*
 * Runs one song row of the free-mode list: filling it, stepping its difficulty, and playing,
 * trying or buying its song. InitSong resolves the song's ids and opponent, ActiveButton picks the
 * locked or unlocked controls, and InitTypePlay writes the difficulty and facts. Play and try both
 * put the choice into VariableSystem with SetDataTMP before StartBattle. Buying charges and
 * unlocks at once, and FinishPurchase refreshes the row when the wait is over. The screen's
 * launching and video flags let a row see that a battle or video has already been started.
 */
#include "ui/home/ElementListSong.h"

#include <algorithm>
#include <cstdint>

#include "data/DataBoss.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/SongFacts.h"
#include "data/StoryMode.h"
#include "data/UserSongs.h"
#include "economy/ActionHelper.h"
#include "economy/SaturatingMath.h"
#include "economy/StoreCoin.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"
#include "ui/home/HomeLaunch.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using Data::TypePlay;

namespace {

// Catalogue positions are in the menu's old world units; a unit is this many canvas units.
constexpr float MENU_UNIT = 12.0f;
// The catalogue's scales are for a figure this much larger than ours.
constexpr float FREE_MODE_SCALE = 0.7f;
constexpr float STORY_MODE_SCALE = 1.1f;

}  // namespace

std::string MenuSkinOf(Data::NameBoss nameBoss, bool freeModeRow) {
    using Data::NameBoss;
    // The free-mode flag matters only for Boss00 and Boss39: in a story list both fall through to
    // the empty name at the end.
    if (freeModeRow && nameBoss == NameBoss::Boss00) return "Skin_AfterTheWeek";
    if (nameBoss == NameBoss::Boss03) return "Normal";
    if (nameBoss == NameBoss::Boss30 || nameBoss == NameBoss::Boss31 || nameBoss == NameBoss::Boss32) {
        return std::string(Data::EnumName(nameBoss));
    }
    if (freeModeRow && nameBoss == NameBoss::Boss39) return "Skin_Shadow";
    return "";
}

void PlaceMenuSkeleton(SkeletonInterfaceComponent& skeleton, int idBoss, bool freeModeRow, Vec2 base) {
    GameObject& object = skeleton.GetGameObject();
    const Data::Vector3 position = freeModeRow ? Data::DataBoss::GetPositionLoadSkeletonInListSongFreeMode(idBoss)
                                               : Data::DataBoss::GetPositionLoadSkeletonInListSongStoryMode(idBoss);
    const Data::Vector3 scale = freeModeRow ? Data::DataBoss::GetLocalScaleLoadBossInListSongFreeMode(idBoss)
                                            : Data::DataBoss::GetLocalScaleLoadBossInListSongStoryMode(idBoss);
    const float figure = freeModeRow ? FREE_MODE_SCALE : STORY_MODE_SCALE;
    if (RectTransform* rect = object.transform.Rect()) {
        // The catalogue's offset is added to the layout's spot: a catalogue x of 2 puts the figure
        // 24 canvas units further along than base.x.
        rect->SetAnchoredPosition({base.x + position.x * MENU_UNIT, base.y + position.y * MENU_UNIT});
    }
    // The list's figure factor multiplies the catalogue's own scale, so a catalogue scale of 1
    // gives 0.7 in a free-mode row and 1.1 in a story row.
    object.transform.SetLocalScale({scale.x * figure, scale.y * figure});
    object.transform.SetLocalRotation(Data::DataBoss::GetAngleSkeleton(idBoss));
}

TypePlay ElementListSong::StepTypePlay(TypePlay current, int id) {
    const int value = static_cast<int>(current);
    if (id == 0) return static_cast<TypePlay>((value + 1) % 3);
    // Adding 2 modulo 3 is one step back without a negative value: 0 gives 2, whereas (0 - 1) % 3
    // would be -1 in C++ and no valid difficulty.
    if (id == 1) return static_cast<TypePlay>((value + 2) % 3);
    return current;
}

// Fills the row from idTab, idSong and nameSong, which must be set before. Despite the parameter's
// name, false is the full fill: true skips LoadBoss, so a difficulty step or a finished purchase
// refreshes the row without restarting the opponent's figure.
void ElementListSong::InitSong(bool isInitFirst) {
    PanelBase::Show();
    GetGameObject().SetName(LowerCase(nameSong));
    // Resolved before anything below is shown, because ShowFacts looks up length, tempo and level
    // by this id and LoadBoss uses the opponent found on the next line.
    idSongInDataSong = Data::DataSong::GetIdByNameSong(LowerCase(nameSong));
    nameBoss = Data::FreeMode::GetNameBoss(idTab, idSong);
    if (!isInitFirst) LoadBoss();
    if (txtCoin) txtCoin->SetText(std::to_string(Data::FreeMode::GetCostSong(idTab, idSong)));
    if (txtNameSong) txtNameSong->SetText(ShownName(nameSong));
    ActiveButton(Data::FreeMode::CheckSongUnlock(nameSong));
    GameObject* badge = imgLock ? imgLock->GetGameObject().Child(0) : nullptr;
    if (badge) {
        if (auto* image = badge->GetComponent<Image>()) {
            image->SetSprite(Data::DataSong::GetSprRating(Data::FreeMode::GetRatioRating(idTab, idSong)));
        }
    }
    // An unlocked song without a score on its chosen difficulty shows no score frame or badge.
    // This has to follow ActiveButton, which has just switched both on. In a built row the score
    // text is a child of the frame and disappears with it.
    if (Data::FreeMode::CheckSongUnlock(nameSong) &&
        Data::FreeMode::GetScoreSong(idTab, idSong, Data::FreeMode::GetTypePlay(idTab, idSong)) == 0) {
        if (badge) badge->SetActive(false);
        if (imgLock) imgLock->GetGameObject().SetActive(false);
    }
    // A negative id only shows the stored difficulty. It is also what ends the round trip, since a
    // real step in InitTypePlay calls InitSong again.
    InitTypePlay(-1);
}

void ElementListSong::LoadBoss() {
    if (!skeletonBoss) return;
    const int idBoss = Data::DataBoss::GetIDByNameBoss(nameBoss);
    skeletonBoss->skeletonName = Data::DataBoss::GetSkeletonBoss(idBoss);
    skeletonBoss->initialSkinName = MenuSkinOf(nameBoss, true);
    skeletonBoss->startingAnimation = "idle";
    PlaceMenuSkeleton(*skeletonBoss, idBoss, true, BOSS_SPOT);
    // Comes last, when the skeleton, skin and starting animation have all been set.
    skeletonBoss->Initialize(true);
}

void ElementListSong::ActiveButton(bool isState) {
    // Takes a pointer to a component of any type and skips null, so a row lacking some of its
    // parts can still be switched.
    auto show = [](auto* part, bool shown) {
        if (part) part->GetGameObject().SetActive(shown);
    };
    show(btnWatchAds, !isState);
    show(btnBuy, !isState);
    show(skeleLock, !isState);
    show(btnPlay, isState);
    if (objDifficul) objDifficul->SetActive(isState);
    show(imgLock, isState);
    if (imgLock) {
        if (GameObject* badge = imgLock->GetGameObject().Child(0)) badge->SetActive(isState);
    }
    show(txtScore, isState);
    // This is the song's best score over GetMaxScore, while InitSong decides whether the frame
    // shows from the chosen difficulty's score alone.
    if (isState && txtScore) txtScore->SetText(std::to_string(Data::FreeMode::GetMaxScore(idTab, idSong)));
}

std::string ElementListSong::ShownName(const std::string& nameSong) {
    // An empty display name means the song is not one of the player's own, and the catalogue name
    // is used in upper case.
    const std::string own = Data::UserSongs::DisplayName(nameSong);
    return own.empty() ? Localization::ToUpperName(nameSong) : own;
}

void ElementListSong::ShowFacts(TypePlay typePlay) {
    const Data::SongFacts& facts = Data::SongFactsTable::Of(idSongInDataSong);
    if (txtLength) txtLength->SetText(Data::FormatSongLength(facts.lengthSeconds));
    if (txtBpm) LocalizedText::Of(*txtBpm).SetTerm("{0} BPM", {std::to_string(facts.bpm)}, false);
    if (txtLevel) {
        const int level = facts.level[static_cast<std::size_t>(typePlay)];
        // A level of 0 or less is shown as "-" rather than as a number.
        LocalizedText::Of(*txtLevel).SetTerm("Lv. {0}", {level > 0 ? std::to_string(level) : "-"}, false);
    }
}

void ElementListSong::InitTypePlay(int id) {
    const TypePlay current = Data::FreeMode::GetTypePlay(idTab, idSong);
    const TypePlay next = StepTypePlay(current, id);
    // A term, so that a change of language reaches the label at once.
    if (txtDifficul) LocalizedText::Of(*txtDifficul).SetTerm(std::string(ActionHelper::TypePlayTerm(next)));
    ShowFacts(next);
    if (id < 0) return;
    // Stored before the refresh, because InitSong reads the difficulty back for the score check
    // and the label. From Hard (2), id 0 gives (2 + 1) % 3 = 0, Easy is stored, and InitSong
    // returns here with -1 to show it.
    Data::FreeMode::SetTypePlay(idTab, idSong, next);
    InitSong(true);
}

void ElementListSong::SetChosen(bool chosen) {
    // Found by name, so it depends on Build calling the frame picture "imgFrame"; a row without
    // one is left as it is.
    GameObject* frame = GetGameObject().Find("imgFrame");
    Image* image = frame ? frame->GetComponent<Image>() : nullptr;
    // A warm light over the frame picture marks the row whose song is previewing.
    if (image) image->SetColor(chosen ? Color{1.0f, 0.86f, 0.55f, 1.0f} : Color::White());
}

void ElementListSong::OnClickChangeDifficul(int id) {
    SoundClickExit();
    InitTypePlay(id);
    // The row is selected after the step, so the list finds the new difficulty already stored.
    if (popupListSong) popupListSong->SelectRow(*this);
}

// Relies on InitSong having run for this row, since idSongInDataSong and nameBoss are filled
// there.
void ElementListSong::SetDataTMP() {
    VariableSystem::NameSong(LowerCase(nameSong));
    VariableSystem::CurrentSong(idSong);
    VariableSystem::IdTabSelected(idTab);
    VariableSystem::IDSong(idSongInDataSong);
    VariableSystem::IdBoss(Data::DataBoss::GetIDByNameBoss(nameBoss));
    SoundClick();
    VariableSystem::TypePlay(Data::FreeMode::GetTypePlay(idTab, idSong));
}

void ElementListSong::OnClickPlay() {
    if (!Data::FreeMode::CheckSongUnlock(nameSong)) return;
    PopupListSongFreemode* screen = popupListSong ? popupListSong->screen : nullptr;
    if (screen && screen->IsLaunching()) return;  // a battle is already on its way
    // Written before the hearts are checked, so the choice is stored even when the press ends at
    // the popup for more hearts.
    SetDataTMP();
    if (!HasHeartToPlay()) {
        if (UIHomeManager::instance) UIHomeManager::instance->ShowPopupGetHeart();
        return;
    }
    // Set before the battle starts, so that a further press on any row of this screen returns at
    // the IsLaunching check.
    if (screen) screen->MarkLaunching();
    StartBattle(true);
}

void ElementListSong::OnClickWatchADS() {
    PopupListSongFreemode* screen = popupListSong ? popupListSong->screen : nullptr;
    // A successful BeginVideo opens a wait that EndVideo must close with the same token: in the
    // answer below, or after the call when no video was shown.
    if (!screen || !screen->BeginVideo()) return;  // one video at a time
    SetDataTMP();
    const int token = screen->VideoToken();
    const std::string name = LowerCase(nameSong);
    // The answer may arrive after the screen is gone. The weak pointer is tested before the raw
    // screen pointer is used, and the name is copied, so the callback needs nothing from the row.
    std::weak_ptr<const int> life = screen ? screen->Life() : std::weak_ptr<const int>{};
    const bool shown =
        ActionHelper::ShowRewardAds(TRY_PLACEMENT, idSong + 1, [screen, token, name, life](bool complete) {
            // Only the answer to the video still awaited counts, once, and only while the screen lives.
            if (!screen || life.expired() || !screen->EndVideo(token)) return;
            if (!complete) return;
            ActionHelper::LogRewardShow(TRY_REWARD, name);
            screen->MarkLaunching();
            StartBattle(false);
        });
    // No video was shown: no answer will come to end the wait for it.
    if (!shown) screen->EndVideo(token);
}

void ElementListSong::OnClickBuy() {
    const int price = Data::FreeMode::GetCostSong(idTab, idSong);
    // A price of 0 or less is not sold here, and purchasing_ turns away a second press until
    // FinishPurchase clears it, so one purchase cannot be charged twice.
    if (price <= 0 || purchasing_) return;
    UIHomeManager* manager = UIHomeManager::instance.Get();
    if (VariableSystem::StoreCoin() < price) {
        if (manager) manager->ShowPopupNotEnough(0, manager->coin, manager->parentSpawnCoin);
        return;
    }
    purchasing_ = true;
    SoundClick();
    PopupListSongFreemode* screen = popupListSong ? popupListSong->screen : nullptr;
    if (btnBuy) btnBuy->SetInteractable(false);
    if (btnWatchAds) btnWatchAds->SetInteractable(false);
    // The way back stays shut, like the tabs further down, until FinishPurchase opens both again.
    if (screen && screen->btnBackHome) screen->btnBackHome->SetInteractable(false);

    float wait = UNLOCK_WAIT_WITHOUT_ANIMATION;
    SkeletonAnimationState* state = skeleLock ? skeleLock->GetAnimationState() : nullptr;
    if (state && skeleLock->GetSkeleton()) {
        // With a lock animation the wait is exactly its length, so the row changes to its play
        // controls when the lock has finished opening; otherwise the fixed half second applies.
        wait = skeleLock->GetSkeleton()->Data().GetAnimationDuration(animUnLock);
        // Added before the animation starts, so its "Effect" event finds a listener. That event
        // times the sound and the burst to the picture.
        state->AddEventListener([this](SkeletonTrackEntry&, const EventData& event) {
            if (event.name != "Effect") return;
            if (SoundMusicManager::instance) SoundMusicManager::instance->ClickButtonPlayFree();
            if (efectUnlock) efectUnlock->SetActive(true);
        });
        state->SetAnimation(0, animUnLock, false);
    }

    // Coins and unlock are stored now, not when the wait ends: the timer only finishes the
    // display, and a song already paid for does not depend on it.
    VariableSystem::StoreCoin(SaturatingSubtract(VariableSystem::StoreCoin(), price));
    // The sum is made in 64 bits before it is narrowed: 2147483647 + 100 would overflow an int.
    VariableSystem::TotalCoinSpent(
        SaturateToInt32(static_cast<std::int64_t>(VariableSystem::TotalCoinSpent()) + price));
    if (manager && manager->coin) manager->coin->SetCoin(price, -1);
    Data::FreeMode::UnlockSong(idTab, idSong);
    // Follows UnlockSong, so the check of the week is made with this song already unlocked.
    MarkWeekWhenCompleted(nameSong);

    if (screen) screen->OffBtnTab(false);
    // Owned by the manager, which lives as long as the scene: the purchase always finishes,
    // even if the row is hidden meanwhile, and never after the scene is gone.
    GameObject* owner = manager ? &manager->GetGameObject() : &GetGameObject();
    ActionHelper::StartAction([this] { FinishPurchase(); }, wait, false, owner);
}

void ElementListSong::FinishPurchase() {
    purchasing_ = false;
    PopupListSongFreemode* screen = popupListSong ? popupListSong->screen : nullptr;
    if (screen && screen->btnBackHome) screen->btnBackHome->SetInteractable(true);
    if (screen) screen->OffBtnTab(true);
    if (efectUnlock) efectUnlock->SetActive(false);
    if (skeleLock) skeleLock->Initialize(true);  // back to the closed lock for the next time it shows
    // The song now counts as unlocked, so this refresh swaps the price and video buttons for the
    // play controls.
    InitSong(true);
}

bool MarkWeekWhenCompleted(const std::string& nameSong) {
    const std::string lower = LowerCase(nameSong);
    const int week = Data::StoryMode::GetIDWeekByNameSong(lower);
    // A song of no week opens none (the lookup's week 0 is only its fallback).
    bool inWeek = false;
    // Looks for the song in the week that was returned, ignoring case, to tell a real member from
    // the fallback.
    for (const auto& config : Data::StoryMode::GetListSongConfig(week)) {
        for (const auto& song : config.listSongStoryMode) inWeek = inWeek || LowerCase(song.nameSong) == lower;
    }
    if (!inWeek || !Data::StoryMode::CheckUnlock(week)) return false;
    VariableSystem::SetUnlockAllSongStoryMode(lower, true);
    const std::vector<int> sorted = VariableSystem::GetListIDWeekSort();
    // Only a week not yet on the list is added, so a repeated call leaves no duplicate.
    if (std::find(sorted.begin(), sorted.end(), week) == sorted.end()) VariableSystem::SetListIDWeekSort(nameSong);
    return true;
}

ElementListSong& ElementListSong::Build(GameObject& parent, PopupListSong& list) {
    GameObject& object = parent.CreateChild("row");
    // Hung by its top edge: the list places each row's top a gap below the previous one.
    Place(object, {0.0f, 0.0f}, {ROW_WIDTH, ROW_HEIGHT}, {0.5f, 1.0f}).SetPivot({0.5f, 1.0f});
    auto& row = object.AddComponent<ElementListSong>();
    row.popupListSong = &list;
    AddFull(object, "imgFrame").AddComponent<Image>().SetSprite("ui/home/row_frame.svg");

    GameObject& boss = object.CreateChild("skeletonBoss");
    Place(boss, BOSS_SPOT, {140.0f, 140.0f});
    row.skeletonBoss = &boss.AddComponent<SkeletonInterfaceComponent>();

    row.txtNameSong = &AddText(object, "txtNameSong", "", {-50.0f, 50.0f}, {290.0f, 40.0f}, 32.0f,
                               TextAnchor::MiddleLeft, Color::White());
    // One line under the name: length, tempo, level.
    row.txtLength = &AddText(object, "txtLength", "", {-160.0f, 13.0f}, {70.0f, 28.0f}, 21.0f, TextAnchor::MiddleLeft,
                             Color::White());
    row.txtBpm =
        &AddText(object, "txtBpm", "", {-70.0f, 13.0f}, {110.0f, 28.0f}, 21.0f, TextAnchor::MiddleLeft, Color::White());
    row.txtLevel =
        &AddText(object, "txtLevel", "", {35.0f, 13.0f}, {80.0f, 28.0f}, 21.0f, TextAnchor::MiddleLeft, GOLD);
    // Side by side on one line: a longer translation ("{0} BPM" in Arabic) gets smaller rather
    // than running into its neighbour.
    for (Text* fact : {row.txtLength, row.txtBpm, row.txtLevel}) {
        fact->SetWrap(false);
        fact->SetShrinkToFit(true);
    }
    row.imgLock = &AddImage(object, "imgLock", "ui/home/score_frame.svg", {-40.0f, -30.0f}, {300.0f, 56.0f});
    // Must stay the first child of imgLock, ahead of the score text: InitSong and ActiveButton
    // reach the badge as Child(0).
    AddImage(row.imgLock->GetGameObject(), "imgRating", "", {-120.0f, 0.0f}, {48.0f, 48.0f}).SetPreserveAspect(true);
    row.txtScore = &AddText(row.imgLock->GetGameObject(), "txtScore", "0", {30.0f, 0.0f}, {220.0f, 50.0f}, 30.0f,
                            TextAnchor::MiddleCenter, GOLD);

    GameObject& difficulty = object.CreateChild("objDifficul");
    Place(difficulty, {205.0f, 36.0f}, {260.0f, 60.0f});
    row.objDifficul = &difficulty;
    row.btnBackDifficul =
        &AddButton(difficulty, "btnBackDifficul", "ui/home/arrow_left.svg", {-108.0f, 0.0f}, {46.0f, 50.0f});
    row.txtDifficul = &AddText(difficulty, "txtDifficul", "", {0.0f, 0.0f}, {170.0f, 50.0f}, 26.0f);
    row.btnNextDifficul =
        &AddButton(difficulty, "btnNextDifficul", "ui/home/arrow_right.svg", {108.0f, 0.0f}, {46.0f, 50.0f});

    row.btnPlay = &AddButton(object, "btnPlay", "ui/home/button_green.svg", {215.0f, -34.0f}, {200.0f, 66.0f});
    LocalizedText::Of(AddCaption(*row.btnPlay, "", 36.0f)).SetTerm("Play");

    // The price and video buttons take up the same place as the difficulty arrows and the play
    // button. They can overlap because ActiveButton shows only one of the two sets.
    row.btnBuy = &AddButton(object, "btnBuy", "ui/home/button_yellow.svg", {215.0f, 30.0f}, {210.0f, 64.0f});
    AddImage(row.btnBuy->GetGameObject(), "imgCoin", "art/icons/coin.svg", {-70.0f, 0.0f}, {44.0f, 44.0f})
        .SetRaycastTarget(false);
    row.txtCoin = &AddText(row.btnBuy->GetGameObject(), "txtCoin", "0", {20.0f, 0.0f}, {140.0f, 50.0f}, 32.0f);
    row.btnWatchAds = &AddButton(object, "btnWatchAds", "ui/home/button_video.svg", {215.0f, -38.0f}, {210.0f, 58.0f});
    Text& tryCaption = AddCaption(*row.btnWatchAds, "", 30.0f);
    // Right of the video mark the button's picture carries at its left.
    if (RectTransform* rect = tryCaption.GetGameObject().transform.Rect()) {
        // With a centred anchor and pivot the caption runs from 22 - 73 = -51 to 95 on a button
        // reaching from -105 to 105, which leaves 54 units at the left for the mark.
        rect->SetAnchoredPosition({22.0f, 0.0f});
        rect->SetSizeDelta({146.0f, 58.0f});
    }
    LocalizedText::Of(tryCaption).SetTerm("Try");

    GameObject& lock = object.CreateChild("skeleLock");
    Place(lock, {-270.0f, -30.0f}, {90.0f, 90.0f});
    row.skeleLock = &lock.AddComponent<SkeletonInterfaceComponent>();
    row.skeleLock->skeletonName = "skeletons/lock/lock.json";
    row.skeleLock->startingAnimation = "idle";
    lock.transform.SetLocalScale(0.8f);

    Image& burst = AddImage(object, "efectUnlock", "ui/home/unlock_burst.svg", {-270.0f, -10.0f}, {170.0f, 170.0f});
    burst.SetRaycastTarget(false);
    // Hidden until the lock animation's "Effect" event shows it, and hidden again by
    // FinishPurchase.
    burst.GetGameObject().SetActive(false);
    row.efectUnlock = &burst.GetGameObject();

    // The listeners hold a reference to this row, whose own child objects carry the buttons.
    row.btnPlay->onClick.AddListener([&row] { row.OnClickPlay(); });
    row.btnBuy->onClick.AddListener([&row] { row.OnClickBuy(); });
    row.btnWatchAds->onClick.AddListener([&row] { row.OnClickWatchADS(); });
    // The ids are those of StepTypePlay: the right arrow sends 0 for a step up, the left one 1 for
    // a step down.
    row.btnNextDifficul->onClick.AddListener([&row] { row.OnClickChangeDifficul(0); });
    row.btnBackDifficul->onClick.AddListener([&row] { row.OnClickChangeDifficul(1); });
    return row;
}

}  // namespace Beatclash::UI::HomeUI
