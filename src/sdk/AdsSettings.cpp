/*
 * Turns the "ads" JSON block into an AdsSettings value that starts from complete defaults.
 * FromCurrentSettings fetches the block and hands it to FromJson, which passes each format block
 * to ReadFormat, directly for the mediation network and through ReadTiers for the second one. The
 * readers write into fields that already hold a value, so a missing key changes nothing and a
 * refused one is logged by its path and skipped. This lets a second block read into the same
 * script override only what it names.
 */
#include "sdk/AdsSettings.h"

#include "base/Log.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cmath>

namespace Beatclash::Platform {

namespace {

// Placeholder units of the shapes the networks use; a real account's ids go in the settings.
constexpr std::array<const char*, AD_FORMAT_COUNT> MEDIATION_UNITS{
    "0000000000000001", "0000000000000002", "0000000000000003", "0000000000000004", "0000000000000005"};
constexpr std::array<const char*, AD_TIER_COUNT> APP_OPEN_UNITS{"house-pub-0000000000000000/0000000001",
                                                                "house-pub-0000000000000000/0000000002",
                                                                "house-pub-0000000000000000/0000000003"};
constexpr std::array<const char*, AD_TIER_COUNT> INTERSTITIAL_UNITS{"house-pub-0000000000000000/0000000011",
                                                                    "house-pub-0000000000000000/0000000012",
                                                                    "house-pub-0000000000000000/0000000013"};

// Reports a setting by its key only: its value may be an account's id.
void Refuse(const std::string& key) { LogWarning("Ads settings: " + key + " has the wrong kind; its default is kept"); }

// A missing key returns silently, while a present value of another kind, null included, is
// reported; in both cases the field keeps what it held.
void ReadText(const nlohmann::json& block, const char* name, std::string& field, const std::string& where) {
    auto it = block.find(name);
    if (it == block.end()) return;
    if (it->is_string())
        field = it->get<std::string>();
    else
        Refuse(where + "." + name);
}

// Takes finite numbers from zero up, integers included, so 0 and 5 pass while -1 or "5" is
// refused.
void ReadSeconds(const nlohmann::json& block, const char* name, double& field, const std::string& where) {
    auto it = block.find(name);
    if (it == block.end()) return;
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0)
        field = it->get<double>();
    else
        Refuse(where + "." + name);
}

// Reads one block into a script that may already hold defaults or a tier's shared values. Each key
// is judged alone, so a bad one does not stop those after it.
void ReadFormat(const nlohmann::json& block, AdFormatScript& script, const std::string& where) {
    if (!block.is_object()) {
        Refuse(where);
        return;
    }
    ReadText(block, "unit", script.unit, where);
    if (auto it = block.find("outcomes"); it != block.end()) {
        std::vector<AdLoadOutcome> outcomes;
        // An empty list is refused because the script repeats its entries and needs at least one.
        // The loop fills a local list, so a single unknown word, as in ["fail", "later"], drops
        // the whole list instead of storing half of it.
        bool ok = it->is_array() && !it->empty();
        for (const auto& entry : ok ? *it : nlohmann::json::array()) {
            const std::string word = entry.is_string() ? entry.get<std::string>() : "";
            if (word == "ok")
                outcomes.push_back(AdLoadOutcome::Ok);
            else if (word == "fail")
                outcomes.push_back(AdLoadOutcome::Fail);
            else if (word == "empty")
                outcomes.push_back(AdLoadOutcome::Empty);
            else
                ok = false;
        }
        if (ok)
            script.outcomes = std::move(outcomes);
        else
            Refuse(where + ".outcomes");
    }
    if (auto it = block.find("displayFailures"); it != block.end()) {
        std::vector<bool> failures;
        bool ok = it->is_array() && !it->empty();
        for (const auto& entry : ok ? *it : nlohmann::json::array()) {
            if (entry.is_boolean())
                failures.push_back(entry.get<bool>());
            else
                ok = false;
        }
        if (ok)
            script.displayFailures = std::move(failures);
        else
            Refuse(where + ".displayFailures");
    }
    if (auto it = block.find("fill"); it != block.end()) {
        // A finite number out of range is pulled to the nearest bound, not refused: 1.5 becomes
        // 1.0 and -0.2 becomes 0.0.
        if (it->is_number() && std::isfinite(it->get<double>()))
            script.fill = std::clamp(it->get<double>(), 0.0, 1.0);
        else
            Refuse(where + ".fill");
    }
    ReadSeconds(block, "loadDelaySeconds", script.loadDelaySeconds, where);
    ReadSeconds(block, "showSeconds", script.showSeconds, where);
    ReadSeconds(block, "rewardAfterSeconds", script.rewardAfterSeconds, where);
    ReadSeconds(block, "revenueUsd", script.revenueUsd, where);
}

// A second-network format: the block sets the shared values, "tiers" each tier's own.
void ReadTiers(const nlohmann::json& second, const char* name, std::array<AdFormatScript, AD_TIER_COUNT>& tiers) {
    auto it = second.find(name);
    if (it == second.end()) return;
    const std::string where = std::string("ads.second.") + name;
    if (!it->is_object()) {
        Refuse(where);
        return;
    }
    nlohmann::json shared = *it;
    shared.erase("tiers");
    shared.erase("unit");  // a unit belongs to one tier
    // The shared pass must come before the tiers' own, which then overwrite it. With a shared fill
    // of 0.5 and tiers [{}, {"fill": 1}], the three tiers end at 0.5, 1.0 and 0.5. A bad shared
    // value is logged once for each tier.
    for (auto& tier : tiers) ReadFormat(shared, tier, where);
    if (auto list = it->find("tiers"); list != it->end()) {
        // A list shorter than the tier count is fine and leaves the remaining tiers on the shared
        // values; a longer one is refused whole, and then all tiers keep the shared values.
        if (!list->is_array() || list->size() > tiers.size()) {
            Refuse(where + ".tiers");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            ReadFormat((*list)[i], tiers[i], where + ".tiers[" + std::to_string(i) + "]");
        }
    }
}

}  // namespace

