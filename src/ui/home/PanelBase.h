// The base of every panel and pop-up: a group of screen objects that exists from the start
// and is shown or hidden, never created or destroyed when it opens or closes. Subclasses
// prepare their content in Show/Hide and then call the base.
#pragma once

#include "engine/core/Component.h"

class PanelBase : public Beatclash::Platform::Component {
 public:
    virtual void Show();
    virtual void Hide();

    // The interface sounds of the sound manager; nothing when there is none.
    static void SoundClick();
    static void SoundClickExit();
    static void SoundShowPopup();

 protected:
    PanelBase() = default;
    PanelBase(const PanelBase& other) = default;
};
