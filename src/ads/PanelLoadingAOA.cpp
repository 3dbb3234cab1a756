/*
 * Builds the overlay and switches it on and off. Show acts at once, while Hide only schedules the
 * switch-off, so isShow stays true until that delay has run out. Both go through hideTask_, which
 * holds at most one pending hide.
 */
#include "ads/PanelLoadingAOA.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

using namespace Beatclash::Platform;

PanelLoadingAOA& PanelLoadingAOA::CreateIn(Scene& scene) {
    GameObject& panelObject = scene.CreateObject("panelLoadingAOA");
    panelObject.AddComponent<Canvas>().SetSortingOrder(SORTING_ORDER);
    panelObject.AddComponent<RectTransform>().Stretch();
    auto& panel = panelObject.AddComponent<PanelLoadingAOA>();
    // Must stay the panel's first child: Show activates Child(0).
    GameObject& content = panelObject.CreateChild("imgLoading");
    content.AddComponent<RectTransform>().Stretch();
    auto& shade = content.AddComponent<Image>();
    shade.SetColor(Color{0.05f, 0.03f, 0.1f, 0.88f});
    shade.SetRaycastTarget(true);  // nothing underneath is pressed while an ad is coming
    GameObject& label = content.CreateChild("txtLoading");
    label.AddComponent<RectTransform>().Stretch();
    auto& words = label.AddComponent<Text>();
    LocalizedText::Of(words).SetTerm("Loading ad...");
    words.SetFontSize(44.0f);
    words.SetColor(Color::White());
    words.SetAlignment(TextAnchor::MiddleCenter);
    content.SetActive(false);
    return panel;
}

// Wakes with its object (created active), then starts hidden.
void PanelLoadingAOA::Awake() {
    // A second panel destroys its whole object, canvas included, and leaves isAwake as it is.
    if (!instance.Claim(this)) {
        GetGameObject().Destroy();
        return;
    }
    if (Scene* scene = GetGameObject().GetScene()) scene->Manager().DontDestroyOnLoad(GetGameObject());
    isAwake = true;
    GetGameObject().SetActive(false);
}

void PanelLoadingAOA::OnDestroy() {
    // The pending hide has no owner object and captures this, so it would otherwise run on a
    // destroyed panel.
    if (Engine::HasCurrent()) Engine::Current().Tasks().Stop(hideTask_);
    if (instance.Get() == this) isAwake = false;
    instance.Release(this);
}

void PanelLoadingAOA::Show() {
    LogInfo("ShowLoadingAOA");
    TimedTasks& tasks = Engine::Current().Tasks();
    // With Hide at 0 s and Show at 0.4 s, a hide left pending would remove the new overlay at 1.0
    // s.
    tasks.Stop(hideTask_);
    hideTask_ = {};
    GetGameObject().SetActive(true);
    isShow = true;
    if (GameObject* child = GetGameObject().Child(0)) child->SetActive(true);
}

void PanelLoadingAOA::Hide() {
    LogInfo("HideLoadingAOA");
    TimedTasks& tasks = Engine::Current().Tasks();
    // Each call restarts the delay: Hide at 0 s and again at 0.6 s hides at 1.6 s.
    tasks.Stop(hideTask_);
    // Not owned by the panel: a task of an object found inactive would end unrun.
    hideTask_ = tasks.After(
        HIDE_DELAY,
        [this] {
            hideTask_ = {};
            LogInfo("HideLoadingAOA");
            GetGameObject().SetActive(false);
            isShow = false;
        },
        nullptr, TimeKind::Real);
}
