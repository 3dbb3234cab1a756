/*
 * Keeps a chosen index into a set of options, mirrors that option in a caption text and picture,
 * and builds the pop-up list afresh at each opening. A click toggles between Show and Hide, and a
 * press on an item goes through SetValue and then Hide. The open or closed state is the pointer
 * list_ itself, set when the list is created and cleared when it is destroyed. RefreshCaption
 * indexes options_ by value_, so value_ must be in range before it runs.
 */
#include "engine/ui/Dropdown.h"
#include "engine/ui/Localization.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Beatclash::Platform {

// list_ and onValueChanged are not copied, so a copy starts closed and without the original's
// listeners. The caption pointers still aim at the original's objects until OnCloned redirects
// them.
Dropdown::Dropdown(const Dropdown& other)
    : CloneableComponent<Dropdown, Selectable>(other),
      itemHeight(other.itemHeight),
      fontSize(other.fontSize),
      listColor(other.listColor),
      itemColor(other.itemColor),
      selectedItemColor(other.selectedItemColor),
      textColor(other.textColor),
      itemBackground(other.itemBackground),
      options_(other.options_),
      value_(other.value_),
      captionText_(other.captionText_),
      captionImage_(other.captionImage_) {}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // The inner max keeps the upper bound at 0 for an empty list, where size - 1 would be -1. With
    // three options an old value of 5 becomes 2, and onValueChanged is not fired.
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    RefreshCaption();
}

void Dropdown::AddOption(OptionData option) {
    options_.push_back(std::move(option));
    RefreshCaption();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshCaption();
}

