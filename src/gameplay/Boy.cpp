/*
 * Selects the played animations on creation and keeps all three references right when the
 * character is copied.
 */
#include "gameplay/Boy.h"

#include "gameplay/ClonedComponent.h"

namespace Beatclash::GamePlay {

void Boy::Awake() {
    boyAnimation = boyReal;
    if (boyFake && boyFake->IsAttached()) boyFake->GetGameObject().SetActive(false);
}

// A reference to an object outside the copied tree stays as it was.
void Boy::OnCloned(const Platform::CloneMap& copies) {
    boyAnimation = ClonedComponent(boyAnimation, copies);
    boyReal = ClonedComponent(boyReal, copies);
    boyFake = ClonedComponent(boyFake, copies);
}

}  // namespace Beatclash::GamePlay
