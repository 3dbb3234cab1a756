/*
 * Keeps the game's saved state as pairs of overloads: the one without an argument reads a value,
 * the one with an argument writes it. Each call builds its key from a fixed name and a scope, then
 * goes through CustomPlayerPrefs, so no value is cached here and a change of mode or suffix takes
 * effect on the next call. A reader and its writer must agree on name and scope, or the written
 * value is never found. Ordinary writes are not flushed here. Three replaceable functions supply
 * values that do not come from the store, and a start-up step clears session flags and counts
 * days.
 */
#include "persistence/VariableSystem.h"

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/StoreKey.h"
#include "sdk/AnalyticsEvents.h"

#include <cmath>
#include <limits>
#include <utility>

using Beatclash::Data::NameMode;

// Gives WheelGift its JSON form, which GetObjectValue and SetObjectValue need for the pending
// gift. It has to stay outside the unnamed namespace below, because the library finds these
// functions by looking in the type's own namespace. The names listed are also the stored field
// names; renaming one makes older records unreadable, since a missing field raises an exception
// that GetObjectValue turns into no object.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(VariableSystem::WheelGift, index, type, value)

namespace {

// Decides what is appended to a fixed name, and so which values are shared. Moving a value to
// another scope changes its key, and whatever was saved under the old key is no longer read.
enum class Scope {
    Suffix,  // fixed name + game suffix
    // The game suffix is not added here: "IDSong_" becomes "IDSong_FreeMode" or
    // "IDSong_StoryMode".
    Mode,    // fixed name + current mode's member name
    Plain,   // fixed name alone
};

// Lets a complete key be built inside a call expression. The view it converts to points into this
// object, so it is valid for the length of that call when the Key is a temporary; storing the view
// beyond that would leave it dangling.
class Key {
 public:
    Key(std::string_view name, Scope scope) : key_(name) {
        // Both parts come from the store on every construction, so building a key costs a further
        // store read before the value itself is looked up.
        if (scope == Scope::Suffix) key_.AddSuffix();
        if (scope == Scope::Mode) key_.AddMode();
    }
    operator std::string_view() const { return key_.View(); }  // NOLINT

 private:
    StoreKey key_;
};

// The default is returned without being written, so a later change to a default also reaches
// players who never stored the value.
int ReadInt(std::string_view name, Scope scope, int defaultValue) {
    return CustomPlayerPrefs::GetInt(Key(name, scope), defaultValue);
}
void WriteInt(std::string_view name, Scope scope, int value) { CustomPlayerPrefs::SetInt(Key(name, scope), value); }
bool ReadBool(std::string_view name, Scope scope, bool defaultValue) {
    return CustomPlayerPrefs::GetBool(Key(name, scope), defaultValue);
}
void WriteBool(std::string_view name, Scope scope, bool value) { CustomPlayerPrefs::SetBool(Key(name, scope), value); }
float ReadFloat(std::string_view name, Scope scope, float defaultValue) {
    return CustomPlayerPrefs::GetFloat(Key(name, scope), defaultValue);
}
void WriteFloat(std::string_view name, Scope scope, float value) {
    CustomPlayerPrefs::SetFloat(Key(name, scope), value);
}
std::string ReadString(std::string_view name, Scope scope, std::string_view defaultValue) {
    return CustomPlayerPrefs::GetString(Key(name, scope), defaultValue);
}
void WriteString(std::string_view name, Scope scope, std::string_view value) {
    CustomPlayerPrefs::SetString(Key(name, scope), value);
}

// Two fallbacks apply in turn. A missing key takes defaultValue, by way of its name; a stored text
// that matches no member gives member 0, whatever defaultValue is. With "TypePlay" holding "Hard"
// the result is Hard, and with "hard" it is Easy, because names are case-sensitive.
template <typename E>
E ReadEnum(std::string_view name, Scope scope, E defaultValue) {
    const Key key(name, scope);
    const auto stored = CustomPlayerPrefs::CurrentStore().PeekString(key);
    return Beatclash::Data::ParseEnumOrFirst<E>(stored ? *stored : Beatclash::Data::EnumName(defaultValue));
}
// The name is stored, not the number, so members can be renumbered without harm to saved data but
// not renamed.
template <typename E>
void WriteEnum(std::string_view name, Scope scope, E value) {
    CustomPlayerPrefs::SetString(Key(name, scope), Beatclash::Data::EnumName(value));
}

// Drops the fraction, so 90.7 gives 90. Infinity and NaN have no integer value and converting them
// would be undefined, so they give 0.
int Truncate(float seconds) {
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int>(std::trunc(seconds));
}

// Held in a function-local static so that it exists by the time anyone calls the setter, even
// during static initialisation. It is empty until then, and calling an empty std::function throws,
// so readers test it first.
std::function<float()>& HeartRefillMinutesSource() {
    static std::function<float()> source;
    return source;
}
std::function<float()>& SceneTimeSource() {
    static std::function<float()> source;
    return source;
}
std::function<std::vector<std::vector<std::string>>()>& StoryWeekSongsSource() {
    static std::function<std::vector<std::vector<std::string>>()> source;
    return source;
}

}  // namespace

