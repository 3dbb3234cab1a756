/*
 * Plays the part of an ad mediation service, with one slot per format holding its state, script
 * position and placement. Initialize must have finished before Load has any effect. A full-screen
 * ad goes from Idle through Loading and Ready to Showing, by way of Load, Answer, Show and
 * Present, and returns to Idle when its card closes or fails to open. Banner and medium rectangle
 * have no such path: RefreshView works out whether they are visible whenever something changes.
 * Delayed answers run as engine tasks, and steps are written to the log before the matching event
 * handler is called.
 */
#include "sdk/HouseAdsMediation.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "sdk/HouseAdScreen.h"

namespace Beatclash::Platform {

namespace {

constexpr const char* NETWORK = "mediation";
constexpr std::uint64_t SEED_SALT = 0x6d656469ULL;  // its own numbers, apart from the game's

// Only full-screen formats get this far, since Show turns the others away; the default is thus the
// interstitial.
HouseCardKind CardKindOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return HouseCardKind::Rewarded;
        case AdFormat::AppOpen:
            return HouseCardKind::AppOpen;
        default:
            return HouseCardKind::Interstitial;
    }
}

bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

}  // namespace

// The generator starts from the engine's seed mixed with the salt, so the same seed and the same
// order of loads give the same fills, without drawing from the game's sequence. The screen is held
// by reference and must outlive this object.
HouseAdsMediation::HouseAdsMediation(Engine& engine, AdsMediationSettings settings, HouseAdScreen& screen, AdsLog* log)
    : engine_(engine),
      settings_(std::move(settings)),
      screen_(screen),
      log_(log),
      random_(engine.GetRandom().SeedValue() ^ SEED_SALT) {}

// Tasks still queued hold only a weak pointer to this flag, and do nothing once it is false or
// gone.
HouseAdsMediation::~HouseAdsMediation() { *alive_ = false; }

// The unit is taken from the settings, whatever id the caller passed to Load or Show.
AdInfo HouseAdsMediation::InfoOf(AdFormat format, double revenue) const {
    return {Script(format).unit, settings_.networkName, std::string(AdFormatLabel(format)), revenue};
}

void HouseAdsMediation::Write(const char* event, AdFormat format, std::string_view placement, std::string_view detail,
                              double revenue) {
    if (log_) log_->Write({event, NETWORK, AdFormatName(format), 0, placement, detail, revenue});
}

// Runs the action on real time, unless this object has been destroyed by then. Actions may
// therefore capture `this` without a check of their own.
void HouseAdsMediation::Later(double seconds, std::function<void()> action) {
    std::weak_ptr<bool> alive = alive_;
    engine_.Tasks().After(
        seconds,
        [alive, action = std::move(action)] {
            if (auto flag = alive.lock(); flag && *flag) action();
        },
        nullptr, TimeKind::Real);
}

void HouseAdsMediation::Initialize(std::function<void()> onInitialized) {
    // Initialisation happens once; a repeated call is ignored together with its callback.
    if (initialized_ || initialising_) return;
    initialising_ = true;
    if (log_) log_->Write({.event = "initialise", .network = NETWORK});
    Later(INITIALISE_SECONDS, [this, onInitialized = std::move(onInitialized)] {
        // Set before the callback, so that it can start loading straight away.
        initialized_ = true;
        initialising_ = false;
        if (log_) log_->Write({.event = "initialised", .network = NETWORK});
        if (onInitialized) onInitialized();
    });
}

void HouseAdsMediation::Load(AdFormat format, const std::string& adUnitId) {
    Slot& slot = slots_[Index(format)];
    if (!initialized_) {
        LogWarning("House mediation: a load before initialisation is ignored");
        return;
    }
    // A full-screen ad already loading, waiting or on screen stays as it is.
    if (IsFullScreen(format) && slot.state != State::Idle) return;
    // Banner and medium rectangle may be loaded again while a load is pending. If load 1 is
    // waiting when load 2 starts, the answer to 1 finds serial 2 in the slot and is dropped.
    const std::uint64_t serial = ++slot.loadSerial;
    slot.state = State::Loading;
    // A view on screen loses its Ready state by reloading, so this hides it until the new answer
    // comes.
    if (!IsFullScreen(format)) RefreshView(format);
    Write("load", format);
    if (adUnitId != Script(format).unit) {
        // A unit of another account never fills; say which format, never the id.
        Later(Script(format).loadDelaySeconds, [this, format, serial] {
            Slot& s = slots_[Index(format)];
            if (s.loadSerial != serial) return;
            s.state = State::Idle;
            Write("loadFailed", format, {}, "unknown ad unit");
            if (auto& failed = events_[Index(format)].loadFailed) failed(Script(format).unit, {-1, "unknown ad unit"});
        });
        return;
    }
    Later(Script(format).loadDelaySeconds, [this, format, serial] { Answer(format, serial); });
}

