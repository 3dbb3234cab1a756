// The hub's more-games icon: put on an object with an Image (and a Button, when it should open
// the shown game's page). Each time the object wakes it starts a new rotation of the listed
// games' icons; the rotation ends with the object.
#pragma once

#include "engine/core/Component.h"

namespace Beatclash::Platform {
class GameObject;
}

class MoreGamesIcon : public Beatclash::Platform::CloneableComponent<MoreGamesIcon> {
 public:
    MoreGamesIcon() = default;
    MoreGamesIcon(const MoreGamesIcon& other) = default;

    // Adds the icon to `object` (which has an Image); a Button on it opens the shown game.
    static MoreGamesIcon& AttachTo(Beatclash::Platform::GameObject& object);

    void OnEnable() override;
    void OnClick();
};