// ---- Current selection ----

NameMode VariableSystem::TypeMode() { return ReadEnum(StoreKey::TYPE_MODE_KEY, Scope::Suffix, NameMode::FreeMode); }
// This is also the key StoreKey::AddMode reads, so writing it redirects every Mode-scoped value at
// once. After storing StoryMode, IDSong reads "IDSong_StoryMode", and the free-mode number stays
// untouched under its own key. Set the mode before writing mode-scoped values meant for it.
void VariableSystem::TypeMode(NameMode value) { WriteEnum(StoreKey::TYPE_MODE_KEY, Scope::Suffix, value); }
Beatclash::Data::TypePlay VariableSystem::TypePlay() {
    return ReadEnum("TypePlay", Scope::Suffix, Beatclash::Data::TypePlay::Easy);
}
void VariableSystem::TypePlay(Beatclash::Data::TypePlay value) { WriteEnum("TypePlay", Scope::Suffix, value); }
std::string VariableSystem::NameSong() { return ReadString("NameSong", Scope::Suffix, DEFAULT_NAME_SONG); }
void VariableSystem::NameSong(std::string_view value) { WriteString("NameSong", Scope::Suffix, value); }
// Scoped by mode, so each mode remembers its own song; the trailing underscore is part of the
// stored key.
int VariableSystem::IDSong() { return ReadInt("IDSong_", Scope::Mode, 0); }
void VariableSystem::IDSong(int value) { WriteInt("IDSong_", Scope::Mode, value); }
int VariableSystem::IdBoss() { return ReadInt("IdBoss_", Scope::Mode, 0); }
void VariableSystem::IdBoss(int value) { WriteInt("IdBoss_", Scope::Mode, value); }
int VariableSystem::CurrentSong() { return ReadInt("CurrentSong", Scope::Mode, 0); }
void VariableSystem::CurrentSong(int value) { WriteInt("CurrentSong", Scope::Mode, value); }
// Suffix scope: one value shared by both modes, unlike CurrentSong.
int VariableSystem::CurrentWeek() { return ReadInt("CurrentWeek", Scope::Suffix, 0); }
void VariableSystem::CurrentWeek(int value) { WriteInt("CurrentWeek", Scope::Suffix, value); }
int VariableSystem::IdTabSelected() { return ReadInt("IdTabSelected", Scope::Suffix, 0); }
void VariableSystem::IdTabSelected(int value) { WriteInt("IdTabSelected", Scope::Suffix, value); }
int VariableSystem::IdTabSelecting() { return ReadInt("IdTabSelecting", Scope::Suffix, 0); }
void VariableSystem::IdTabSelecting(int value) { WriteInt("IdTabSelecting", Scope::Suffix, value); }
bool VariableSystem::ShowListSong() { return ReadBool("ShowListSong", Scope::Mode, false); }
void VariableSystem::ShowListSong(bool value) { WriteBool("ShowListSong", Scope::Mode, value); }
int VariableSystem::LevelCurrent() { return ReadInt("LevelCurrent", Scope::Suffix, 0); }
void VariableSystem::LevelCurrent(int value) { WriteInt("LevelCurrent", Scope::Suffix, value); }