void HouseAdsMediation::Answer(AdFormat format, std::uint64_t serial) {
    Slot& slot = slots_[Index(format)];
    // Checked before the script is read, so a stale answer uses up no outcome.
    if (slot.loadSerial != serial || slot.state != State::Loading) return;
    const AdFormatScript& script = Script(format);
    const AdLoadOutcome outcome = slot.cursor.NextOutcome(script);
    // The generator is asked only after an Ok outcome, so scripted failures do not shift later
    // fills. With the outcomes Ok, Fail and a fill of 1, loads alternate between ready and error
    // -5001.
    if (outcome == AdLoadOutcome::Ok && HouseAdFills(script, random_)) {
        slot.state = State::Ready;
        Write("loaded", format);
        // Comes before the loaded event, so a view already wanted reports displayed and paid
        // first, then loaded.
        if (!IsFullScreen(format)) RefreshView(format);
        if (auto& loaded = events_[Index(format)].loaded) loaded(InfoOf(format));
        return;
    }
    slot.state = State::Idle;
    const AdError error = outcome == AdLoadOutcome::Fail ? AdError{-5001, "load failed"} : AdError{204, "no fill"};
    Write("loadFailed", format, {}, error.message);
    if (auto& failed = events_[Index(format)].loadFailed) failed(script.unit, error);
}

// An ad being shown no longer counts as ready, so a second Show during it is answered with "not
// ready".
bool HouseAdsMediation::IsReady(AdFormat format, const std::string& adUnitId) const {
    return adUnitId == Script(format).unit && slots_[Index(format)].state == State::Ready;
}

void HouseAdsMediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (!IsFullScreen(format)) return;
    Slot& slot = slots_[Index(format)];
    Write("show", format, placement);
    if (!IsReady(format, adUnitId)) {
        // The failure arrives as a task, like the other answers, not inside the caller's Show. The
        // slot is left alone, as it may belong to an ad on screen.
        Later(0.0, [this, format, placement] {
            Write("displayFailed", format, placement, "not ready");
            if (auto& failed = events_[Index(format)].displayFailed) failed(InfoOf(format), {-24, "not ready"});
        });
        return;
    }
    // Set now and not in Present, so that a second Show or a Load in between cannot take the same
    // ad.
    slot.state = State::Showing;
    slot.placement = placement;
    Later(0.0, [this, format] { Present(format); });
}

void HouseAdsMediation::Present(AdFormat format) {
    Slot& slot = slots_[Index(format)];
    const AdFormatScript& script = Script(format);
    const bool fails = slot.cursor.NextDisplayFails(script);
    HouseCardCallbacks callbacks;
    callbacks.rewarded = [this, format] {
        Write("reward", format, slots_[Index(format)].placement);
        if (auto& rewarded = events_[Index(format)].rewardReceived) rewarded(InfoOf(format));
    };
    callbacks.closed = [this, format, alive = std::weak_ptr<bool>(alive_)](bool skipped) {
        // The card calls this directly, not through Later, so it needs its own check that this
        // object still exists.
        if (auto flag = alive.lock(); !flag || !*flag) return;
        if (skipped) Write("skipped", format, slots_[Index(format)].placement);
        Closed(format);
    };
    // A scripted failure is tested first and so opens no card and uses up no promotion. Either way
    // the loaded ad is spent, and a new Load is needed.
    if (fails || !screen_.OpenCard(CardKindOf(format), script, std::move(callbacks))) {
        slot.state = State::Idle;
        const AdError error{-23, fails ? "display failed" : "another ad is on screen"};
        Write("displayFailed", format, slot.placement, error.message);
        if (auto& failed = events_[Index(format)].displayFailed) failed(InfoOf(format), error);
        return;
    }
    Write("displayed", format, slot.placement);
    if (auto& displayed = events_[Index(format)].displayed) displayed(InfoOf(format));
    // Revenue is paid as the card appears, so a rewarded ad that is skipped later has earned it
    // too.
    Write("revenue", format, slot.placement, {}, script.revenueUsd);
    if (auto& paid = events_[Index(format)].revenuePaid) paid(InfoOf(format, script.revenueUsd));
}

