/*
 * Works out the result of a won battle and presents it in two stages. PanelWin::Show copies the
 * battle's values out of VariableSystem, works out the coin reward, fills the hidden summary of
 * the current mode through SetData and hands the reward to the lucky-coin panel. ShowWin then
 * opens that summary, so it relies on Show having run first. The summaries leave the scene through
 * the shared helpers at the top, and their left_ flag lets one exit through per showing.
 */
#include "ui/gameplay/PanelWin.h"

#include <cmath>

#include "data/DataBoss.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/SongKeys.h"
#include "data/StoryMode.h"
#include "economy/ActionHelper.h"
#include "economy/CounterLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TweenManager.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"
#include "ui/gameplay/GameplayNavigation.h"
#include "ui/gameplay/GameplayRemote.h"
#include "ui/gameplay/GameplaySound.h"
#include "ui/gameplay/NumberCounting.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/WinRecords.h"

namespace Beatclash::UI::GamePlayUI {

namespace {

constexpr const char* NO_RATING_PICTURE = "ui/gameplay/no_rating.svg";
// Catalogue placements on the story results are in stage units; the view is laid out in
// canvas units.
constexpr float CANVAS_UNITS_PER_STAGE_UNIT = 60.0f;

// The way back to the song list of the mode, with its optional interstitial first.
void LeaveForSongList(const std::string& nameSong) {
    Sound::Click();
    if (GameplayRemote::Current().Inter_BackListSong) {
        ActionHelper::CheckShowInter("Inter_Win_BackListSong_" + ModeName(VariableSystem::TypeMode()), nameSong,
                                     TypeInter::Gameplay);
    }
    Sound::ClickPlayFree();
    VariableSystem::ShowListSong(true);
    LoadSceneHome();
}

void LeaveForHub() {
    Sound::ClickExit();
    LoadSceneHome();
}

}  // namespace

// ---- Free mode ----

void WinFreeMode::SetData(int scoreValue, int comboValue, const std::string& song, const std::string& sprRating) {
    score = scoreValue;
    combo = comboValue;
    nameSong = song;
    if (imgRating) {
        imgRating->SetSprite(sprRating);
        imgRating->SetNativeSize();
    }
}

// SetData has to run before this, since the numbers count up to the stored score and combo.
// Clearing left_ makes the exit buttons work again when the panel is reopened.
void WinFreeMode::Show() {
    left_ = false;
    PanelBase::Show();
    if (panelWin && txtScore) panelWin->TotalText(*txtScore, score, timeInit, "");
    if (panelWin && txtCombo) panelWin->TotalText(*txtCombo, combo, timeInit, "");
}

void WinFreeMode::OnClickBackHome() {
    if (left_) return;
    // Set before leaving, so a second tap on either exit button does nothing.
    left_ = true;
    LeaveForHub();
}

void WinFreeMode::OnClickListSong() {
    if (left_) return;
    left_ = true;
    LeaveForSongList(nameSong);
}

// ---- Story mode ----

void ElementTotalScoreStoryMode::OnCloned(const Platform::CloneMap& copies) {
    // The copy starts with the template's label pointers; without this step Init would write the
    // row's text into the template's labels.
    CounterLayout::Repoint(txtNameSong, copies);
    CounterLayout::Repoint(txtScoreSong, copies);
}

// idSong picks the row, so it has to be set before this call. An index inside the week's list
// gives a song, and one outside it gives the total: with three songs, 0 to 2 are songs and 3 is
// the sum.
void ElementTotalScoreStoryMode::Init(int week) {
    const std::vector<WeekRow> rows = StoryRunRows(week);
    Platform::Localization& words = Platform::Localization::Instance();
    if (idSong >= 0 && idSong < static_cast<int>(rows.size())) {
        const WeekRow& row = rows[static_cast<std::size_t>(idSong)];
        if (txtNameSong) txtNameSong->SetText(Platform::Localization::ToUpperName(row.nameSong));
        if (txtScoreSong) txtScoreSong->SetText(std::to_string(row.score));
    } else {
        if (txtNameSong) txtNameSong->SetText(words.TranslateUpper("Total Score"));
        if (txtScoreSong) txtScoreSong->SetText(std::to_string(StoryRunTotal(rows)));
    }
}

void WinStoryMode::SetData(int scoreValue, Data::NameBoss boss, Data::TypePlay difficulty, const std::string& song,
                           int week) {
    score = scoreValue;
    nameBoss = boss;
    typePlay = difficulty;
    nameSong = song;
    currentWeek = week;
    TotalScoreStoryMode();
}

// rows_ includes the total row, so a week of five songs has six rows and scrolls 6 * 62 - 310 = 62
// units. Five rows take exactly 310 and stay still.
float WinStoryMode::ScrollDistance() const {
    const int count = static_cast<int>(rows_.size());
    return count >= ROWS_BEFORE_SCROLL ? static_cast<float>(count) * ROW_HEIGHT - VIEW_HEIGHT : 0.0f;
}

// Destroys the rows of the last fill before making new ones, so they do not pile up when SetData
// runs again. It reads the score, boss and week that SetData has just stored.
void WinStoryMode::TotalScoreStoryMode() {
    for (ElementTotalScoreStoryMode* row : rows_) row->GetGameObject().Destroy();
    rows_.clear();
    const int songCount = static_cast<int>(StoryRunRows(currentWeek).size());
    if (elementTotalScoreStoryMode && parentSpawn) {
        for (int index = 0; index <= songCount; ++index) {
            Platform::GameObject& copy =
                Platform::GameObject::Instantiate(*elementTotalScoreStoryMode, parentSpawn->GetGameObject());
            copy.SetName("elementTotalScoreStoryMode" + std::to_string(index));
            copy.SetActive(true);
            if (auto* rect = copy.GetComponent<Platform::RectTransform>()) {
                // The half step puts row 0 at -31 and row 1 at -93, each row 62 below the one
                // before.
                rect->SetAnchoredPosition({0.0f, -ROW_HEIGHT * (static_cast<float>(index) + 0.5f)});
            }
            auto* row = copy.GetComponent<ElementTotalScoreStoryMode>();
            if (!row) continue;
            row->idSong = index;
            row->Init(currentWeek);
            rows_.push_back(row);
        }
    }
    LoadBoss();

    // A record when this run's week total reaches the best the week had before the run.
    if (txtHighScore) txtHighScore->GetGameObject().SetActive(score >= WeekBestBeforeRun(currentWeek, typePlay));
    Platform::Localization& words = Platform::Localization::Instance();
    if (txtNameBoss) {
        txtNameBoss->SetText(words.TranslateUpper(
            "Boss: {0}", {Platform::Localization::ToUpperName(Data::DataBoss::GetNameBossShow(nameBoss))}));
    }
    if (txtTypePlay) txtTypePlay->SetText(ActionHelper::GetLocalizeTypePlay(VariableSystem::TypePlay()));
    if (parentSpawn && ScrollDistance() > 0.0f) StartScroll(parentSpawn->AnchoredPosition().y);
}

// Skeleton name and skin are chosen before Initialize, so that it starts with them. Placement
// follows and is skipped when the object has no RectTransform.
void WinStoryMode::LoadBoss() {
    if (!skeletonBoss) return;
    skeletonBoss->skeletonName = Data::DataBoss::GetSkeletonBossInGame(nameBoss);
    const std::string_view member = Data::EnumNames<Data::NameBoss>::names[static_cast<std::size_t>(nameBoss)];
    if (nameBoss == Data::NameBoss::Boss03) {
        skeletonBoss->initialSkinName = "Normal";
    } else if (nameBoss == Data::NameBoss::Boss30 || nameBoss == Data::NameBoss::Boss31 ||
               nameBoss == Data::NameBoss::Boss32) {
        skeletonBoss->initialSkinName = std::string(member);
    } else {
        // The component is reused between results, so a skin name set for an earlier boss must not
        // remain.
        skeletonBoss->initialSkinName.clear();
    }
    skeletonBoss->Initialize(true);
    auto* rect = skeletonBoss->GetGameObject().GetComponent<Platform::RectTransform>();
    if (!rect) return;
    if (nameBoss == Data::NameBoss::Boss10) rect->SetAnchoredPosition({0.0f, 0.0f});
    const Data::Vector3 at = Data::DataBoss::GetPositionLoadBossInWinStoryMode(nameBoss);
    const Data::Vector3 scale = Data::DataBoss::GetLocalScaleLoadBossInWinStoryMode(nameBoss);
    // Stage units become canvas units here: a catalogue x of 2 lands at 120.
    rect->SetAnchoredPosition({at.x * CANVAS_UNITS_PER_STAGE_UNIT, at.y * CANVAS_UNITS_PER_STAGE_UNIT});
    skeletonBoss->GetTransform().SetLocalScale(Platform::Vec2{-scale.x, scale.y});
}

// The rows scroll up through the view and start again, for as long as the panel exists.
void WinStoryMode::StartScroll(float posFrom) {
    if (!parentSpawn) return;
    const Platform::Vec2 at = parentSpawn->AnchoredPosition();
    // Each lap starts at posFrom, not at the current position, and passes the same value on, so
    // the list does not climb by another ScrollDistance lap after lap. The delay holds the first
    // rows still before they move.
    Platform::Engine::Current()
        .Tweens()
        .MoveAnchored(*parentSpawn, {at.x, posFrom + ScrollDistance()}, 2.5f)
        .From(Platform::Vec2{at.x, posFrom})
        .SetDelay(1.0f)
        .OnComplete([this, posFrom] { StartScroll(posFrom); });
}

void WinStoryMode::Show() {
    left_ = false;
    PanelBase::Show();
}

void WinStoryMode::OnClickBackHome() {
    if (left_) return;
    left_ = true;
    LeaveForHub();
}

void WinStoryMode::OnClickListSong() {
    if (left_) return;
    left_ = true;
    LeaveForSongList(nameSong);
}

void WinStoryMode::OnClickNextSong() {
    // Without this guard a double tap would advance CurrentSong twice and skip a song.
    if (left_) return;
    left_ = true;
    Sound::Click();
    const int next = VariableSystem::CurrentSong() + 1;
    VariableSystem::CurrentSong(next);
    // The name is looked up with the new index and stored in lower case, and the id is then found
    // from the stored name. The writes must keep this order and come before the reload.
    VariableSystem::NameSong(Data::SongKeys::ToLower(Data::StoryMode::GetNameSongByID(currentWeek, next)));
    VariableSystem::IDSong(Data::DataSong::GetIdByNameSong(VariableSystem::NameSong()));
    ReloadGameplay();
}

// ---- The win panel ----

void PanelWin::Show() {
    nameSong = VariableSystem::NameSong();
    totalScore = VariableSystem::TotalScore();
    totalCombo = VariableSystem::TotalCombo();
    currentWeek = VariableSystem::CurrentWeek();
    typePlay = VariableSystem::TypePlay();
    typeMode = VariableSystem::TypeMode();
    PanelBase::Show();
    if (winFreeMode) winFreeMode->GetGameObject().SetActive(false);
    if (winStoryMode) winStoryMode->GetGameObject().SetActive(false);

    if (Data::FreeMode::CheckSongUnlock(nameSong)) CountFirstWin(nameSong);

    // A mode handled by neither branch below offers 0, and no reward from an earlier showing
    // remains.
    reward_ = 0;
    if (typeMode == Data::NameMode::StoryMode) {
        nameBoss = Data::StoryMode::GetNameBoss(currentWeek, 0);
        // The week's sum replaces the total read above, so the reward, the summary and the record
        // check all use the same number.
        totalScore = StoryRunTotal(StoryRunRows(currentWeek));
        reward_ = ActionHelper::GetCoinGift(totalScore);
        if (winStoryMode) winStoryMode->SetData(totalScore, nameBoss, typePlay, nameSong, currentWeek);
    } else if (typeMode == Data::NameMode::FreeMode) {
        reward_ = ActionHelper::GetCoinGift(totalScore);
        const float ratio = VariableSystem::RatioRatingTMP();
        // A stored ratio that is NaN or infinite counts as no rating and gets NO_RATING_PICTURE.
        const bool rated = VariableSystem::HasRatioRatingTMP() && std::isfinite(ratio);
        const std::string picture = rated ? Data::FreeMode::GetSprRating(ratio) : NO_RATING_PICTURE;
        if (winFreeMode) winFreeMode->SetData(totalScore, totalCombo, nameSong, picture);
    }
    if (panelLuckyCoin) panelLuckyCoin->ShowPanel(reward_);
    CheckQuest();
}

void PanelWin::ShowWin() {
    if (typeMode == Data::NameMode::StoryMode) {
        if (winStoryMode) winStoryMode->Show();
    } else if (typeMode == Data::NameMode::FreeMode) {
        if (winFreeMode) winFreeMode->Show();
    }
}

Platform::TaskHandle PanelWin::TotalText(Platform::Text& txtChange, int valueWant, float timeInit,
                                         const std::string& strPlus) {
    NumberCounting counting;
    // The count is given a pointer to this panel's curve, not a copy, so the panel must outlive
    // the count.
    counting.curve = &curve;
    counting.duration = timeInit;
    counting.prefix = strPlus;
    counting.onValueChanged = [] { Sound::Total(); };
    return CountNumber(GetGameObject(), txtChange, valueWant, std::move(counting));
}

// The qualified name reaches the free function; the plain name would find this member, which takes
// no arguments.
void PanelWin::CheckQuest() { GamePlayUI::CheckQuest(typeMode, typePlay); }

}  // namespace Beatclash::UI::GamePlayUI