// ---- Battle totals ----

int VariableSystem::MaxScore() { return ReadInt("MaxScore", Scope::Suffix, 0); }
void VariableSystem::MaxScore(int value) { WriteInt("MaxScore", Scope::Suffix, value); }
int VariableSystem::TotalScore() { return ReadInt("TotalScore", Scope::Suffix, 0); }
void VariableSystem::TotalScore(int value) { WriteInt("TotalScore", Scope::Suffix, value); }
int VariableSystem::TotalCombo() { return ReadInt("TotalCombo", Scope::Suffix, 0); }
void VariableSystem::TotalCombo(int value) { WriteInt("TotalCombo", Scope::Suffix, value); }
float VariableSystem::RatioRatingTMP() { return ReadFloat("RatioRatingTMP", Scope::Suffix, 0.0f); }
void VariableSystem::RatioRatingTMP(float value) { WriteFloat("RatioRatingTMP", Scope::Suffix, value); }
// Tells a stored ratio of 0 from none at all, which the reader cannot, as it gives 0 for both.
bool VariableSystem::HasRatioRatingTMP() { return CustomPlayerPrefs::HasKey(Key("RatioRatingTMP", Scope::Suffix)); }
// Goes through DeleteKey, so it flushes the store, which the plain writers here do not.
void VariableSystem::ForgetRatioRatingTMP() { CustomPlayerPrefs::DeleteKey(Key("RatioRatingTMP", Scope::Suffix)); }
bool VariableSystem::IsStartNote() { return ReadBool("IsStartNote", Scope::Suffix, false); }
void VariableSystem::IsStartNote(bool value) { WriteBool("IsStartNote", Scope::Suffix, value); }
int VariableSystem::TotalSongPlayerWin() { return ReadInt("TotalSongPlayerWin", Scope::Suffix, 0); }
void VariableSystem::TotalSongPlayerWin(int value) { WriteInt("TotalSongPlayerWin", Scope::Suffix, value); }

// ---- Economy ----

