/*
 * Fills the promotion panel from a PromotedGame and drives the bar of the loading pop-up.
 * CurrentPromotedGame builds that record from the more-games data; the panel only reads its game
 * field, which has to be set before Show for the name and icon to appear.
 */
#include "ui/gameplay/PanelPush.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "promo/CC_PushMoreGames.h"
#include "ui/gameplay/GameplaySound.h"

namespace Beatclash::UI::GamePlayUI {

// The game the remote configuration promotes, once a download named one in this run.
std::optional<PromotedGame> CurrentPromotedGame() {
    CC_PushMoreGames* promo = CC_PushMoreGames::current.Get();
    if (promo == nullptr || promo->packagePush.empty()) return std::nullopt;
    PromotedGame game;
    game.nameGame = promo->nameGame;
    game.icon = promo->iconPushPath;
    game.installed = promo->CheckDownloadedGame();
    // Looks the promoter up again at the press instead of keeping the pointer, which may be gone
    // by then.
    game.open = [] {
        if (CC_PushMoreGames::current) CC_PushMoreGames::current->OnDownloadedGame();
    };
    return game;
}

void PanelPush::Show() {
    Sound::ShowPopup();
    if (game) {
        InitPush(game->nameGame);
        if (imgPush && !game->icon.empty()) imgPush->SetSprite(game->icon);
    }
    PanelBase::Show();
}

void PanelPush::InitPush(const std::string& strPush) {
    if (txtPush) txtPush->SetText(strPush);
}

// The panel closes even when there is no game or no action to run.
void PanelPush::OnClickDownload() {
    Sound::Click();
    if (game && game->open) game->open();
    Hide();
}

void PanelPush::OnClickBack() {
    Sound::ClickExit();
    Hide();
}

void PopupLoading::ShowPanel(float valueEnd, float timeDuration) {
    FilledImage(valueEnd, timeDuration);
    Show();
}

// Without a bar this does nothing, and ShowPanel still opens the pop-up.
void PopupLoading::FilledImage(float valueEnd, float timeDuration) {
    if (!imgFilled) return;
    Platform::Engine::Current().Tweens().Fill(*imgFilled, valueEnd, timeDuration);
}

}  // namespace Beatclash::UI::GamePlayUI
