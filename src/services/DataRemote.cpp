/*
 * Converts the tuning record to and from JSON through one member list, ForEachMember, so both
 * directions use the same names. FromJson starts from the defaults, lets the ReadValue overload
 * for each field's type accept or refuse the received value, and only then corrects certain
 * numbers that lie below their limit. A refused value is logged and costs just that one member;
 * the rest of the record is still read.
 */
#include "services/DataRemote.h"

#include "base/JsonRecord.h"
#include "base/Log.h"

#include <cmath>
#include <cstdint>
#include <limits>

using Beatclash::Platform::LogWarning;

namespace {

// Calls `visit(name, field)` for every member, in the record's order.
template <class Record, class Visit>
void ForEachMember(Record& r, Visit&& visit) {
    // Record is deduced as const in ToJson and as non-const in FromJson, so this one list serves
    // both writing and reading. The text is the JSON key; a member left out here would be neither
    // written nor read and would keep its default after FromJson.
    visit("Ads_IndexShowAds", r.Ads_IndexShowAds);
    visit("Ads_LevelStartAds", r.Ads_LevelStartAds);
    visit("Ads_TimeAutoShow", r.Ads_TimeAutoShow);
    visit("Push_Adr_isOpenShow", r.Push_Adr_isOpenShow);
    visit("Push_Adr_linkIcon", r.Push_Adr_linkIcon);
    visit("Push_Adr_linkGame", r.Push_Adr_linkGame);
    visit("Push_Adr_nameGame", r.Push_Adr_nameGame);
    visit("Push_indexShow", r.Push_indexShow);
    visit("Rate_indexShow", r.Rate_indexShow);
    visit("Push_Ios_isOpenShow", r.Push_Ios_isOpenShow);
    visit("Push_Ios_linkIcon", r.Push_Ios_linkIcon);
    visit("Push_Ios_linkGame", r.Push_Ios_linkGame);
    visit("Push_Ios_nameGame", r.Push_Ios_nameGame);
    visit("Push_levelStartShow", r.Push_levelStartShow);
    visit("Rate_levelStartShow", r.Rate_levelStartShow);
    visit("Version_Adr", r.Version_Adr);
    visit("Version_Ios", r.Version_Ios);
    visit("ShowAfterWin", r.ShowAfterWin);
    visit("TimeGetHeart", r.TimeGetHeart);
    visit("Inter_BackListSong", r.Inter_BackListSong);
    visit("Inter_ReplayInLose", r.Inter_ReplayInLose);
    visit("Inter_RestartSongIngame", r.Inter_RestartSongIngame);
    visit("IOS_Ads_IndexShowAds", r.IOS_Ads_IndexShowAds);
    visit("IOS_Ads_LevelStartAds", r.IOS_Ads_LevelStartAds);
    visit("IOS_Ads_TimeAutoShow", r.IOS_Ads_TimeAutoShow);
    visit("IOS_ShowAfterWin", r.IOS_ShowAfterWin);
    visit("IOS_TimeGetHeart", r.IOS_TimeGetHeart);
    visit("IOS_Inter_BackListSong", r.IOS_Inter_BackListSong);
    visit("IOS_Inter_ReplayInLose", r.IOS_Inter_ReplayInLose);
    visit("RefreshRateNativeAd", r.RefreshRateNativeAd);
}

bool ReadValue(const nlohmann::ordered_json& value, int& field) {
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        // The unsigned test is needed because the signed read can wrap: 18446744073709551615
        // becomes -1 in wide, which the range test below would accept.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            return false;
        if (wide < INT32_MIN || wide > INT32_MAX) return false;
        field = static_cast<int>(wide);
        return true;
    }
    // 2.0 is a whole number written by a tool that only knows doubles; 2.5 is not.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is tested before the cast, since converting a double outside int's range is
        // undefined. 3000000000.0 is refused here, and so are infinities and NaN.
        if (!std::isfinite(d) || d != std::trunc(d) || d < INT32_MIN || d > INT32_MAX) return false;
        field = static_cast<int>(d);
        return true;
    }
    return false;
}

bool ReadValue(const nlohmann::ordered_json& value, float& field) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // The comparison is made in double, so a number such as 1e39, too large for a float, is
    // refused before the narrowing cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    field = static_cast<float>(d);
    return true;
}

bool ReadValue(const nlohmann::ordered_json& value, bool& field) {
    // Numbers are not taken as flags: 1 or 0 is refused and the default stays.
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::ordered_json& value, std::string& field) {
    if (!value.is_string()) return false;
    field = value.get<std::string>();
    return true;
}

void AtLeast(int& field, int lowest, const char* name) {
    if (field >= lowest) return;
    LogWarning(std::string("Remote config: ") + name + " " + std::to_string(field) + " is below " +
               std::to_string(lowest) + "; using " + std::to_string(lowest));
    field = lowest;
}

// A positive double can still become zero as a float: 1e-50 passes ReadValue, narrows to 0 and is
// replaced by 1 here.
void PositiveMinutes(float& field, const char* name) {
    if (std::isfinite(field) && field > 0.0f) return;
    LogWarning(std::string("Remote config: ") + name + " must be above 0 minutes; using 1");
    field = 1.0f;
}

}  // namespace

nlohmann::ordered_json DataRemote::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    ForEachMember(*this, [&json](const char* name, const auto& field) {
        json[name] = Beatclash::Platform::JsonRecordDetail::ToJsonValue(field);
    });
    return json;
}

DataRemote DataRemote::FromJson(const nlohmann::ordered_json& object) {
    DataRemote record;
    if (!object.is_object()) return record;
    ForEachMember(record, [&object](const char* name, auto& field) {
        auto it = object.find(name);
        if (it == object.end()) return;
        // Copying the field gives ReadValue a variable of the right type, which selects the
        // overload, and the field itself changes only when the value is accepted.
        auto read = field;
        if (ReadValue(*it, read)) {
            field = read;
        } else {
            LogWarning(std::string("Remote config: ") + name +
                       " has the wrong kind of value or is out of range; keeping its default");
        }
    });
    // The limits are applied after the whole record is read, so they see defaults as well as
    // received values. A received interval of 0 becomes 1 in this group, while the next group may
    // stay at 0 and turns -5 into 0.
    for (auto [field, name] :
         {std::pair{&record.Ads_IndexShowAds, "Ads_IndexShowAds"}, std::pair{&record.Push_indexShow, "Push_indexShow"},
          std::pair{&record.Rate_indexShow, "Rate_indexShow"},
          std::pair{&record.IOS_Ads_IndexShowAds, "IOS_Ads_IndexShowAds"}}) {
        AtLeast(*field, 1, name);
    }
    for (auto [field, name] : {std::pair{&record.Ads_LevelStartAds, "Ads_LevelStartAds"},
                               std::pair{&record.Ads_TimeAutoShow, "Ads_TimeAutoShow"},
                               std::pair{&record.Push_levelStartShow, "Push_levelStartShow"},
                               std::pair{&record.Rate_levelStartShow, "Rate_levelStartShow"},
                               std::pair{&record.IOS_Ads_LevelStartAds, "IOS_Ads_LevelStartAds"},
                               std::pair{&record.IOS_Ads_TimeAutoShow, "IOS_Ads_TimeAutoShow"}}) {
        AtLeast(*field, 0, name);
    }
    PositiveMinutes(record.TimeGetHeart, "TimeGetHeart");
    PositiveMinutes(record.IOS_TimeGetHeart, "IOS_TimeGetHeart");
    return record;
}