int VariableSystem::StoreCoin() { return ReadInt("StoreCoin", Scope::Suffix, 0); }
void VariableSystem::StoreCoin(int value) { WriteInt("StoreCoin", Scope::Suffix, value); }
int VariableSystem::TotalCoinEarn() { return ReadInt("TotalCoinEarn", Scope::Suffix, 0); }
// Takes the new running total, not the amount to add. Every call reports to analytics, even when
// the value is unchanged, so call it once per real change. The coin balance in StoreCoin is
// separate and has to be updated by the caller.
void VariableSystem::TotalCoinEarn(int value) {
    WriteInt("TotalCoinEarn", Scope::Suffix, value);
    AnalyticsEvents::LogTotalEarn(value);
}
int VariableSystem::TotalCoinSpent() { return ReadInt("TotalCoinSpent", Scope::Suffix, 0); }
// Reports on every write, as the earned total does, and leaves the balance alone.
void VariableSystem::TotalCoinSpent(int value) {
    WriteInt("TotalCoinSpent", Scope::Suffix, value);
    AnalyticsEvents::LogTotalSpent(value);
}
int VariableSystem::MaxHeart() { return ReadInt("MaxHeart", Scope::Suffix, DEFAULT_MAX_HEART); }
// With nothing stored, the player has a full set of hearts. The maximum serves only as the
// default: a stored count above it is returned as it is.
int VariableSystem::StoreHeart() { return ReadInt("StoreHeart", Scope::Suffix, MaxHeart()); }
void VariableSystem::StoreHeart(int value) { WriteInt("StoreHeart", Scope::Suffix, value); }
float VariableSystem::TimeGetHeart() {
    const auto& source = HeartRefillMinutesSource();
    const float minutes = source ? source() : DEFAULT_HEART_REFILL_MINUTES;
    // The source gives minutes and callers get seconds: 5 minutes become 300.
    return minutes * 60.0f;
}
int VariableSystem::CountTimeGetHeart() {
    // Until a countdown is stored this is a full refill period in whole seconds, and it follows
    // the source if that changes. Once written, the stored number stands on its own.
    return ReadInt("CountTimeGetHeart", Scope::Suffix, Truncate(TimeGetHeart()));
}
void VariableSystem::CountTimeGetHeart(int value) { WriteInt("CountTimeGetHeart", Scope::Suffix, value); }
std::string VariableSystem::TimeEndGame() { return ReadString("TimeEndGame", Scope::Suffix, ""); }
void VariableSystem::TimeEndGame(std::string_view value) { WriteString("TimeEndGame", Scope::Suffix, value); }
int VariableSystem::AmountFreeSpinLuckyWheel() { return ReadInt("AmountFreeSpinLuckyWheel", Scope::Suffix, 1); }
void VariableSystem::AmountFreeSpinLuckyWheel(int value) { WriteInt("AmountFreeSpinLuckyWheel", Scope::Suffix, value); }
int VariableSystem::MaxSpinFree() { return ReadInt("MaxSpinFree", Scope::Suffix, 1); }
float VariableSystem::TimeGetFreeSpin() {
    // Only the stored number is in minutes; the result is in seconds, so a stored 2.5 gives 150.
    return ReadFloat("TimeGetFreeSpin", Scope::Suffix, DEFAULT_FREE_SPIN_MINUTES) * 60.0f;
}
int VariableSystem::CountTimeGetSpinFree() {
    // Starts at a full free-spin period, cut to whole seconds, in the same way as the heart
    // countdown.
    return ReadInt("CountTimeGetSpinFree", Scope::Suffix, Truncate(TimeGetFreeSpin()));
}
void VariableSystem::CountTimeGetSpinFree(int value) { WriteInt("CountTimeGetSpinFree", Scope::Suffix, value); }
bool VariableSystem::IsClickRotate() { return ReadBool("IsClickRotate", Scope::Suffix, false); }
void VariableSystem::IsClickRotate(bool value) { WriteBool("IsClickRotate", Scope::Suffix, value); }
std::optional<VariableSystem::WheelGift> VariableSystem::PendingGiftLuckyWheel() {
    // Gives nothing when no gift was stored, when it was cleared, and when the record cannot be
    // read, so a caller cannot tell these apart.
    return CustomPlayerPrefs::GetObjectValue<WheelGift>(Key("PendingGiftLuckyWheel", Scope::Suffix));
}
void VariableSystem::PendingGiftLuckyWheel(const std::optional<WheelGift>& gift) {
    // An empty optional writes empty text and does not delete the key, so clearing the gift causes
    // no flush.
    CustomPlayerPrefs::SetObjectValue(Key("PendingGiftLuckyWheel", Scope::Suffix), gift);
}

// ---- Days, daily gift and quests ----

