/*
 * Answers consent, initialisation, load and show calls as the settings script them, and reports
 * the steps to the log. Most answers go through Core::Later, which puts them on a later turn of
 * the main loop; the consent form and a closing card answer through the screen's callbacks
 * instead. A successful load hands the game a HouseSecondAd, which reaches the settings, cursors
 * and log in Core through a weak pointer. Initialize has to have answered before a load can
 * succeed.
 */
#include "sdk/HouseAdsSecond.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "sdk/HouseAdScreen.h"

namespace Beatclash::Platform {

namespace {

constexpr const char* NETWORK = "second";
constexpr std::uint64_t SEED_SALT = 0x7365636fULL;

}  // namespace

struct HouseAdsSecond::Core {
    Engine& engine;
    AdsSecondSettings settings;
    HouseAdScreen& screen;
    AdsLog* log;
    Random random;
    std::array<HouseAdCursor, AD_TIER_COUNT> appOpenCursors{};
    std::array<HouseAdCursor, AD_TIER_COUNT> interstitialCursors{};
    // Cleared by the network's destructor. A weak pointer alone does not tell that the network is
    // gone, because Later holds a strong one while an action runs, and that action may destroy the
    // network.
    bool alive = true;
    bool initialized = false;

    // Does nothing without a log. Only the "revenue" event passes an amount; the others leave it
    // at -1.
    void Write(const char* event, AdFormat format, int tier, std::string_view placement = {},
               std::string_view detail = {}, double revenue = -1.0) const {
        if (log) log->Write({event, NETWORK, AdFormatName(format), tier, placement, detail, revenue});
    }

    // Runs `action` on the main loop `seconds` of real time from now, unless the network is gone.
    static void Later(const std::shared_ptr<Core>& core, double seconds, std::function<void()> action) {
        // The queued task holds Core weakly, so a pending answer does not keep it alive. The lock
        // inside the task holds Core until the action returns, which is why actions can capture a
        // raw Core pointer.
        std::weak_ptr<Core> weak = core;
        core->engine.Tasks().After(
            seconds,
            [weak, action = std::move(action)] {
                if (auto c = weak.lock(); c && c->alive) action();
            },
            nullptr, TimeKind::Real);
    }

    std::array<AdFormatScript, AD_TIER_COUNT>& Tiers(AdFormat format) {
        return format == AdFormat::AppOpen ? settings.appOpenTiers : settings.interstitialTiers;
    }
    std::array<HouseAdCursor, AD_TIER_COUNT>& Cursors(AdFormat format) {
        return format == AdFormat::AppOpen ? appOpenCursors : interstitialCursors;
    }
    // 1 to 3 for the tiers' units, 0 for a unit the settings do not know.
    int TierOf(AdFormat format, const std::string& unit) {
        // The result is the index plus one: a match at tiers[1] gives 2, and callers subtract one
        // again to index the arrays. If two tiers share a unit, the lower tier wins.
        auto& tiers = Tiers(format);
        for (int i = 0; i < AD_TIER_COUNT; ++i) {
            if (tiers[i].unit == unit) return i + 1;
        }
        return 0;
    }
};

namespace {

class HouseSecondAd : public SecondAd {
 public:
    HouseSecondAd(std::shared_ptr<HouseAdsSecond::Core> core, AdFormat format, int tier)
        : core_(std::move(core)), format_(format), tier_(tier) {}

    bool CanShowAd() const override { return !used_ && !destroyed_; }
    std::string ResponseInfo() const override {
        return std::string("house ") + std::string(AdFormatName(format_)) + " tier " + std::to_string(tier_);
    }
    void Destroy() override { destroyed_ = true; }

    void Show(const std::string& placement) override {
        auto core = core_.lock();
        // With the network gone the show ends here, with no log line and no callback.
        if (!core || !core->alive) return;
        core->Write("show", format_, tier_, placement);
        if (!CanShowAd()) {
            Present(core, placement, "the ad was already shown");
            return;
        }
        // Set before the answer is queued, so a second Show in the same turn is refused. A display
        // that then fails has used up the ad as well.
        used_ = true;
        Present(core, placement, {});
    }

