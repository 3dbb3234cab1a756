// A drop-down list: shows the chosen option (its text and its picture) and, when clicked,
// opens a list of every option over the rest of the canvas; picking one sets the value and
// closes the list, and a press anywhere else closes it unchanged.
#pragma once

#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/core/UiEvent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

namespace Beatclash::Platform {

class GameObject;
class Image;
class Text;

class Dropdown : public CloneableComponent<Dropdown, Selectable> {
 public:
    struct OptionData {
        std::string text;
        Sprite image;      // none (invalid) for a text-only option
        std::string font;  // a FontLibrary name for the option's words; empty: the text's own
        bool enabled = true;
        std::string note;  // a translation term shown beside an option that cannot be picked
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other);

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOption(OptionData option);
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int value, bool notify = true);

    // Where the chosen option is shown.
    void SetCaptionText(Text* text) {
        captionText_ = text;
        RefreshCaption();
    }
    void SetCaptionImage(Image* image) {
        captionImage_ = image;
        RefreshCaption();
    }

    // The look of the open list.
    float itemHeight = 72.0f;
    float fontSize = 30.0f;
    Color listColor = Color::FromHex(0x2f2260);
    Color itemColor = Color::FromHex(0x3b2a6b);
    Color selectedItemColor = Color::FromHex(0x5a43a0);
    Color textColor = Color::White();
    Sprite itemBackground;  // optional sliced sprite behind every item

    bool IsExpanded() const { return list_ != nullptr; }
    void Show();
    void Hide();

    UiEvent<int> onValueChanged;

    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;
    void OnCloned(const CloneMap& copies) override;

 private:
    void RefreshCaption();

    std::vector<OptionData> options_;
    int value_ = 0;
    Text* captionText_ = nullptr;
    Image* captionImage_ = nullptr;
    GameObject* list_ = nullptr;
};

}  // namespace Beatclash::Platform