int VariableSystem::DayOfYear() { return ReadInt("DayOfYear", Scope::Suffix, 0); }
void VariableSystem::DayOfYear(int value) { WriteInt("DayOfYear", Scope::Suffix, value); }
int VariableSystem::TotalDaysPlaying() { return ReadInt("TotalDaysPlaying", Scope::Suffix, 0); }
// Logs the new total on every write. ApplyStartUpResets relies on this to report a new day.
void VariableSystem::TotalDaysPlaying(int value) {
    WriteInt("TotalDaysPlaying", Scope::Suffix, value);
    AnalyticsEvents::LogDaysPlaying(value);
}
int VariableSystem::DateGift() { return ReadInt("DateGift", Scope::Suffix, 0); }
void VariableSystem::DateGift(int value) { WriteInt("DateGift", Scope::Suffix, value); }
std::optional<int> VariableSystem::DateGiftYear() {
    // No year can be stored as a sentinel a real date never has.
    const int year = ReadInt("DateGiftYear", Scope::Suffix, 0);
    if (year == 0) return std::nullopt;
    return year;
}
// Writing 0 has the effect of clearing the year, since the reader turns 0 into nothing.
void VariableSystem::DateGiftYear(int value) { WriteInt("DateGiftYear", Scope::Suffix, value); }
// The stored key is "CountDateGift", not the method's name, and counting starts at 1. DateGift is
// a different value.
int VariableSystem::Date() { return ReadInt("CountDateGift", Scope::Suffix, 1); }
void VariableSystem::Date(int value) { WriteInt("CountDateGift", Scope::Suffix, value); }
int VariableSystem::DayOfYearQuest() { return ReadInt("DayOfYearQuest", Scope::Suffix, 0); }
void VariableSystem::DayOfYearQuest(int value) { WriteInt("DayOfYearQuest", Scope::Suffix, value); }
// Stored as "IsClaim"; saved data depends on that spelling, not on the method's name.
bool VariableSystem::IsClaimGiftQuest() { return ReadBool("IsClaim", Scope::Suffix, false); }
void VariableSystem::IsClaimGiftQuest(bool value) { WriteBool("IsClaim", Scope::Suffix, value); }

// ---- Skins ----

int VariableSystem::IdSkinUsing() { return ReadInt("IdSkinUsing", Scope::Suffix, 1); }
// Independent of IdSkinSelect: writing one leaves the other as it was, though both read as 1 at
// first.
void VariableSystem::IdSkinUsing(int value) { WriteInt("IdSkinUsing", Scope::Suffix, value); }
int VariableSystem::IdSkinSelect() { return ReadInt("IdSkinSelect", Scope::Suffix, 1); }
void VariableSystem::IdSkinSelect(int value) { WriteInt("IdSkinSelect", Scope::Suffix, value); }

// ---- Settings and prompts ----

bool VariableSystem::Vibration() { return ReadBool("Vibration", Scope::Suffix, true); }
void VariableSystem::Vibration(bool value) { WriteBool("Vibration", Scope::Suffix, value); }
bool VariableSystem::OnNoteEnemy() { return ReadBool("OnNoteEnemy", Scope::Suffix, true); }
void VariableSystem::OnNoteEnemy(bool value) { WriteBool("OnNoteEnemy", Scope::Suffix, value); }
int VariableSystem::IndexLanguageSelected() { return ReadInt("IndexLanguageSelected", Scope::Suffix, 0); }
void VariableSystem::IndexLanguageSelected(int value) { WriteInt("IndexLanguageSelected", Scope::Suffix, value); }
// Index 0 is both the default and a value that can be stored, so only the key's presence shows
// whether an index was ever written.
bool VariableSystem::HasIndexLanguageSelected() {
    return CustomPlayerPrefs::HasKey(Key("IndexLanguageSelected", Scope::Suffix));
}
bool VariableSystem::CheckNetWork() { return ReadBool("CheckNetWork", Scope::Suffix, false); }
void VariableSystem::CheckNetWork(bool value) { WriteBool("CheckNetWork", Scope::Suffix, value); }
bool VariableSystem::IsRate() { return ReadBool("IsRate", Scope::Suffix, false); }
void VariableSystem::IsRate(bool value) { WriteBool("IsRate", Scope::Suffix, value); }
bool VariableSystem::IsShowRateFirst() { return ReadBool("IsShowRateFirst", Scope::Suffix, false); }
void VariableSystem::IsShowRateFirst(bool value) { WriteBool("IsShowRateFirst", Scope::Suffix, value); }
int VariableSystem::CountMatchShowRate() { return ReadInt("CountMatchShowRate", Scope::Suffix, 0); }
void VariableSystem::CountMatchShowRate(int value) { WriteInt("CountMatchShowRate", Scope::Suffix, value); }
bool VariableSystem::IsShowPushFirst() { return ReadBool("IsShowPushFirst", Scope::Suffix, false); }
void VariableSystem::IsShowPushFirst(bool value) { WriteBool("IsShowPushFirst", Scope::Suffix, value); }
int VariableSystem::CountMatchShowPush() { return ReadInt("CountMatchShowPush", Scope::Suffix, 0); }
void VariableSystem::CountMatchShowPush(int value) { WriteInt("CountMatchShowPush", Scope::Suffix, value); }
// Plain scope leaves out the suffix, so this count stays the same when the game suffix changes,
// unlike the two counters before it.
int VariableSystem::CountMatchShowAds() { return ReadInt("CountMatchShowAds", Scope::Plain, 0); }
void VariableSystem::CountMatchShowAds(int value) { WriteInt("CountMatchShowAds", Scope::Plain, value); }
float VariableSystem::CountTimePlay() {
    const auto& source = SceneTimeSource();
    // Before the first write this follows the scene clock, or is 0 without a source. After a write
    // the stored number is returned and the clock no longer matters, though the source is still
    // called.
    return ReadFloat("CountTimePlay", Scope::Plain, source ? source() : 0.0f);
}
void VariableSystem::CountTimePlay(float value) { WriteFloat("CountTimePlay", Scope::Plain, value); }

