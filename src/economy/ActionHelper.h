// The small rules that several screens and the battle share: points per judged note and
// difficulty, the end-of-song rating ratio and its letter grade, the coin reward of a won
// song, the next-day date of the daily-gift countdown, the current opponent's picture, the
// localised difficulty label, delayed actions, and the entry points to ads and analytics.
#pragma once

#include "base/DateTime.h"
#include "economy/Rating.h"
#include "economy/SharedRuleEnums.h"
#include "engine/core/TimedTasks.h"
#include "persistence/DataEnums.h"

#include <functional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {
class GameObject;
}

class ActionHelper {
 public:
    ActionHelper() = delete;

    // Build switches.
    static constexpr bool IsAndroid = true;
    static constexpr bool IsIOS = false;
    static constexpr bool IsEditor = false;
    static constexpr bool IsAPKNoADS = false;

    // ---- Scoring ----
    // The difficulty bonus h: Easy 0, Normal 1, Hard 2, any other value 0. A miss costs 10 + h.
    static int GetScorePlus(Beatclash::Data::TypePlay typePlay);
    // Points for one judged note; `player` is 1 for the player's own note, 2 for the opponent's.
    static int GetScorePlus(Beatclash::GamePlay::Rating rating, int player, Beatclash::Data::TypePlay typePlay);
    // The coins offered for a won song: a quarter of the score, truncated toward zero; none
    // for a score below zero.
    static int GetCoinGift(int totalScore);
    // The end-of-song rating from the player's base total: the ratio to the perfect score in
    // free mode (kept as the song's best when higher), 0 in story mode. Stores it as the last
    // battle's ratio, clears the note count, and returns it. A battle without player notes
    // gives a ratio that is not finite.
    static float SetRatioRating(int totalScore);
    // The letter grade of a ratio: S, A, B, C, D, F for exactly -1, empty when not finite.
    static std::string GetText(float valueRatio);

    // ---- Battle presentation ----
    // The current opponent's picture path.
    static std::string GetSprite(Beatclash::Data::TypeSprite typeSprite);
    // The translated term "Eazy", "Normal" or "Hard" in upper case; empty for another value.
    static std::string GetLocalizeTypePlay(Beatclash::Data::TypePlay typePlay);
    // The translation term of a difficulty ("Eazy", "Normal", "Hard"); empty for any other value.
    static std::string_view TypePlayTerm(Beatclash::Data::TypePlay typePlay);
    // Replaces the game's localisation for the difficulty terms (tests, tools); nullptr goes
    // back to it.
    static void SetTranslator(std::function<std::string(std::string_view)> translator);

    // ---- Dates ----
    // The calendar day after `date`, at 00:00.
    static Beatclash::Platform::DateTime ConfigTimeLateMonth(Beatclash::Platform::DateTime date);

    // ---- Timing ----
    // Runs `action` once after `delay` seconds of real time (`unscaleTime`) or of game time,
    // on the engine's timed tasks; it ends early with `owner` when one is given.
    static Beatclash::Platform::TaskHandle StartAction(std::function<void()> action, float delay, bool unscaleTime,
                                                       Beatclash::Platform::GameObject* owner = nullptr);
    static Beatclash::Platform::TaskHandle StartAction(Beatclash::Platform::TimedTasks& tasks,
                                                       std::function<void()> action, float delay, bool unscaleTime,
                                                       Beatclash::Platform::GameObject* owner = nullptr);

    // ---- Ads ----
    static void CheckShowInter(const std::string& where, const std::string& nameSong, TypeInter typeInter,
                               std::function<void(bool)> callback = {});
    // The start-up loading's app-open attempt of this launch (once; later calls are logged).
    static void ShowAppOpenAdInLoading();
    // With the developer switch that removes ads on, grants at once without a video. False
    // when no video could be shown: `callBack` is then never called, and the asking screen
    // lets go of whatever it held for the answer.
    static bool ShowRewardAds(const std::string& where, int level, std::function<void(bool)> callBack);

    // ---- Analytics ----
    static void LogRewardShow(const std::string& where, const std::string& nameSong);
    static void LogLevelStart(const std::string& nameSong);
    static void LogLevelReach(int totalSongWin);
    static void LogLevelReach(const std::string& totalSongWin);
    static void LogDaysPlaying(int day);
    // Pass reports a won level, Fail a lost one; other statuses report nothing.
    static void LogStatusWinLose(LevelPassStatus status, const std::string& time, const std::string& nameSong);
};
