// On a pop-up that covers a marked panel: hides the medium rectangle while it is open
// (isOff_MrecWhen_Show) and brings it back when it closes (isOn_MrecWhen_Hide), which it does
// only while some marked panel is still open.
#pragma once

#include "engine/core/Component.h"

class ConfigStateMrec : public Beatclash::Platform::CloneableComponent<ConfigStateMrec> {
 public:
    bool isOff_MrecWhen_Show = false;
    bool isOn_MrecWhen_Hide = false;

    void OnEnable() override;
    void OnDisable() override;
};
