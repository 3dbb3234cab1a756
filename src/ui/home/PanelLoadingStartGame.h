// The start-up screen: the title art over a progress bar that fills over `timeLoading`
// seconds along `curve`, and a "LOADING" text whose dots count up every 0.2 seconds. Starting
// it clears the developer flags and applies the launch's resets (days played among them),
// starts the menu music and builds the home scene in the background; once the bar's time is
// up the home scene takes over. Near the end of the bar it asks once for the launch's
// app-open advertisement.
#pragma once

#include <memory>

#include "engine/core/TimedTasks.h"
#include "engine/motion/AnimationCurve.h"
#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class Image;
class Text;
struct AsyncOperation;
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
    std::shared_ptr<Platform::AsyncOperation> asyncOperation;
    // The app-open advertisement may still be asked for in this run.
    static inline bool isShowADS = true;

    void Start() override;
    void Show() override;
    void Hide() override;
    void OnCloned(const Platform::CloneMap& copies) override;
    // Lets the home scene, built in the background, take over.
    void LoadScene();
    void LoadOpenADS();

    // The "LOADING" text with its dots for the n-th step (".", "..", "...", then again).
    static std::string LoadingText(int step);

 private:
    void StartLoading();

    float elapsed_ = 0.0f;
    int dotStep_ = 0;
};

}  // namespace Beatclash::UI::HomeUI