 private:
    // The answer to a show arrives on the next turn of the main loop.
    void Present(const std::shared_ptr<HouseAdsSecond::Core>& core, const std::string& placement, std::string refusal) {
        std::weak_ptr<HouseSecondAd> self = self_;
        HouseAdsSecond::Core::Later(core, 0.0, [this, self, core = core.get(), placement, refusal] {
            // Holds the ad until this turn's work is done, since a callback such as
            // failedToPresent may drop the game's last reference to it. An ad released before this
            // turn gets no answer.
            auto keep = self.lock();
            if (!keep) return;
            const AdFormatScript& script = core->Tiers(format_)[tier_ - 1];
            std::string reason = refusal;
            // A show that was already refused does not consult the tier's cursor.
            if (reason.empty() && core->Cursors(format_)[tier_ - 1].NextDisplayFails(script)) reason = "display failed";
            HouseCardCallbacks callbacks;
            // Weak, so that the open card does not keep the ad alive. If the game has released the
            // ad by the time the card closes, no closing event is reported.
            std::weak_ptr<HouseSecondAd> closing = self;
            callbacks.closed = [closing, core, placement](bool skipped) {
                auto ad = closing.lock();
                if (!ad || !core->alive) return;
                if (skipped) core->Write("skipped", ad->format_, ad->tier_, placement);
                core->Write("hidden", ad->format_, ad->tier_, placement);
                if (ad->closed) ad->closed();
            };
            const HouseCardKind kind =
                format_ == AdFormat::AppOpen ? HouseCardKind::AppOpen : HouseCardKind::Interstitial;
            // The card is tried only while no reason stands, and a false return becomes a reason
            // itself, so a refusal, a scripted failure and a busy screen share the failure path
            // below.
            if (reason.empty() && !core->screen.OpenCard(kind, script, std::move(callbacks))) {
                reason = "another ad is on screen";
            }
            if (!reason.empty()) {
                core->Write("displayFailed", format_, tier_, placement, reason);
                if (failedToPresent) failedToPresent({reason});
                return;
            }
            core->Write("displayed", format_, tier_, placement);
            if (opened) opened();
            core->Write("revenue", format_, tier_, placement, {}, script.revenueUsd);
            // The amount is paid in millionths of a dollar: 0.0125 gives 12500. The added half
            // makes the cast round to the nearest unit, where a product just under 12500 would
            // otherwise be cut to 12499.
            if (paid) paid(static_cast<long long>(script.revenueUsd * 1'000'000.0 + 0.5), "USD");
        });
    }

 public:
    // Set by LoadAd right after make_shared, because the constructor cannot reach its own shared
    // pointer. Present needs it: while it is empty, a show is not answered.
    std::weak_ptr<HouseSecondAd> self_;

