// The start-up screen: the title art over a progress bar that fills over `timeLoading`
// seconds along `curve`, and a "LOADING" text whose dots count up every 0.2 seconds.
#pragma once

#include "platform/AnimationCurve.h"
#include "platform/TimedTasks.h"
#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class Image;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class PanelLoadingStartGame : public Platform::CloneableComponent<PanelLoadingStartGame, PanelBase> {
 public:
    static constexpr double DOT_INTERVAL = 0.2;

    Platform::Image* imgFill = nullptr;
    Platform::Text* txtLoading = nullptr;
    // Time share (0 to 1) to bar fill (0 to 1): quick at first, slowing towards the end.
    Platform::AnimationCurve curve{{0.0f, 0.0f}, {0.25f, 0.42f}, {0.6f, 0.78f}, {1.0f, 1.0f}};
    float timeLoading = 10.0f;
    float timeOpenADS = 9.5f;

    Platform::TaskHandle courotineLoadText{};
    Platform::TaskHandle courotineLoadValue{};

    void Start() override;
    void Show() override;
    void Hide() override;
    void OnCloned(const Platform::CloneMap& copies) override;

    // The "LOADING" text with its dots for the n-th step (".", "..", "...", then again).
    static std::string LoadingText(int step);

 private:
    void StartLoading();

    float elapsed_ = 0.0f;
    int dotStep_ = 0;
};

}  // namespace Beatclash::UI::HomeUI
