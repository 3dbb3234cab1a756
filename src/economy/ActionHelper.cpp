/*
 * Computes the values that the battle and several screens share, and passes timers, ads and
 * analytics on to their services. The scoring part reads and writes the battle's state in
 * VariableSystem, so SetRatioRating depends on the mode, difficulty, song and note count saved
 * there beforehand. Ad calls go through AdsGateway and have to cope with no policy being
 * registered. The one piece of state kept here is the replaceable translator.
 */
#include "economy/ActionHelper.h"

#include "base/Log.h"
#include "data/DataBoss.h"
#include "data/FreeMode.h"
#include "data/RatingGrade.h"
#include "economy/AdsGateway.h"
#include "engine/core/Engine.h"
#include "engine/ui/Localization.h"
#include "persistence/VariableSystem.h"
#include "sdk/AnalyticsEvents.h"

#include <limits>

using Beatclash::Data::NameMode;
using Beatclash::Data::TypePlay;
using Beatclash::GamePlay::Rating;

namespace {

// Created on first use, so it can be set even while other static objects are still being
// initialised. An empty function means the game's own localisation is used.
std::function<std::string(std::string_view)>& Translator() {
    static std::function<std::string(std::string_view)> translator;
    return translator;
}

}  // namespace

int ActionHelper::GetScorePlus(TypePlay typePlay) {
    switch (typePlay) {
        case TypePlay::Normal:
            return 1;
        case TypePlay::Hard:
            return 2;
        default:
            return 0;
    }
}

// Player 1's Good on Hard gives 7 + 2 = 9 and the opponent's gives 5 + 2 = 7. A rating outside the
// three cases gives 0, without the difficulty bonus.
int ActionHelper::GetScorePlus(Rating rating, int player, TypePlay typePlay) {
    const int h = GetScorePlus(typePlay);
    switch (rating) {
        case Rating::Sick:
            return 10 + h;
        case Rating::Good:
            return (player == 1 ? 7 : 5) + h;
        case Rating::Bad:
            return 1 + h;
        default:
            return 0;
    }
}

// A battle that ends with a negative score pays nothing: the reward never takes coins away.
int ActionHelper::GetCoinGift(int totalScore) { return totalScore > 0 ? totalScore / 4 : 0; }

// Call it once per battle: it clears the note count, so a second call would find 0 notes, forget
// the stored ratio and return NaN.
float ActionHelper::SetRatioRating(int totalScore) {
    const TypePlay typePlay = VariableSystem::TypePlay();
    // These are the points of a Sick note, 10 plus the difficulty bonus, and must follow
    // GetScorePlus. With 50 notes on Normal the perfect score is 550, so a total of 440 gives a
    // ratio of 80.
    const int perfectPerNote = typePlay == TypePlay::Hard ? 12 : typePlay == TypePlay::Normal ? 11 : 10;
    const int maxScore = VariableSystem::MaxScore() * perfectPerNote;
    if (maxScore <= 0) {
        // No player note was played: there is no ratio. The best stays, and no ratio is stored
        // for the results (which show the "no rating" picture) rather than one that is no number.
        VariableSystem::ForgetRatioRatingTMP();
        VariableSystem::MaxScore(0);
        return std::numeric_limits<float>::quiet_NaN();
    }
    float ratio = 0.0f;
    if (VariableSystem::TypeMode() == NameMode::FreeMode) {
        ratio = static_cast<float>(totalScore) / static_cast<float>(maxScore) * 100.0f;
        const int tab = VariableSystem::IdTabSelected();
        const int song = VariableSystem::CurrentSong();
        // Only a strictly higher ratio is written; an equal one leaves the saved best untouched.
        if (ratio > Beatclash::Data::FreeMode::GetRatioRating(tab, song)) {
            Beatclash::Data::FreeMode::SetRatioRating(tab, song, ratio);
        }
    }
    // Story mode stores its 0 too, so the results do not show the ratio of an earlier free-mode
    // song.
    VariableSystem::RatioRatingTMP(ratio);
    VariableSystem::MaxScore(0);
    return ratio;
}

std::string ActionHelper::GetText(float valueRatio) { return std::string(Beatclash::Data::GradeLetter(valueRatio)); }