// ---- Developer flags ----

bool VariableSystem::AutoPlay() { return ReadBool("AutoPlay", Scope::Suffix, false); }
// Cleared at every start by ApplyStartUpResets, as are NoDie and IsShowBtnWin, so these three last
// for one run.
void VariableSystem::AutoPlay(bool value) { WriteBool("AutoPlay", Scope::Suffix, value); }
bool VariableSystem::NoDie() { return ReadBool("NoDie", Scope::Suffix, false); }
void VariableSystem::NoDie(bool value) { WriteBool("NoDie", Scope::Suffix, value); }
bool VariableSystem::IsShowBtnWin() { return ReadBool("IsShowBtnWin", Scope::Suffix, false); }
void VariableSystem::IsShowBtnWin(bool value) { WriteBool("IsShowBtnWin", Scope::Suffix, value); }
bool VariableSystem::IsVideo() { return ReadBool("IsVideo", Scope::Plain, false); }
void VariableSystem::IsVideo(bool value) { WriteBool("IsVideo", Scope::Plain, value); }
bool VariableSystem::IsMediationADS() { return ReadBool("IsMediationADS", Scope::Plain, false); }
void VariableSystem::IsMediationADS(bool value) { WriteBool("IsMediationADS", Scope::Plain, value); }
// Plain scope, yet still cleared at start-up; the two other Plain flags above are left as stored.
bool VariableSystem::IsRemoveAdsHack() { return ReadBool("IsRemoveAdsHack", Scope::Plain, false); }
void VariableSystem::IsRemoveAdsHack(bool value) { WriteBool("IsRemoveAdsHack", Scope::Plain, value); }

// ---- Story-mode lists ----

void VariableSystem::SetListIDWeekSort(std::string_view nameSong) {
    const Key key(WEEK_SORT_KEY, Scope::Suffix);
    std::string list = CustomPlayerPrefs::GetString(key, "");
    if (!list.empty()) list += ',';
    list += nameSong;
    CustomPlayerPrefs::SetString(key, list);
}