AdsSettings::AdsSettings() {
    // The index is the AdFormat value, so the unit table must follow the enum's order. It also
    // needs an entry for each format: a short table would be padded with null pointers, which
    // std::string cannot be assigned from.
    for (int i = 0; i < AD_FORMAT_COUNT; ++i) mediation.formats[i].unit = MEDIATION_UNITS[i];
    for (int i = 0; i < AD_TIER_COUNT; ++i) {
        second.appOpenTiers[i].unit = APP_OPEN_UNITS[i];
        second.interstitialTiers[i].unit = INTERSTITIAL_UNITS[i];
    }
}

AdsSettings AdsSettings::FromJson(const nlohmann::json& ads) {
    AdsSettings settings;
    // Null stands for an absent block, which is normal and gives the defaults without a warning.
    if (ads.is_null()) return settings;
    if (!ads.is_object()) {
        Refuse("ads");
        return settings;
    }
    if (auto it = ads.find("mediation"); it != ads.end()) {
        if (it->is_object()) {
            AdsMediationSettings& m = settings.mediation;
            ReadText(*it, "sdkKey", m.sdkKey, "ads.mediation");
            ReadText(*it, "platform", m.platformName, "ads.mediation");
            ReadText(*it, "tag", m.mediationTag, "ads.mediation");
            ReadText(*it, "network", m.networkName, "ads.mediation");
            for (int i = 0; i < AD_FORMAT_COUNT; ++i) {
                // Taking data() as a C string works because AdFormatName returns views of whole
                // string literals, which end in a null character.
                const char* name = AdFormatName(static_cast<AdFormat>(i)).data();
                if (auto block = it->find(name); block != it->end()) {
                    ReadFormat(*block, m.formats[i], std::string("ads.mediation.") + name);
                }
            }
        } else {
            Refuse("ads.mediation");
        }
    }
    if (auto it = ads.find("second"); it != ads.end()) {
        if (it->is_object()) {
            AdsSecondSettings& s = settings.second;
            ReadText(*it, "network", s.networkName, "ads.second");
            // The word starts empty, so a missing key and one of the wrong kind, already reported
            // by ReadText, both end at NotRequired without a second warning.
            std::string consent;
            ReadText(*it, "consent", consent, "ads.second");
            if (consent == "required")
                s.consent = AdConsent::Required;
            else if (consent == "error")
                s.consent = AdConsent::Error;
            else if (consent == "notRequired" || consent.empty())
                s.consent = AdConsent::NotRequired;
            else
                Refuse("ads.second.consent");
            if (auto devices = it->find("testDevices"); devices != it->end()) {
                std::vector<std::string> ids;
                // Unlike the script lists, an empty array is accepted here and clears the default
                // device.
                bool ok = devices->is_array();
                for (const auto& entry : ok ? *devices : nlohmann::json::array()) {
                    if (entry.is_string())
                        ids.push_back(entry.get<std::string>());
                    else
                        ok = false;
                }
                if (ok)
                    s.testDevices = std::move(ids);
                else
                    Refuse("ads.second.testDevices");
            }
            ReadTiers(*it, "appOpen", s.appOpenTiers);
            ReadTiers(*it, "interstitial", s.interstitialTiers);
        } else {
            Refuse("ads.second");
        }
    }
    return settings;
}

AdsSettings AdsSettings::FromCurrentSettings() {
    const nlohmann::json& values = Settings::Current().Values();
    auto it = values.find("ads");
    return FromJson(it == values.end() ? nlohmann::json() : *it);
}

// The words are also the keys FromJson looks up under "mediation", so changing one makes existing
// settings files lose that block.
std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Mrec:
            return "mrec";
    }
    return "interstitial";
}

std::string_view AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Mrec:
            return "MREC";
    }
    return "INTER";
}

}  // namespace Beatclash::Platform