std::string ActionHelper::GetSprite(Beatclash::Data::TypeSprite typeSprite) {
    return Beatclash::Data::DataBoss::GetSprite(VariableSystem::IdBoss(), typeSprite);
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view ActionHelper::TypePlayTerm(TypePlay typePlay) {
    switch (typePlay) {
        case TypePlay::Easy:
            return "Eazy";
        case TypePlay::Normal:
            return "Normal";
        case TypePlay::Hard:
            return "Hard";
        default:
            return {};
    }
}

std::string ActionHelper::GetLocalizeTypePlay(TypePlay typePlay) {
    const std::string_view term = TypePlayTerm(typePlay);
    if (term.empty()) return {};
    const auto& translate = Translator();
    const std::string text =
        translate ? translate(term) : Beatclash::Platform::Localization::Instance().Translate(term);
    // Upper case comes after the translation, because the lookup needs the term in its own
    // spelling.
    return Beatclash::Platform::Localization::ToUpper(text);
}

void ActionHelper::SetTranslator(std::function<std::string(std::string_view)> translator) {
    Translator() = std::move(translator);
}

Beatclash::Platform::DateTime ActionHelper::ConfigTimeLateMonth(Beatclash::Platform::DateTime date) {
    // The time of day is dropped before the day is added: 18:30 today becomes 00:00 tomorrow, not
    // 18:30.
    return date.Date().AddDays(1);
}

Beatclash::Platform::TaskHandle ActionHelper::StartAction(std::function<void()> action, float delay, bool unscaleTime,
                                                          Beatclash::Platform::GameObject* owner) {
    if (!Beatclash::Platform::Engine::HasCurrent()) {
        Beatclash::Platform::LogError("StartAction: no engine is running; the action is dropped");
        // The caller gets an empty handle and the action never runs, so nothing may depend on it
        // as the only way forward.
        return {};
    }
    return StartAction(Beatclash::Platform::Engine::Current().Tasks(), std::move(action), delay, unscaleTime, owner);
}

Beatclash::Platform::TaskHandle ActionHelper::StartAction(Beatclash::Platform::TimedTasks& tasks,
                                                          std::function<void()> action, float delay, bool unscaleTime,
                                                          Beatclash::Platform::GameObject* owner) {
    using Beatclash::Platform::TimeKind;
    return tasks.After(delay, std::move(action), owner, unscaleTime ? TimeKind::Real : TimeKind::Game);
}

void ActionHelper::CheckShowInter(const std::string& where, const std::string& nameSong, TypeInter typeInter,
                                  std::function<void(bool)> callback) {
    // Without a policy the callback is dropped uncalled, so a caller must not wait for it.
    if (AdsPolicy* policy = AdsGateway::Policy())
        policy->CheckShowInterAds(where, nameSong, typeInter, std::move(callback));
}

void ActionHelper::ShowAppOpenAdInLoading() {
    if (AdsPolicy* policy = AdsGateway::Policy()) policy->ShowAppOpenAdInLoading();
}

bool ActionHelper::ShowRewardAds(const std::string& where, int level, std::function<void(bool)> callBack) {
    // Tested before the policy, so the reward is granted even when none is registered. The
    // callback runs before this function returns, so the caller must have its own state ready
    // before asking.
    if (VariableSystem::IsRemoveAdsHack()) {
        Beatclash::Platform::LogInfo("remove hack");
        if (callBack) callBack(true);
        return true;
    }
    AdsPolicy* policy = AdsGateway::Policy();
    return policy && policy->ShowRewardAds(where, level, std::move(callBack));
}

void ActionHelper::LogRewardShow(const std::string& where, const std::string& nameSong) {
    // The song goes first here, the reverse of this method's parameters. Both are strings, so the
    // compiler would not notice a swap.
    AnalyticsEvents::LogRewardShow(nameSong, where);
}

void ActionHelper::LogLevelStart(const std::string& nameSong) { AnalyticsEvents::LogLevelStart(nameSong); }

void ActionHelper::LogLevelReach(int totalSongWin) { LogLevelReach(std::to_string(totalSongWin)); }
void ActionHelper::LogLevelReach(const std::string& totalSongWin) { AnalyticsEvents::LogLevelReach(totalSongWin); }

void ActionHelper::LogDaysPlaying(int day) { AnalyticsEvents::LogDaysPlaying(day); }

void ActionHelper::LogStatusWinLose(LevelPassStatus status, const std::string& time, const std::string& nameSong) {
    if (status == LevelPassStatus::Pass)
        AnalyticsEvents::LogLevelWin(nameSong, time);
    else if (status == LevelPassStatus::Fail)
        AnalyticsEvents::LogLevelLose(nameSong, time);
}