// Splits the list in stored order and keeps empty pieces, so "a,,b" gives "a", "" and "b".
std::vector<std::string> VariableSystem::GetListNameWeekSort() {
    const std::string list = CustomPlayerPrefs::GetString(Key(WEEK_SORT_KEY, Scope::Suffix), "");
    std::vector<std::string> names;
    // Without this, an empty text would pass through the loop once and yield one empty name
    // instead of no names.
    if (list.empty()) return names;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // The last piece has no comma after it; npos then makes substr run to the end of the text.
        names.emplace_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

std::vector<int> VariableSystem::GetListIDWeekSort() {
    const auto& source = StoryWeekSongsSource();
    // With no source set there are no weeks to match, so the result is empty whatever names are
    // stored.
    return GetListIDWeekSort(source ? source() : std::vector<std::vector<std::string>>{});
}

// Turns stored song names into zero-based week indices, in the order the names were stored. With
// weeks {{"x","y"},{"z"}} and the list "z,x" the result is {1, 0}. A name found in no week adds
// nothing, so the result can be shorter than the list and positions in the two need not line up.
std::vector<int> VariableSystem::GetListIDWeekSort(const std::vector<std::vector<std::string>>& weekSongNames) {
    std::vector<int> weeks;
    for (const std::string& name : GetListNameWeekSort()) {
        for (std::size_t week = 0; week < weekSongNames.size(); ++week) {
            for (const std::string& song : weekSongNames[week]) {
                // The search goes on after a match: a song that appears in two weeks adds both,
                // and a name stored twice adds its week twice. The comparison is case-sensitive.
                if (song == name) weeks.push_back(static_cast<int>(week));
            }
        }
    }
    return weeks;
}

void VariableSystem::SetUnlockAllSongStoryMode(std::string_view nameSong, bool value) {
    StoreKey key;
    // The getter below must add the same parts in the same order. Lower-casing makes "Song" and
    // "song" share one flag, whereas the week list compares names exactly.
    key.AddLower(nameSong).Add(UNLOCK_ALL_SONG_STORY_MODE_KEY).AddSuffix();
    CustomPlayerPrefs::SetBool(key, value);
}

bool VariableSystem::GetUnlockAllSongStoryMode(std::string_view nameSong) {
    StoreKey key;
    key.AddLower(nameSong).Add(UNLOCK_ALL_SONG_STORY_MODE_KEY).AddSuffix();
    return CustomPlayerPrefs::GetBool(key, false);
}

// ---- Start-up ----

bool VariableSystem::ApplyStartUpResets(int todayDayOfYear) {
    IsRemoveAdsHack(false);
    CheckNetWork(false);
    IdTabSelected(0);
    IdTabSelecting(0);
    IsShowBtnWin(false);
    NoDie(false);
    AutoPlay(false);
    // Any change of the day counts, so a year's turn is seen on whatever day the game is
    // next played, not only when it is played on the first of January.
    if (todayDayOfYear == DayOfYear()) return false;
    // At the largest int the count stays put, because adding 1 would be signed overflow; no
    // analytics event is sent then, as the setter is not called.
    if (TotalDaysPlaying() < std::numeric_limits<int>::max()) TotalDaysPlaying(TotalDaysPlaying() + 1);
    // Must follow the comparison above, which needs the old day. Storing it makes a second start
    // on the same day return false.
    DayOfYear(todayDayOfYear);
    return true;
}

// ---- Values that live outside the store ----

void VariableSystem::SetHeartRefillMinutesSource(std::function<float()> source) {
    // Replaces the earlier source; an empty function brings back the default minutes. Anything the
    // function captures must stay valid for as long as it is installed, since it is called on each
    // read.
    HeartRefillMinutesSource() = std::move(source);
}
// Read only by CountTimePlay, as its default; an empty function makes that default 0.
void VariableSystem::SetSceneTimeSource(std::function<float()> source) { SceneTimeSource() = std::move(source); }
void VariableSystem::SetStoryWeekSongsSource(std::function<std::vector<std::vector<std::string>>()> source) {
    // Called afresh on each GetListIDWeekSort without arguments, so changes in the song lists show
    // up without setting the source again.
    StoryWeekSongsSource() = std::move(source);
}