 private:
    std::weak_ptr<HouseAdsSecond::Core> core_;
    AdFormat format_;
    int tier_;
    bool used_ = false;
    bool destroyed_ = false;
};

}  // namespace

// The generator gets its own seed, derived from the engine's, so creating it and drawing fills
// from it take no numbers from the engine's generator.
HouseAdsSecond::HouseAdsSecond(Engine& engine, AdsSecondSettings settings, HouseAdScreen& screen, AdsLog* log)
    : core_(std::make_shared<Core>(
          Core{engine, std::move(settings), screen, log, Random(engine.GetRandom().SeedValue() ^ SEED_SALT)})) {}

HouseAdsSecond::~HouseAdsSecond() { core_->alive = false; }

void HouseAdsSecond::RequestConsentUpdate(Done done) {
    if (core_->log) core_->log->Write({.event = "consent", .network = NETWORK, .detail = "update"});
    Core::Later(core_, ANSWER_SECONDS, [this, done = std::move(done)] {
        if (core_->settings.consent == AdConsent::Error) {
            if (core_->log) core_->log->Write({.event = "consent", .network = NETWORK, .detail = "error"});
            done(SecondAdError{"consent information is unavailable"});
            return;
        }
        done(std::nullopt);
    });
}

void HouseAdsSecond::LoadAndShowConsentFormIfRequired(Done dismissed) {
    // When no form is needed, or it was already answered, the caller still gets its answer through
    // a task and not inside this call.
    if (core_->settings.consent != AdConsent::Required || consentAnswered_) {
        Core::Later(core_, 0.0, [dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
        return;
    }
    if (core_->log) core_->log->Write({.event = "consent", .network = NETWORK, .detail = "form"});
    core_->screen.OpenConsent([this, alive = std::weak_ptr<Core>(core_), dismissed = std::move(dismissed)] {
        auto core = alive.lock();
        if (!core || !core->alive) return;
        // Set before dismissed runs, so CanRequestAds is already true inside that callback.
        consentAnswered_ = true;
        if (core->log) core->log->Write({.event = "consent", .network = NETWORK, .detail = "answered"});
        dismissed(std::nullopt);
    });
}

bool HouseAdsSecond::CanRequestAds() const {
    // Only an unanswered Required blocks requests; the Error setting does not.
    return core_->settings.consent != AdConsent::Required || consentAnswered_;
}

void HouseAdsSecond::Initialize(std::function<void(bool withStatus)> done) {
    if (core_->log) core_->log->Write({.event = "initialise", .network = NETWORK});
    Core::Later(core_, ANSWER_SECONDS, [this, done = std::move(done)] {
        core_->initialized = true;
        if (core_->log) core_->log->Write({.event = "initialised", .network = NETWORK});
        if (done) done(true);
    });
}

void HouseAdsSecond::LoadAppOpen(const std::string& adUnitId, LoadDone done) {
    LoadAd(AdFormat::AppOpen, adUnitId, std::move(done));
}

void HouseAdsSecond::LoadInterstitial(const std::string& adUnitId, LoadDone done) {
    LoadAd(AdFormat::Interstitial, adUnitId, std::move(done));
}

void HouseAdsSecond::LoadAd(AdFormat format, const std::string& adUnitId, LoadDone done) {
    const int tier = core_->TierOf(format, adUnitId);
    core_->Write("load", format, tier);
    // Readiness is judged when the load is requested, not after its delay. If both checks fail,
    // the unknown unit is the reason given.
    if (tier == 0 || !core_->initialized) {
        const std::string reason = tier == 0 ? "unknown ad unit" : "not initialised";
        Core::Later(core_, 0.0, [core = core_.get(), format, reason, done = std::move(done)] {
            core->Write("loadFailed", format, 0, {}, reason);
            done(nullptr, SecondAdError{reason});
        });
        return;
    }
    const AdFormatScript& script = core_->Tiers(format)[tier - 1];
    Core::Later(core_, script.loadDelaySeconds, [this, format, tier, done = std::move(done)] {
        Core& core = *core_;
        const AdFormatScript& s = core.Tiers(format)[tier - 1];
        // The cursor is read when the delay ends, so overlapping loads of one tier take their
        // outcomes in the order they are answered.
        const AdLoadOutcome outcome = core.Cursors(format)[tier - 1].NextOutcome(s);
        if (outcome == AdLoadOutcome::Empty) {
            core.Write("loadFailed", format, tier, {}, "empty answer");
            // An empty answer carries neither an ad nor an error, so the receiver has to check
            // both.
            done(nullptr, std::nullopt);
            return;
        }
        // A scripted failure short-circuits the test, so the fill check and its random generator
        // are used only for the remaining outcomes.
        if (outcome == AdLoadOutcome::Fail || !HouseAdFills(s, core.random)) {
            const std::string reason = outcome == AdLoadOutcome::Fail ? "load failed" : "no fill";
            core.Write("loadFailed", format, tier, {}, reason);
            done(nullptr, SecondAdError{reason});
            return;
        }
        auto ad = std::make_shared<HouseSecondAd>(core_, format, tier);
        ad->self_ = ad;
        core.Write("loaded", format, tier);
        done(ad, std::nullopt);
    });
}

}  // namespace Beatclash::Platform
