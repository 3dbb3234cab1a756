/*
 * Builds the shared look of a counter: a root with an icon on the left and a number filling the
 * rest. Build makes the basic pair, and AddSmallLabel then rearranges its result to fit a second
 * line. FlyingIcon makes a separate template of the same icon size, outside any counter.
 */
#include "economy/CounterLayout.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Beatclash::Platform;

namespace {

constexpr Color INK = Color::FromHex(0x1d1a2e);
constexpr Vec2 ROOT_SIZE{240.0f, 80.0f};
constexpr float ICON_SIZE = 72.0f;
constexpr float SMALL_LABEL_SHARE = 0.4f;  // of the counter's height, at its bottom

}  // namespace

CounterLayout CounterLayout::Build(GameObject& parent, std::string rootName, std::string iconName,
                                   std::string labelName, std::string_view iconPath) {
    CounterLayout layout;
    GameObject& root = parent.CreateChild(std::move(rootName));
    layout.root = &root;
    layout.rootRect = &root.AddComponent<RectTransform>();
    layout.rootRect->SetSizeDelta(ROOT_SIZE);

    GameObject& icon = root.CreateChild(std::move(iconName));
    layout.icon = &icon.AddComponent<RectTransform>();
    layout.icon->SetAnchor({0.0f, 0.5f});
    layout.icon->SetAnchoredPosition({ICON_SIZE * 0.5f, 0.0f});
    layout.icon->SetSizeDelta({ICON_SIZE, ICON_SIZE});
    auto& iconImage = icon.AddComponent<Image>();
    iconImage.SetSprite(iconPath);
    iconImage.SetPreserveAspect(true);

    GameObject& label = root.CreateChild(std::move(labelName));
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The label stretches over the root, gives up 84 units of width (icon plus a gap of 12) and
    // moves right by half of that. In the 240-wide root it covers 84 to 240, clear of the icon.
    labelRect.SetSizeDelta({-(ICON_SIZE + 12.0f), 0.0f});
    labelRect.SetAnchoredPosition({(ICON_SIZE + 12.0f) * 0.5f, 0.0f});
    layout.label = &label.AddComponent<Text>();
    layout.label->SetFontSize(46.0f);
    layout.label->SetColor(Color::White());
    layout.label->SetOutline(4.0f, INK);
    layout.label->SetAlignment(TextAnchor::MiddleLeft);
    layout.label->SetWrap(false);
    layout.label->SetRaycastTarget(false);
    return layout;
}

// Needs a layout filled by Build, since it uses its label and root. At the height of 80 the small
// label takes the lower 32 units and the number the upper 48, hence the smaller font sizes.
Text& CounterLayout::AddSmallLabel(CounterLayout& layout, std::string name) {
    // The number moves up to make room: the small label sits under it in the label's column,
    // inside the counter (a bar above a screen's title keeps both inside it).
    if (RectTransform* number = layout.label->GetGameObject().transform.Rect()) {
        number->SetAnchors({0.0f, SMALL_LABEL_SHARE}, {1.0f, 1.0f});
    }
    layout.label->SetFontSize(34.0f);
    GameObject& object = layout.root->CreateChild(std::move(name));
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, SMALL_LABEL_SHARE});
    rect.SetSizeDelta({-(ICON_SIZE + 12.0f), 0.0f});
    rect.SetAnchoredPosition({(ICON_SIZE + 12.0f) * 0.5f, 0.0f});
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(22.0f);
    text.SetColor(Color::White());
    text.SetOutline(3.0f, INK);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetWrap(false);
    // Like the number, this text takes no presses, so it does not block what lies behind it.
    text.SetRaycastTarget(false);
    return text;
}

// The template has no parent and is returned as const, so holders can share it without changing
// it.
std::shared_ptr<const GameObject> CounterLayout::FlyingIcon(std::string name, std::string_view iconPath) {
    std::shared_ptr<GameObject> icon = GameObject::CreateTemplate(std::move(name));
    icon->AddComponent<RectTransform>().SetSizeDelta({ICON_SIZE, ICON_SIZE});
    auto& image = icon->AddComponent<Image>();
    image.SetSprite(iconPath);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return icon;
}
