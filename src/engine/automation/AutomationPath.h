// Object paths as automation scripts write them: "SceneHome/panelHomeUI/btnPlay", where a
// part may be `*` (any one object) or `**` (zero or more levels), and the scene dump that
// lists every object a script could name.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Beatclash::Platform {

class GameObject;
class SceneManager;

// The first object in tree order (active scene, persistent scene, then one waiting for
// activation; each root depth first) whose path matches and that is active in the hierarchy;
// when none of the matches is active, the first match; nullptr when nothing matches. The
// first part of the path names the scene and may be a wildcard too.
GameObject* FindObjectByPattern(const SceneManager& scenes, std::string_view pattern);

// Every object of every loaded scene in tree order, as
// [{"path", "active", "text"?, "interactable"?, "on"?, "rect"?}, ...]: `active` in the
// hierarchy, `text` what a text shows, `interactable` for buttons, toggles and sliders (as a
// press would find it), `on` for toggles, `rect` the object's box [x, y, w, h] in whole frame
// pixels from the frame's top-left corner (see FrameBoxes.h), `frameScale` frame pixels per
// canvas unit.
nlohmann::json DescribeLoadedObjects(const SceneManager& scenes, float frameScale = 1.0f);

// What the object shows as text: a text field first (it owns what its label shows), then a
// label, then any component offering its text. False when it shows none.
bool ShownTextOf(const GameObject& object, std::string& text);

}  // namespace Beatclash::Platform
