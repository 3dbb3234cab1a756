/*
 * Connects a scene object's Image and Button to the CC_PushMoreGames singleton, which does the
 * choosing, drawing and opening.
 */
#include "promo/MoreGamesIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/CC_PushMoreGames.h"

using namespace Beatclash::Platform;

MoreGamesIcon& MoreGamesIcon::AttachTo(GameObject& object) {
    MoreGamesIcon& icon = object.AddComponent<MoreGamesIcon>();
    if (Button* button = object.GetComponent<Button>()) button->onClick.AddListener([&icon] { icon.OnClick(); });
    return icon;
}

void MoreGamesIcon::OnEnable() {
    Image* img = GetGameObject().GetComponent<Image>();
    // Without an Image or a live singleton no rotation starts, and nothing retries until the next
    // OnEnable.
    if (img != nullptr && CC_PushMoreGames::current) CC_PushMoreGames::current->RandomIconMoregame(*img);
}

void MoreGamesIcon::OnClick() {
    if (CC_PushMoreGames::current) CC_PushMoreGames::current->OnClickMoreGame();
}
