// Put on a panel: when the panel is shown, and again when it is hidden, the currency bar of
// the loaded scene is lowered, raised, shown or hidden as the flags say, in that order.
#pragma once

#include "engine/core/Component.h"

class MoveTitleCurrency : public Beatclash::Platform::CloneableComponent<MoveTitleCurrency> {
 public:
    bool moveDown_WhenShow = false;
    bool moveUp_WhenShow = false;
    bool On_WhenShow = false;
    bool Off_WhenShow = false;
    bool moveDown_WhenHide = false;
    bool moveUp_WhenHide = false;
    bool On_WhenHide = false;
    bool Off_WhenHide = false;

    void OnEnable() override;
    void OnDisable() override;

    static void MoveDown();
    static void MoveUp();
    static void TurnOn();
    static void TurnOff();

 private:
    static void Apply(bool down, bool up, bool on, bool off);
};
