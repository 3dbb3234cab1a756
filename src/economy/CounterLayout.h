// The default look of a coin or heart counter: a root with an icon on the left and the
// number beside it, plus the template of the icon that flies in. Screens place the root
// where they want it; the counters only rely on the names and the links set here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace Beatclash::Platform {
class RectTransform;
class Text;
}  // namespace Beatclash::Platform

struct CounterLayout {
    static constexpr std::string_view COIN_ICON = "art/icons/coin.svg";
    static constexpr std::string_view HEART_ICON = "art/icons/heart.svg";

    Beatclash::Platform::GameObject* root = nullptr;
    Beatclash::Platform::RectTransform* rootRect = nullptr;
    Beatclash::Platform::RectTransform* icon = nullptr;
    Beatclash::Platform::Text* label = nullptr;

    // `rootName` under `parent`, with children `iconName` (the picture at `iconPath`) and
    // `labelName` (a number in large outlined type).
    static CounterLayout Build(Beatclash::Platform::GameObject& parent, std::string rootName, std::string iconName,
                               std::string labelName, std::string_view iconPath);
    // A free-standing icon template to fly in.
    static std::shared_ptr<const Beatclash::Platform::GameObject> FlyingIcon(std::string name,
                                                                             std::string_view iconPath);
    // A smaller label under the counter's number (the heart countdown).
    static Beatclash::Platform::Text& AddSmallLabel(CounterLayout& layout, std::string name);

    // After a counter's tree was copied: `component` moves to the copy of its object when
    // that object was part of the copy, and keeps pointing outside it otherwise.
    template <class T>
    static void Repoint(T*& component, const Beatclash::Platform::CloneMap& copies) {
        if (!component) return;
        auto found = copies.find(&component->GetGameObject());
        if (found != copies.end()) component = found->second->template GetComponent<T>();
    }
};