void Dropdown::SetValue(int value, bool notify) {
    if (options_.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    // Picking the option already chosen stops here, so listeners are not called for it. Otherwise
    // value_ is stored before Invoke, and a listener reading Value() gets the new one.
    if (value == value_) return;
    value_ = value;
    RefreshCaption();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshCaption() {
    const OptionData* option = options_.empty() ? nullptr : &options_[static_cast<std::size_t>(value_)];
    if (captionText_) {
        captionText_->SetText(option ? option->text : std::string());
        if (option && !option->font.empty()) captionText_->SetFont(option->font);
    }
    if (captionImage_) {
        if (option && option->image.IsValid()) {
            captionImage_->SetSprite(option->image);
            captionImage_->SetEnabled(true);
        } else {
            // Disabled rather than emptied, because an enabled Image without a sprite draws a
            // plain rectangle of its colour.
            captionImage_->SetEnabled(false);
        }
    }
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const RectTransform* ownRect = GetTransform().Rect();
    if (!canvas || !ownRect) return;
    GameObject& root = canvas->GetGameObject();

    // Over everything else of the canvas: a see-through blocker that closes the list, and the
    // list itself just below the drop-down, as wide as it.
    GameObject& list = root.CreateChild("dropdownList");
    list_ = &list;
    list.AddComponent<RectTransform>().Stretch();
    // Created before the panel, so the panel lies above it: items come first for a press and the
    // blocker takes the rest. Its clear colour draws nothing, yet it stays a raycast target by
    // default.
    GameObject& blocker = list.CreateChild("blocker");
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    blocker.AddComponent<Button>().onClick.AddListener([this] { Hide(); });

    Vec2 corners[4];
    ownRect->WorldCorners(corners);  // lower-left, upper-left, upper-right, lower-right
    const Matrix2D toList = root.transform.WorldMatrix().Inverse();
    const Vec2 lowerLeft = toList.Multiply(corners[0]);
    const float width = ownRect->Size().x;
    const float height = itemHeight * static_cast<float>(options_.size());
    GameObject& panel = list.CreateChild("items");
    auto& panelRect = panel.AddComponent<RectTransform>();
    // With its pivot at the upper-left corner the panel hangs down from the drop-down's lower-left
    // corner.
    panelRect.SetPivot({0.0f, 1.0f});
    panelRect.SetSizeDelta({width, height});
    panelRect.SetAnchoredPosition(lowerLeft);
    panel.AddComponent<Image>().SetColor(listColor);

    for (std::size_t i = 0; i < options_.size(); ++i) {
        const OptionData& option = options_[i];
        GameObject& item = panel.CreateChild("item" + std::to_string(i));
        auto& itemRect = item.AddComponent<RectTransform>();
        itemRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        itemRect.SetPivot({0.5f, 1.0f});
        // An item is 8 narrower than the panel and 6 shorter than its row. At itemHeight 72, item
        // 0 covers 3 to 69 from the panel's top and item 1 covers 75 to 141.
        itemRect.SetSizeDelta({-8.0f, itemHeight - 6.0f});
        itemRect.SetAnchoredPosition({0.0f, -itemHeight * static_cast<float>(i) - 3.0f});
        auto& background = item.AddComponent<Image>();
        background.SetColor(static_cast<int>(i) == value_ ? selectedItemColor : itemColor);
        if (itemBackground.IsValid()) {
            background.SetSprite(itemBackground);
            background.SetType(Image::Type::Sliced);
        }
        const int index = static_cast<int>(i);
        auto& press = item.AddComponent<Button>();
        press.onClick.AddListener([this, index] {
            SetValue(index);
            Hide();
        });
        // An option that cannot be picked is shown greyed out, with the reason.
        press.SetInteractable(option.enabled);
        float textLeft = 16.0f;
        if (option.image.IsValid()) {
            GameObject& picture = item.CreateChild("itemImage");
            auto& pictureRect = picture.AddComponent<RectTransform>();
            pictureRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            pictureRect.SetPivot({0.0f, 0.5f});
            pictureRect.SetSizeDelta({itemHeight - 16.0f, itemHeight - 16.0f});
            pictureRect.SetAnchoredPosition({12.0f, 0.0f});
            auto& image = picture.AddComponent<Image>();
            image.SetSprite(option.image);
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
            textLeft = itemHeight + 4.0f;
        }
        GameObject& label = item.CreateChild("itemLabel");
        auto& labelRect = label.AddComponent<RectTransform>();
        labelRect.Stretch();
        labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        // Leaves textLeft free on the left and 12 on the right. For a textLeft of 16 the width
        // shrinks by 28, 14 a side, and the shift of 2 turns that into 16 and 12.
        labelRect.SetSizeDelta({-textLeft - 12.0f, 0.0f});
        labelRect.SetAnchoredPosition({(textLeft - 12.0f) * 0.5f, 0.0f});
        auto& text = label.AddComponent<Text>();
        if (!option.font.empty()) text.SetFont(option.font);
        text.SetFontSize(fontSize);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetColor(textColor);
        if (option.enabled || option.note.empty()) {
            text.SetText(option.text);
        } else {
            text.SetText(option.text + " - " + Localization::Instance().TranslateUpper(option.note));
            text.SetFontSize(fontSize * 0.6f);
        }
        // Runs after the colours set above, so a disabled option loses the selected highlight too.
        if (!option.enabled) {
            text.SetColor({textColor.r, textColor.g, textColor.b, textColor.a * 0.45f});
            background.SetColor({itemColor.r * 0.7f, itemColor.g * 0.7f, itemColor.b * 0.7f, itemColor.a});
        }
    }
}

void Dropdown::Hide() {
    if (!list_) return;
    // Hidden at once, so nothing in it takes a press while it waits to be destroyed.
    list_->SetActive(false);
    list_->Destroy();
    list_ = nullptr;
}

// The list is a child of the canvas object, not of the drop-down, so disabling the drop-down would
// not close it by itself.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnCloned(const CloneMap& copies) {
    Selectable::OnCloned(copies);
    auto text = captionText_ ? copies.find(&captionText_->GetGameObject()) : copies.end();
    // A caption outside the cloned objects is not in the map and becomes null, so the copy does
    // not go on writing to the original's caption.
    captionText_ = text != copies.end() ? text->second->GetComponent<Text>() : nullptr;
    auto image = captionImage_ ? copies.find(&captionImage_->GetGameObject()) : copies.end();
    captionImage_ = image != copies.end() ? image->second->GetComponent<Image>() : nullptr;
}

}  // namespace Beatclash::Platform
