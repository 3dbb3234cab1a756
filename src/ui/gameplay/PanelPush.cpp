#include "ui/gameplay/PanelPush.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "services/RemoteConfig.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"
#include "ui/gameplay/GameplaySound.h"

namespace Beatclash::UI::GamePlayUI {

// The remote configuration names the promoted game and its page; nothing is promoted until
// it switches the promotion on with a name and a web address.
std::optional<PromotedGame> CurrentPromotedGame() {
    const DataRemote& remote = RemoteConfig::Current();
    if (!remote.Push_Adr_isOpenShow || remote.Push_Adr_nameGame.empty() ||
        !Platform::Device::IsWebAddress(remote.Push_Adr_linkGame)) {
        return std::nullopt;
    }
    PromotedGame game;
    game.nameGame = remote.Push_Adr_nameGame;
    game.open = [link = remote.Push_Adr_linkGame] {
        if (Platform::Device* device = Platform::Device::Current()) device->OpenUrl(link);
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

void PopupLoading::FilledImage(float valueEnd, float timeDuration) {
    if (!imgFilled) return;
    Platform::Engine::Current().Tweens().Fill(*imgFilled, valueEnd, timeDuration);
}

}  // namespace Beatclash::UI::GamePlayUI
