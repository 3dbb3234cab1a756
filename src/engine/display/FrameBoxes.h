// Where the objects of the loaded scenes show in the frame, in frame pixels from its top-left
// corner (the 720x1280 frame headless; windowed, the letterboxed frame at the window's
// scale): an interface object's rectangle, and the box a world renderer draws through the
// first camera that sees it. Automation's dump reports these so scripts can check layout.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace Beatclash::Platform {

class Camera;
class GameObject;
class SceneManager;
struct Rect;

class FrameBoxes {
 public:
    // `frameScale`: frame pixels per canvas unit.
    FrameBoxes(const SceneManager& scenes, float frameScale);

    // [x, y, w, h] in whole frame pixels; nothing for an object that has no rectangle and
    // draws nothing in the world.
    std::optional<std::array<int, 4>> BoxOf(const GameObject& object) const;
    // The box a text's words took when last drawn; nothing for an object without a text so
    // drawn.
    std::optional<std::array<int, 4>> TextBoxOf(const GameObject& object) const;
    // The part of the frame the RectMasks above the object (its own included) let it draw
    // in; nothing when no mask is above it. An empty box when the masks share nothing.
    std::optional<std::array<int, 4>> ClipOf(const GameObject& object) const;

 private:
    std::array<int, 4> CanvasBox(const Rect& box) const;

    std::vector<const Camera*> cameras_;  // enabled ones of the drawn scenes, by depth
    float scale_;
};

}  // namespace Beatclash::Platform