void HouseAdsMediation::Closed(AdFormat format) {
    Slot& slot = slots_[Index(format)];
    // Idle before the hidden event, so that its handler can load the next ad at once.
    slot.state = State::Idle;
    Write("hidden", format, slot.placement);
    slot.placement.clear();
    if (auto& hidden = events_[Index(format)].hidden) hidden(InfoOf(format));
}

// ---- banner and medium rectangle: views that show while wanted and loaded ----

void HouseAdsMediation::CreateBanner(const std::string& adUnitId, AdPosition) {
    // Without this ShowBanner does nothing. It is kept even if the load fails, and the requested
    // position is not used.
    slots_[Index(AdFormat::Banner)].created = true;
    Load(AdFormat::Banner, adUnitId);
}

void HouseAdsMediation::ShowBanner(const std::string&) {
    Slot& slot = slots_[Index(AdFormat::Banner)];
    if (!slot.created) return;
    if (!slot.wanted) Write("show", AdFormat::Banner);
    slot.wanted = true;
    RefreshView(AdFormat::Banner);
}

void HouseAdsMediation::HideBanner(const std::string&) {
    // The ad stays loaded, so showing the banner again needs no new load, but it does report
    // displayed and revenue again.
    slots_[Index(AdFormat::Banner)].wanted = false;
    RefreshView(AdFormat::Banner);
}

void HouseAdsMediation::CreateMRec(const std::string& adUnitId, AdPosition) {
    slots_[Index(AdFormat::Mrec)].created = true;
    Load(AdFormat::Mrec, adUnitId);
}

void HouseAdsMediation::ShowMRec(const std::string&) {
    Slot& slot = slots_[Index(AdFormat::Mrec)];
    if (!slot.created) return;
    if (!slot.wanted) Write("show", AdFormat::Mrec);
    slot.wanted = true;
    RefreshView(AdFormat::Mrec);
}

void HouseAdsMediation::HideMRec(const std::string&) {
    slots_[Index(AdFormat::Mrec)].wanted = false;
    RefreshView(AdFormat::Mrec);
}

// Create, show and load may finish in any order, as the view appears when all three hold. Events
// are sent only when that result changes, so repeated calls are harmless.
void HouseAdsMediation::RefreshView(AdFormat format) {
    Slot& slot = slots_[Index(format)];
    const bool visible = slot.created && slot.wanted && slot.state == State::Ready;
    if (visible == slot.visible) return;
    // Stored before the handlers run, so one that shows or hides the view again starts from the
    // current state.
    slot.visible = visible;
    // Everything but the banner is taken for the medium rectangle, so full-screen formats must not
    // be passed in.
    if (format == AdFormat::Banner)
        screen_.SetBannerVisible(visible);
    else
        screen_.SetMrecVisible(visible);
    if (!visible) {
        Write("hidden", format);
        if (auto& hidden = events_[Index(format)].hidden) hidden(InfoOf(format));
        return;
    }
    const double revenue = Script(format).revenueUsd;
    Write("displayed", format);
    if (auto& displayed = events_[Index(format)].displayed) displayed(InfoOf(format));
    Write("revenue", format, {}, {}, revenue);
    if (auto& paid = events_[Index(format)].revenuePaid) paid(InfoOf(format, revenue));
}

void HouseAdsMediation::ShowMediationDebugger() {
    // The house network has no test screen of its own: what it did is in the ad log.
    LogInfo("House mediation: every ad event of this run is in the ad log");
}

}  // namespace Beatclash::Platform
