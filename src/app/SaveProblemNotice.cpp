#include "app/SaveProblemNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Store.h"

namespace Beatclash::App {

using namespace Platform;

SaveProblemNotice& SaveProblemNotice::CreateIn(Scene& scene, const Store& store) {
    GameObject& root = scene.CreateObject("SaveProblemNotice");
    root.AddComponent<Canvas>().SetSortingOrder(10000);  // over every screen and pop-up
    root.AddComponent<RectTransform>().Stretch();
    auto& notice = root.AddComponent<SaveProblemNotice>();
    notice.store_ = &store;

    GameObject& strip = root.CreateChild("imgSaveProblem");
    auto& stripRect = strip.AddComponent<RectTransform>();
    stripRect.SetAnchor({0.5f, 1.0f});
    stripRect.SetPivot({0.5f, 1.0f});
    stripRect.SetAnchoredPosition({0.0f, -12.0f});
    stripRect.SetSizeDelta({700.0f, 96.0f});
    strip.AddComponent<Image>().SetColor(Color::FromHex(0x1d1a2e, 0.92f));

    GameObject& label = strip.CreateChild("txtSaveProblem");
    label.AddComponent<RectTransform>().Stretch();
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(26.0f);
    text.SetColor(Color::FromHex(0xffd23d));
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetWrap(true);
    notice.strip_ = &strip;
    notice.text_ = &text;
    strip.SetActive(false);
    return notice;
}

void SaveProblemNotice::Update() {
    const double now = Engine::Current().GetClock().RealTime();
    // The serial changes once each time saving stops working, so the text is made only then.
    const std::uint32_t serial = store_->SaveProblemSerial();
    if (serial != seenSerial_) {
        seenSerial_ = serial;
        const std::string problem = store_->SaveProblem();
        if (!problem.empty()) {
            text_->SetText("Progress cannot be saved: " + problem + ".");
            strip_->SetActive(true);
            hideAt_ = now + SHOWN_SECONDS;
        }
    }
    if (strip_->ActiveSelf() && now >= hideAt_) strip_->SetActive(false);
}

}  // namespace Beatclash::App
