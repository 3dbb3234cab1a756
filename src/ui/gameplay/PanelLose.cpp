/*
 * Runs two panels that close a battle: the lose screen, and the countdown to the next song of a
 * story week. Each Show copies the battle's result or position out of VariableSystem, and the ways
 * out write back what the next scene needs before they load it. In free mode the lose screen plays
 * a chain of tweens that ends with the buttons; in story mode it shows the boss and the buttons at
 * once. PanelNextSong is driven by Update, which steps its count once a second and then loads the
 * next song.
 */
#include "ui/gameplay/PanelLose.h"

#include <cmath>

#include "data/DataBoss.h"
#include "data/DataQuest.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/SongKeys.h"
#include "data/StoryMode.h"
#include "economy/ActionHelper.h"
#include "economy/SaturatingMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TweenManager.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"
#include "ui/gameplay/GameplayNavigation.h"
#include "ui/gameplay/GameplayRemote.h"
#include "ui/gameplay/GameplaySound.h"
#include "ui/gameplay/NumberCounting.h"
#include "ui/gameplay/PopupNotEnough.h"
#include "ui/gameplay/UIGameplayManager.h"

namespace Beatclash::UI::GamePlayUI {

namespace {
constexpr int QUEST_STORY_FIGHT = 5;
constexpr const char* NO_RATING_PICTURE = "ui/gameplay/no_rating.svg";
Platform::TweenManager& Tweens() { return Platform::Engine::Current().Tweens(); }
}  // namespace

void PanelLose::Show() {
    PanelBase::Show();
    // The panel can be shown again, so the flag that lets only one exit through is cleared each
    // time.
    left_ = false;
    buttonsShown_ = false;
    nameSong = VariableSystem::NameSong();
    typeMode = VariableSystem::TypeMode();
    totalScore = VariableSystem::TotalScore();
    totalCombo = VariableSystem::TotalCombo();
    currentSong = VariableSystem::CurrentSong();
    currentWeek = VariableSystem::CurrentWeek();
    typePlay = VariableSystem::TypePlay();
    levelCurrent = VariableSystem::LevelCurrent();
    nameBoss = Data::StoryMode::GetNameBoss(currentWeek, currentSong);
    Sound::MusicGameOver();

    // These start hidden because later steps bring them in: ShowNumber activates the texts,
    // ConfigButton the buttons, and the free mode sequence the rating. Parts that are not set are
    // skipped.
    for (Platform::GameObject* hidden :
         {txtCombo ? &txtCombo->GetGameObject() : nullptr, txtScore ? &txtScore->GetGameObject() : nullptr,
          imgRating ? &imgRating->GetGameObject() : nullptr, btnReplay, btnSongList, objTotalScoreStoryMode}) {
        if (hidden) hidden->SetActive(false);
    }

    if (typeMode == Data::NameMode::StoryMode) {
        if (objRating) objRating->SetActive(false);
        if (objTotalScore) objTotalScore->SetActive(false);
        if (objTotalScoreStoryMode) objTotalScoreStoryMode->SetActive(true);
        LoadBoss();
        ConfigButton();
        // The fight quest is marked for a lost story battle too, since this branch runs on a
        // defeat.
        Data::DataQuest::SetFinishQuest(QUEST_STORY_FIGHT, true);
        return;
    }
    if (objRating) objRating->SetActive(true);
    if (objTotalScore) objTotalScore->SetActive(true);
    FreeModeSequence();
}

// The banner fills, the rating picture drops in, the numbers count, and the buttons appear.
void PanelLose::FreeModeSequence() {
    if (imgRating) {
        const float ratio = VariableSystem::RatioRatingTMP();
        // A ratio that is missing, infinite or not a number gets the no-rating picture instead of
        // being passed to the rating lookup.
        const bool rated = VariableSystem::HasRatioRatingTMP() && std::isfinite(ratio);
        imgRating->SetSprite(rated ? Data::FreeMode::GetSprRating(ratio) : std::string(NO_RATING_PICTURE));
        imgRating->SetNativeSize();
    }
    // Without a banner there is no tween to hang the sequence on, so the buttons come straight
    // away.
    if (!imgLose) {
        ConfigButton();
        return;
    }
    imgLose->SetFillAmount(0.0f);
    Tweens().Fill(*imgLose, 1.0f, 0.7f).SetEase(Platform::Ease::OutCirc).OnComplete([this] {
        Platform::GameObject* rating = imgRating ? &imgRating->GetGameObject() : nullptr;
        if (!rating) return;
        rating->SetActive(true);
        // The picture starts at five times its size and shrinks to normal, which makes it seem to
        // fall onto the panel.
        rating->transform.SetLocalScale(5.0f);
        Tweens().Scale(rating->transform, 1.0f, 0.5f).SetEase(Platform::Ease::OutCirc).OnComplete([this] {
            ShowNumber(txtScore, totalScore);
            ShowNumber(txtCombo, totalCombo);
            // The wait equals the counting time given in ShowNumber, so the buttons arrive as the
            // numbers settle: 0.7 s of banner, 0.5 s of rating, then timeTotal. The task is tied
            // to the panel's object, as its callback uses the panel.
            Platform::Engine::Current().Tasks().After(
                timeTotal, [this] { ConfigButton(); }, &GetGameObject());
        });
    });
}

void PanelLose::ShowNumber(Platform::Text* text, int value) {
    if (!text) return;
    text->GetGameObject().SetActive(true);
    // Values under COUNT_FROM are written at once, without counting.
    if (value < COUNT_FROM) {
        text->SetText(std::to_string(value));
        return;
    }
    NumberCounting counting;
    // The counting only borrows this curve. That holds because the panel's object is the owner of
    // the task, so the counting ends with it.
    counting.curve = &curve;
    counting.duration = timeTotal;
    CountNumber(GetGameObject(), *text, value, std::move(counting));
}

void PanelLose::ConfigButton() {
    buttonsShown_ = true;
    auto popIn = [](Platform::GameObject* button) {
        if (!button) return;
        button->SetActive(true);
        button->transform.SetLocalScale(0.0f);
        Tweens().Scale(button->transform, 1.0f, 0.7f).SetEase(Platform::Ease::OutCirc);
    };
    // In story mode there is no song list to return to: the replay button stands alone in the
    // middle; in free mode it shares the row with the song-list button.
    const bool withList = typeMode == Data::NameMode::FreeMode;
    if (btnReplay) {
        if (auto* rect = btnReplay->GetComponent<Platform::RectTransform>()) {
            const Platform::Vec2 at = rect->AnchoredPosition();
            // Only the horizontal position changes; the height set in the layout is kept.
            rect->SetAnchoredPosition({withList ? -BUTTON_X : 0.0f, at.y});
        }
    }
    popIn(btnReplay);
    if (withList) popIn(btnSongList);
}

void PanelLose::LoadBoss() {
    if (!skeletonBoss) return;
    // Skeleton and skin must both be chosen before Initialize, which builds the figure from them.
    skeletonBoss->skeletonName = Data::DataBoss::GetSkeletonBossInGame(nameBoss);
    if (nameBoss == Data::NameBoss::Boss03) {
        skeletonBoss->initialSkinName = "Normal";
    } else if (nameBoss == Data::NameBoss::Boss30 || nameBoss == Data::NameBoss::Boss31 ||
               nameBoss == Data::NameBoss::Boss32) {
        // For these three bosses the skin carries the same name as the enum value, so the names
        // table is indexed by the value itself.
        skeletonBoss->initialSkinName =
            std::string(Data::EnumNames<Data::NameBoss>::names[static_cast<std::size_t>(nameBoss)]);
    } else {
        // Clears the skin a previous boss may have left, since the component is reused when the
        // panel is shown again.
        skeletonBoss->initialSkinName.clear();
    }
    skeletonBoss->Initialize(true);
    if (nameBoss == Data::NameBoss::Boss10) {
        if (auto* rect = skeletonBoss->GetGameObject().GetComponent<Platform::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    }
}

void PanelLose::OnClickReplay() {
    if (left_) return;
    // This check comes before left_ is set, so a player without hearts sees the pop-up and can
    // still use every button afterwards.
    if (VariableSystem::StoreHeart() <= 0) {
        if (auto* manager = UIGameplayManager::instance.Get(); manager && manager->popupNotEnough) {
            manager->popupNotEnough->ShowPopup(TypeNotEnough::Heart, nullptr, nullptr);
        }
        return;
    }
    // From here a second press, on this or another exit button, does nothing; without it a quick
    // double press would pay two hearts.
    left_ = true;
    if (ActionHelper::IsAndroid && GameplayRemote::Current().Inter_ReplayInLose) {
        ActionHelper::CheckShowInter("Inter_ReplayInLose_" + ModeName(typeMode), nameSong, TypeInter::Gameplay);
    }
    // One heart is paid for each replay, so 3 become 2. It is taken before the scene reloads.
    VariableSystem::StoreHeart(SaturatingSubtract(VariableSystem::StoreHeart(), 1));
    Sound::Click();
    VariableSystem::TotalScore(0);
    ReloadGameplay();
}

void PanelLose::OnClickReturnListSong() {
    if (left_) return;
    left_ = true;
    // Unlike the replay's interstitial, this one does not depend on a remote switch and covers
    // both mobile platforms.
    if (ActionHelper::IsAndroid || ActionHelper::IsIOS) {
        ActionHelper::CheckShowInter("Inter_Lose_BackListSong_" + ModeName(typeMode), nameSong, TypeInter::Gameplay);
    }
    Sound::ClickPlayFree();
    // Set before the load, because the home scene uses it to open on the song list instead of the
    // hub.
    VariableSystem::ShowListSong(true);
    LoadSceneHome();
}

void PanelLose::OnClickBackHome() {
    if (left_) return;
    left_ = true;
    // A next-song countdown still running could reload the battle while the home scene is being
    // loaded, so it is stopped first.
    if (auto* manager = UIGameplayManager::instance.Get(); manager && manager->panelNextSong)
        manager->panelNextSong->StopCounting();
    Sound::ClickExit();
    LoadSceneHome();
}

// ---- The next song of a story week ----

void PanelNextSong::Show() {
    PanelBase::Show();
    Sound::CountDown();
    currentSong = VariableSystem::CurrentSong();
    currentWeek = VariableSystem::CurrentWeek();
    timeCurrent = timeCount;
    timeStep = 0.0f;
    isCount = true;
    ShowCount();
}

void PanelNextSong::ShowCount() {
    if (txtCount) {
        txtCount->SetText(Platform::Localization::Instance().TranslateUpper("Next song in") + "\n" +
                          std::to_string(timeCurrent));
    }
}

void PanelNextSong::Update() {
    if (!isCount) return;
    timeStep += static_cast<float>(Platform::Engine::Current().GetClock().DeltaTime());
    if (timeStep < 1.0f) return;
    // The remainder is dropped, so a long frame counts as one step and never skips a number.
    timeStep = 0.0f;
    Sound::CountDown();
    --timeCurrent;
    // Zero is shown for a full second as well: a timeCount of 3 shows 3, 2, 1, 0 and loads on the
    // fourth step.
    if (timeCurrent >= 0) {
        ShowCount();
        return;
    }
    LoadNextSong();
}

void PanelNextSong::LoadNextSong() {
    // Stops Update from counting further, so the next song is loaded only once.
    isCount = false;
    const int next = currentSong + 1;
    // The reloaded scene finds its battle through these variables, so song index, name, id and
    // boss must all be written before ReloadGameplay. The name is lower-cased both for storage and
    // for the id lookup, which keeps the two in agreement.
    VariableSystem::CurrentSong(next);
    const std::string name = Data::StoryMode::GetNameSongByID(currentWeek, next);
    VariableSystem::NameSong(Data::SongKeys::ToLower(name));
    VariableSystem::IDSong(Data::DataSong::GetIdByNameSong(Data::SongKeys::ToLower(name)));
    VariableSystem::IdBoss(Data::DataBoss::GetIDByNameBoss(Data::StoryMode::GetNameBoss(currentWeek, next)));
    ReloadGameplay();
    Hide();
}

void PanelNextSong::Hide() {
    // Hiding also cancels the countdown, so a closed panel cannot start the next song.
    isCount = false;
    Sound::ClickExit();
    PanelBase::Hide();
}

void PanelNextSong::OnClickHome() {
    // The count stops before the home scene is requested, so the next song cannot load over it.
    isCount = false;
    LoadSceneHome();
}

}  // namespace Beatclash::UI::GamePlayUI
