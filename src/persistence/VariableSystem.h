// The registry of the player's saved state: every named value is one key of the store,
// read from and written to the store on each access, so every scene sees the same value
// and nothing needs saving on exit. A property `X` has a getter `X()` and, unless it is
// read only, a setter `X(value)` that writes at once without flushing.
//
// Key forms: most keys are a fixed name followed by the game suffix ("_KRT"); the
// selection keys of a mode end with the current mode's name ("IDSong_FreeMode"); a few
// are the fixed name alone. Booleans are stored as 1/0 (true only for exactly 1),
// enumerations by member name (a text naming no member reads as member 0).
#pragma once

#include "persistence/DataEnums.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VariableSystem {
 public:
    VariableSystem() = delete;

    // ---- Current selection ----
    static Beatclash::Data::NameMode TypeMode();
    static void TypeMode(Beatclash::Data::NameMode value);
    static Beatclash::Data::TypePlay TypePlay();
    static void TypePlay(Beatclash::Data::TypePlay value);
    static std::string NameSong();  // callers write it in lower case; "tutorial" by default
    static void NameSong(std::string_view value);
    static int IDSong();  // per mode
    static void IDSong(int value);
    static int IdBoss();  // per mode
    static void IdBoss(int value);
    static int CurrentSong();  // per mode
    static void CurrentSong(int value);
    static int CurrentWeek();
    static void CurrentWeek(int value);
    static int IdTabSelected();
    static void IdTabSelected(int value);
    static int IdTabSelecting();
    static void IdTabSelecting(int value);
    static bool ShowListSong();  // per mode
    static void ShowListSong(bool value);
    static int LevelCurrent();
    static void LevelCurrent(int value);

    // ---- Battle totals ----
    static int MaxScore();
    static void MaxScore(int value);
    static int TotalScore();
    static void TotalScore(int value);
    static int TotalCombo();
    static void TotalCombo(int value);
    static float RatioRatingTMP();
    static void RatioRatingTMP(float value);
    // Whether the last battle left a ratio (one without player notes leaves none).
    static bool HasRatioRatingTMP();
    static void ForgetRatioRatingTMP();
    static bool IsStartNote();
    static void IsStartNote(bool value);
    static int TotalSongPlayerWin();
    static void TotalSongPlayerWin(int value);

    // ---- Economy ----
    static int StoreCoin();
    static void StoreCoin(int value);
    static int TotalCoinEarn();
    static void TotalCoinEarn(int value);  // also reports "total_earn"
    static int TotalCoinSpent();
    static void TotalCoinSpent(int value);  // also reports "total_spent"
    static int MaxHeart();                  // read only, 5
    static int StoreHeart();                // defaults to MaxHeart()
    static void StoreHeart(int value);
    static float TimeGetHeart();     // seconds: the configured refill minutes × 60
    static int CountTimeGetHeart();  // defaults to TimeGetHeart() truncated
    static void CountTimeGetHeart(int value);
    static std::string TimeEndGame();
    static void TimeEndGame(std::string_view value);
    static int AmountFreeSpinLuckyWheel();
    static void AmountFreeSpinLuckyWheel(int value);
    static int MaxSpinFree();           // read only, 1
    static float TimeGetFreeSpin();     // read only: stored minutes (120) × 60, in seconds
    static int CountTimeGetSpinFree();  // defaults to TimeGetFreeSpin() truncated
    static void CountTimeGetSpinFree(int value);
    static bool IsClickRotate();
    static void IsClickRotate(bool value);
    // The lucky wheel's drawn gift (segment, kind, amount), stored with its spin and cleared
    // when it is collected, so a spin the game closed on is offered again at the next opening.
    struct WheelGift {
        int index = 0;
        int type = 0;
        int value = 0;
    };
    static std::optional<WheelGift> PendingGiftLuckyWheel();
    static void PendingGiftLuckyWheel(const std::optional<WheelGift>& gift);

    // ---- Days, daily gift and quests ----
    static int DayOfYear();
    static void DayOfYear(int value);
    static int TotalDaysPlaying();
    static void TotalDaysPlaying(int value);  // also reports "days_playing"
    static int DateGift();
    static void DateGift(int value);
    // The year DateGift belongs to ("DateGiftYear" + suffix); nothing when never stored.
    static std::optional<int> DateGiftYear();
    static void DateGiftYear(int value);
    static int Date();  // 1-based number of the next daily gift
    static void Date(int value);
    static int DayOfYearQuest();
    static void DayOfYearQuest(int value);
    static bool IsClaimGiftQuest();
    static void IsClaimGiftQuest(bool value);

    // ---- Skins ----
    static int IdSkinUsing();
    static void IdSkinUsing(int value);
    static int IdSkinSelect();
    static void IdSkinSelect(int value);

    // ---- Settings and prompts ----
    static bool Vibration();
    static void Vibration(bool value);
    static bool OnNoteEnemy();
    static void OnNoteEnemy(bool value);
    static int IndexLanguageSelected();
    static void IndexLanguageSelected(int value);
    static bool HasIndexLanguageSelected();
    static bool CheckNetWork();
    static void CheckNetWork(bool value);
    static bool IsRate();
    static void IsRate(bool value);
    static bool IsShowRateFirst();
    static void IsShowRateFirst(bool value);
    static int CountMatchShowRate();
    static void CountMatchShowRate(int value);
    static bool IsShowPushFirst();
    static void IsShowPushFirst(bool value);
    static int CountMatchShowPush();
    static void CountMatchShowPush(int value);
    static int CountMatchShowAds();
    static void CountMatchShowAds(int value);
    static float CountTimePlay();  // defaults to the seconds since the scene was loaded
    static void CountTimePlay(float value);

    // ---- Developer flags ----
    static bool AutoPlay();
    static void AutoPlay(bool value);
    static bool NoDie();
    static void NoDie(bool value);
    static bool IsShowBtnWin();
    static void IsShowBtnWin(bool value);
    static bool IsVideo();
    static void IsVideo(bool value);
    static bool IsMediationADS();
    static void IsMediationADS(bool value);
    static bool IsRemoveAdsHack();
    static void IsRemoveAdsHack(bool value);
    static constexpr bool IsApkNoADS() { return false; }

    // ---- Story-mode lists ----
    // Appends a song name to the week-sort list (also when it is already there).
    static void SetListIDWeekSort(std::string_view nameSong);
    // The stored names as week indices: for each name in order, every week holding a song of
    // exactly that name adds its index, once per matching song.
    static std::vector<int> GetListIDWeekSort();
    static std::vector<int> GetListIDWeekSort(const std::vector<std::vector<std::string>>& weekSongNames);
    // The stored names themselves, in order.
    static std::vector<std::string> GetListNameWeekSort();
    // The "new" mark of the week holding this song; keyed by the lower-case name.
    static void SetUnlockAllSongStoryMode(std::string_view nameSong, bool value);
    static bool GetUnlockAllSongStoryMode(std::string_view nameSong);

    // ---- Start-up ----
    // What the loading screen does once per launch: clears the developer switches and the
    // network flag, resets both tab selections, and counts today as a playing day when it
    // differs from the last day counted (reporting the new count). Returns whether a new
    // playing day was counted.
    static bool ApplyStartUpResets(int todayDayOfYear);

    // ---- Values that live outside the store ----
    // The remote configuration's heart refill time in minutes (1 until a source is set).
    static void SetHeartRefillMinutesSource(std::function<float()> source);
    // Seconds since the current scene was loaded (0 until a source is set).
    static void SetSceneTimeSource(std::function<float()> source);
    // The song names of every story week, in week order (no weeks until a source is set).
    static void SetStoryWeekSongsSource(std::function<std::vector<std::vector<std::string>>()> source);

    // Key names that other code composes or inspects.
    static constexpr std::string_view WEEK_SORT_KEY = "_WeekSort";
    static constexpr std::string_view UNLOCK_ALL_SONG_STORY_MODE_KEY = "UnlockAllSongStoryMode";
    static constexpr std::string_view DEFAULT_NAME_SONG = "tutorial";
    static constexpr int DEFAULT_MAX_HEART = 5;
    static constexpr float DEFAULT_HEART_REFILL_MINUTES = 1.0f;
    static constexpr float DEFAULT_FREE_SPIN_MINUTES = 120.0f;
};
