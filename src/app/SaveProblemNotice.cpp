#include "app/SaveProblemNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "platform/Store.h"

#include <cctype>
#include <string>
#include <vector>

namespace Beatclash::App {

using namespace Platform;

namespace {

// The store names its problems in short English phrases, each a term ("the disk is full"); a
// detail in parentheses (the system's words, "permission denied") is a term of its own.
std::vector<std::string> ReasonTerms(const std::string& problem) {
    const std::size_t open = problem.rfind(" (");
    if (open == std::string::npos || problem.back() != ')') return {problem, ""};
    std::string detail = problem.substr(open + 2, problem.size() - open - 3);
    for (char& c : detail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {problem.substr(0, open), detail};
}

}  // namespace

SaveProblemNotice& SaveProblemNotice::CreateIn(Scene& scene, const Store& store) {
    GameObject& root = scene.CreateObject("saveProblemNotice");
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
            std::vector<std::string> reason = ReasonTerms(problem);
            const char* term =
                reason[1].empty() ? "Progress cannot be saved: {0}." : "Progress cannot be saved: {0} ({1}).";
            LocalizedText::Of(*text_).SetTermOfTerms(term, std::move(reason), false);
            strip_->SetActive(true);
            hideAt_ = now + SHOWN_SECONDS;
        }
    }
    if (strip_->ActiveSelf() && now >= hideAt_) strip_->SetActive(false);
}

}  // namespace Beatclash::App
