// The cross-promotion panel: the promoted game's name and icon, a button that opens its page
// and one that closes the panel. Also `PopupLoading`, a ready-made pop-up with a filling bar.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class Image;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI {

// The game the panel promotes, as the more-games data gives it.
struct PromotedGame {
    std::string nameGame;
    std::string icon;  // picture path; empty: none
    bool installed = false;
    std::function<void()> open;  // opens its page
};

// The promoted game of this run, when the remote configuration names one.
std::optional<PromotedGame> CurrentPromotedGame();

class PanelPush : public Platform::CloneableComponent<PanelPush, PanelBase> {
 public:
    Platform::Text* txtPush = nullptr;
    Platform::Image* imgPush = nullptr;

    PanelPush() = default;
    PanelPush(const PanelPush& other) = default;

    void Show() override;
    void InitPush(const std::string& strPush);
    void OnClickDownload();
    void OnClickBack();

    std::optional<PromotedGame> game;  // what the panel shows
};

class PopupLoading : public Platform::CloneableComponent<PopupLoading, PanelBase> {
 public:
    Platform::Image* imgFilled = nullptr;

    PopupLoading() = default;
    PopupLoading(const PopupLoading& other) = default;

    void ShowPanel(float valueEnd, float timeDuration);
    void FilledImage(float valueEnd, float timeDuration);
};

}  // namespace Beatclash::UI::GamePlayUI
