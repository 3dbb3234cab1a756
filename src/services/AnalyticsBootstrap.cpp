/*
 * Awake starts the readiness check and Update polls for its answer, with static atomics carrying
 * the result from the service's worker thread to the main loop.
 */
#include "services/AnalyticsBootstrap.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "sdk/Analytics.h"

using namespace Beatclash::Platform;

GameObject& AnalyticsBootstrap::CreateIn(Scene& scene) {
    GameObject& object = scene.CreateObject("analyticsBootstrap");
    object.AddComponent<AnalyticsBootstrap>();
    return object;
}

void AnalyticsBootstrap::Awake() {
    if (!instance.ClaimPersistent(this)) return;
    AnalyticsSdk* sdk = AnalyticsSdk::Current();
    if (sdk == nullptr) {
        LogError("Analytics: no analytics service in this run; its events are skipped");
        reported_ = true;
        return;
    }
    // The callback captures the service but not this component, so it does not depend on the
    // component still existing when the answer comes.
    sdk->CheckAndFixDependenciesAsync([sdk](int status) {
        // The service's worker thread: atomics and the service's own switch only.
        if (status == AnalyticsSdk::STATUS_AVAILABLE) {
            sdk->SetAnalyticsCollectionEnabled(true);
            isAnalyticsReady.store(true);
        }
        // Stored last, so once Update sees the status, isAnalyticsReady is already set.
        answeredStatus_.store(status);
    });
}

void AnalyticsBootstrap::Update() {
    if (reported_) return;
    const int status = answeredStatus_.load();
    // Still -1, so no answer has come; the next Update looks again.
    if (status < 0) return;
    reported_ = true;
    if (status == AnalyticsSdk::STATUS_AVAILABLE) {
        LogInfo("Analytics: ready");
    } else {
        LogError("Analytics: the service cannot run (status " + std::to_string(status) + "); its events are skipped");
    }
}

void AnalyticsBootstrap::OnDestroy() { instance.Release(this); }
