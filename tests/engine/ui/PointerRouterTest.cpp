/*
 * Feeds presses, moves, releases, typed text and keys to small scenes and checks which control
 * reacts. A test builds its canvas inside Build, acts at canvas coordinates whose origin is the
 * centre, and then reads counters, values or lists filled by listeners. Steps within a test build
 * on one another, since click counts, slider values and focus carry over from one action to the
 * next. Button tests share CountingButton; the other controls are put together by hand from a
 * rect, an image and the control.
 */
#include "engine/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include "DrawSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

// A button with an image of `size` at `centre`, counting its clicks.
struct CountingButton {
    Button* button = nullptr;
    int clicks = 0;
    int downs = 0;
    int ups = 0;

    // Later siblings lie on top of earlier ones, so the order of Make calls sets which button
    // covers which. The listeners hold the address of this struct: it must stay in place, neither
    // copied nor moved, for as long as the button can still fire.
    void Make(GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
        GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        // Gives the button a graphic that can catch the pointer and carry its state tint.
        object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onPointerDown.AddListener([this] { ++downs; });
        button->onPointerUp.AddListener([this] { ++ups; });
    }
};

using PointerRouting = DrawSceneFixture;

}  // namespace

TEST_F(PointerRouting, AClickReachesTheTopmostButtonUnderThePointer) {
    CountingButton below, above;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        // Spans -100 to 100 both ways, while the upper one spans x 0 to 100 and y -50 to 50. So
        // (60, 0) is inside both, (-80, 0) inside the lower one alone and (300, 300) inside
        // neither.
        below.Make(canvas, "below", {0, 0}, {200, 200});
        above.Make(canvas, "above", {50, 0}, {100, 100});
    });
    Click({60, 0});
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    Click({-80, 0});
    EXPECT_EQ(below.clicks, 1) << "where only the lower button is";
    Click({300, 300});
    EXPECT_EQ(above.clicks + below.clicks, 2) << "a press on nothing clicks nothing";
}

// Whatever the player sees on top takes the press. A pop-up's backdrop, or a greyed-out
// button covering another, must not let the press fall through to a button they cannot see.
TEST_F(PointerRouting, WhatIsVisiblyOnTopTakesThePressUnlessItLetsThePointerThrough) {
    CountingButton target, cover;
    Image* backdrop = nullptr;
    CanvasGroup* group = nullptr;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        target.Make(canvas, "btnPlay", {0, 0}, {200, 100});
        cover.Make(canvas, "btnGreyed", {0, 0}, {100, 50});
        // As large as the 720 x 1280 canvas and created last, so it covers both buttons wherever a
        // step clicks.
        GameObject& popup = MakeRect(canvas, "popup", {0, 0}, {720, 1280});
        group = &popup.AddComponent<CanvasGroup>();
        backdrop = &popup.AddComponent<Image>();
        backdrop->SetColor({0, 0, 0, 0.6f});
    });
    // One click with the change made before it. Changes and click totals carry over to the
    // following steps, so the order of the table matters and a new step in the middle can shift
    // the totals after it.
    struct Step {
        const char* what;
        std::function<void()> arrange;
        Vec2 at;
        int targetClicks, coverClicks;  // totals after the step
    };
    // Totals are target, then cover. The first click counts for neither, the second goes to the
    // cover (0, 1), and the third is swallowed by the disabled cover and leaves (0, 1). At x 80
    // the click is past the cover's edge at 50 but inside the target's at 100, giving (1, 1); the
    // last two steps each add one to the target.
    const Step steps[] = {
        {"an open pop-up's backdrop swallows the press", [] {}, {0, 0}, 0, 0},
        {"a backdrop that catches no pointer lets it through to the button beneath",
         [&] { backdrop->SetRaycastTarget(false); },
         {0, 0},
         0,
         1},
        {"a non-interactable button on top swallows the press",
         [&] { cover.button->SetInteractable(false); },
         {0, 0},
         0,
         1},
        {"beside the greyed button the target takes it", [] {}, {80, 0}, 1, 1},
        {"a hidden pop-up and a hidden button block nothing",
         [&] {
             // Turned back on so that hiding the pop-up, not the earlier raycast setting, is what
             // lets the press through.
             backdrop->SetRaycastTarget(true);
             cover.button->GetGameObject().SetActive(false);
             backdrop->GetGameObject().SetActive(false);
         },
         {0, 0},
         2,
         1},
        {"a canvas group that lets the pointer through",
         [&] {
             // Visible again with its raycast target still on, so the group's setting alone lets
             // the press pass. The cover stays hidden, so the press reaches the target.
             backdrop->GetGameObject().SetActive(true);
             group->SetBlocksRaycasts(false);
         },
         {0, 0},
         3,
         1},
    };
    for (const auto& step : steps) {
        step.arrange();
        Click(step.at);
        EXPECT_EQ(target.clicks, step.targetClicks) << step.what;
        EXPECT_EQ(cover.clicks, step.coverClicks) << step.what;
    }
}

TEST_F(PointerRouting, AClickNeedsTheReleaseOnTheSameInteractableButton) {
    CountingButton a, b;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        // Spans x -150 to -50 and its neighbour 50 to 150, so a release at x 100 is clearly off
        // this button and on the other.
        a.Make(canvas, "a", {-100, 0}, {100, 100});
        b.Make(canvas, "b", {100, 0}, {100, 100});
    });
    Press({-100, 0});
    EXPECT_EQ(a.downs, 1);
    EXPECT_TRUE(a.button->IsPressed());
    Release({100, 0});
    EXPECT_EQ(a.ups, 1) << "the pressed button hears the release wherever it happens";
    EXPECT_EQ(a.clicks + b.clicks, 0) << "dragged off: no click";

    Press({-100, 0});
    // Disabled between press and release: the click is decided at the release, so the earlier
    // valid press is not enough.
    a.button->SetInteractable(false);
    Release({-100, 0});
    EXPECT_EQ(a.clicks, 0) << "disabled while held: no click";

    Press({-100, 0});
    EXPECT_EQ(a.downs, 2) << "a disabled button does not take presses";
    a.button->SetInteractable(true);
    a.button->GetGameObject().Destroy();
    engine_.RunFrame();
    Release({-100, 0});  // its button is gone: nothing to call, nothing breaks
    EXPECT_EQ(b.clicks, 0);
}

TEST_F(PointerRouting, TouchesArePointersOfTheirOwn) {
    CountingButton left, right;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        left.Make(canvas, "left", {-200, 0}, {100, 100});
        right.Make(canvas, "right", {200, 0}, {100, 100});
    });
    auto& input = engine_.GetInput();
    // Touch positions are in pixels, not canvas units: canvas x -200 is 360 - 200 = 160, x 200 is
    // 560, and the middle height is 640. Both presses are queued before one frame runs, so two
    // pointers are down together.
    input.PushPointer(1, PointerPhase::Down, {160, 640}, 0);
    input.PushPointer(2, PointerPhase::Down, {560, 640}, 0);
    engine_.RunFrame();
    // Released in the opposite order to the presses, so keeping one pressed button for all
    // pointers together would lose a click.
    input.PushPointer(2, PointerPhase::Up, {560, 640}, 0);
    input.PushPointer(1, PointerPhase::Up, {160, 640}, 0);
    engine_.RunFrame();
    EXPECT_EQ(left.clicks, 1);
    EXPECT_EQ(right.clicks, 1);
}

TEST_F(PointerRouting, PressedAndDisabledButtonsTintTheirImage) {
    CountingButton b;
    Build([&](Scene& scene) { b.Make(MakeCanvas(scene), "b", {0, 0}, {100, 100}); });
    auto* image = b.button->GetGameObject().GetComponent<Image>();
    Press({0, 0});
    EXPECT_EQ(image->StateTint(), b.button->pressedColor);
    Release({0, 0});
    EXPECT_EQ(image->StateTint(), b.button->normalColor);
    b.button->SetInteractable(false);
    EXPECT_EQ(image->StateTint(), b.button->disabledColor);
    EXPECT_EQ(image->GetColor(), Color::White()) << "the tint leaves the colour itself (and its tweens) alone";
}

TEST_F(PointerRouting, TogglesFlipAndGroupsKeepOneOn) {
    Toggle* first = nullptr;
    Toggle* second = nullptr;
    Image* check = nullptr;
    std::vector<bool> changes;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        auto& group = canvas.AddComponent<ToggleGroup>();
        GameObject& a = MakeRect(canvas, "a", {-100, 0}, {80, 80});
        a.AddComponent<Image>();
        first = &a.AddComponent<Toggle>();
        check = &MakeRect(a, "check", {0, 0}, {40, 40}).AddComponent<Image>();
        first->SetCheckGraphic(check);
        GameObject& b = MakeRect(canvas, "b", {100, 0}, {80, 80});
        b.AddComponent<Image>();
        second = &b.AddComponent<Toggle>();
        first->SetGroup(&group);
        second->SetGroup(&group);
        // Listens to the first toggle alone, so the final list holds its turning on and its being
        // turned off by the group. The repeated click on it adds no entry.
        first->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    });
    Click({-100, 0});
    EXPECT_TRUE(first->IsOn());
    EXPECT_TRUE(check->IsEnabled());
    Click({-100, 0});
    EXPECT_TRUE(first->IsOn()) << "the one that is on stays on in an exclusive group";
    Click({100, 0});
    EXPECT_TRUE(second->IsOn());
    EXPECT_FALSE(first->IsOn()) << "turning one on turns the other off";
    EXPECT_FALSE(check->IsEnabled());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(PointerRouting, SlidersFollowThePressAndTheDrag) {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> values;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& object = MakeRect(canvas, "sliderMusic", {0, 0}, {400, 40});
        object.AddComponent<Image>();
        slider = &object.AddComponent<Slider>();
        GameObject& fillObject = object.CreateChild("Fill");
        fill = &fillObject.AddComponent<RectTransform>();
        // With no size of its own, the fill takes its size from its anchors, and the slider moves
        // AnchorMax.x to show the value.
        fill->SetSizeDelta({0, 0});
        // Otherwise the fill, a child lying over the slider, could take the press meant for the
        // slider's own image.
        fillObject.AddComponent<Image>().SetRaycastTarget(false);
        slider->SetRange(0, 10);
        slider->SetWholeNumbers(true);
        slider->SetFillRect(fill);
        slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    });
    Press({-100, 0});  // a quarter of the way along
    EXPECT_EQ(slider->Value(), 3.0f) << "2.5 rounds to a whole number";
    // The slider spans x -200 to 200, so 100 is 300 / 400 = 0.75 along: 7.5 on the 0 to 10 range,
    // rounded to 8.
    Move({100, 0});
    EXPECT_EQ(slider->Value(), 8.0f);
    Move({500, 0});
    EXPECT_EQ(slider->Value(), 10.0f) << "dragging past the end stops at the maximum";
    Release({500, 0});
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
    // False keeps the listener silent, so the fill moves to 5 / 10 but 5 is missing from the
    // recorded values.
    slider->SetValue(5, false);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.5f);
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
}

TEST_F(PointerRouting, TextFieldsTakeTypingWhileFocused) {
    TextField* field = nullptr;
    Text* shown = nullptr;
    Image* placeholder = nullptr;
    std::vector<std::string> ended;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& object = MakeRect(canvas, "inputName", {0, 0}, {400, 60});
        object.AddComponent<Image>();
        field = &object.AddComponent<TextField>();
        shown = &MakeRect(object, "Text", {0, 0}, {380, 50}).AddComponent<Text>();
        placeholder = &MakeRect(object, "Placeholder", {0, 0}, {380, 50}).AddComponent<Image>();
        field->SetTextComponent(shown);
        field->SetPlaceholder(placeholder);
        field->SetCharacterLimit(5);
        field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    });
    auto& router = display_->Pointers();
    // Text goes straight to the router, which passes it on to the focused field; with none focused
    // it is dropped.
    router.DeliverText("ignored");
    EXPECT_EQ(field->GetText(), "") << "typing before a press goes nowhere";
    EXPECT_TRUE(placeholder->IsEnabled());

    Click({0, 0});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_FALSE(placeholder->IsEnabled());
    router.DeliverText("h\xc3\xa9llo world");  // "héllo world": five characters fit, six bytes
    EXPECT_EQ(field->GetText(), "h\xc3\xa9llo");
    // Press and release are given a frame each, and one press removes one character, the final o.
    engine_.GetInput().PushKey(Key::Backspace, true, 0);
    engine_.RunFrame();
    engine_.GetInput().PushKey(Key::Backspace, false, 0);
    engine_.RunFrame();
    EXPECT_EQ(field->GetText(), "h\xc3\xa9ll");
    // A prefix check, because the shown text may carry a caret after the words while the field has
    // focus.
    EXPECT_TRUE(shown->GetText().starts_with("h\xc3\xa9ll"));

    Click({0, 300});  // elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(shown->GetText(), "h\xc3\xa9ll") << "no caret once the edit ended";
    EXPECT_EQ(ended, (std::vector<std::string>{"h\xc3\xa9ll"}));
    router.DeliverText("x");
    EXPECT_EQ(field->GetText(), "h\xc3\xa9ll");
}

TEST_F(PointerRouting, DropdownsOpenAListAndPickAnOption) {
    TemporaryAssets assets("dropdown");
    // Written before Build, because the first option loads this picture while the scene is being
    // made.
    assets.Write("flag.svg", SolidSvg(40, 40, "#ff4d8d"));
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    Image* captionImage = nullptr;
    CountingButton behind;
    std::vector<int> picked;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        // Spans y -200 to -100, so the second item, centred at y -120, opens right over it and the
        // pick would click this button if the list let presses through.
        behind.Make(canvas, "behind", {0, -150}, {400, 100});
        GameObject& object = MakeRect(canvas, "dropdownLanguage", {0, 0}, {300, 60});
        object.AddComponent<Image>();
        dropdown = &object.AddComponent<Dropdown>();
        caption = &MakeRect(object, "Label", {0, 0}, {200, 50}).AddComponent<Text>();
        captionImage = &MakeRect(object, "Flag", {-120, 0}, {40, 40}).AddComponent<Image>();
        dropdown->itemHeight = 60;
        dropdown->SetCaptionText(caption);
        dropdown->SetCaptionImage(captionImage);
        std::vector<Dropdown::OptionData> options(3);
        options[0].text = "ENGLISH";
        options[0].image = *Sprite::Load("flag.svg");
        options[1].text = "FRANCAIS";
        options[2].text = "ESPANOL";
        // Sets the caption from option 0 without a pick, which is why the caption is checked
        // before the first click.
        dropdown->SetOptions(options);
        dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    });
    EXPECT_EQ(caption->GetText(), "ENGLISH");
    EXPECT_TRUE(captionImage->IsEnabled());

    Click({0, 0});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items hang below the drop-down, 60 high each: the second is centred 90 below its bottom edge.
    Click({0, -30 - 90});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->GetText(), "FRANCAIS");
    EXPECT_FALSE(captionImage->IsEnabled()) << "an option without a picture hides the caption picture";
    EXPECT_EQ(behind.clicks, 0) << "the open list covered the button behind it";

    Click({0, 0});
    Click({300, 500});  // outside the list: closes it, nothing chosen
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked, (std::vector<int>{1}));
    engine_.RunFrame();
    EXPECT_EQ(engine_.Scenes().Find("Test/Canvas/dropdownList"), nullptr) << "the list is gone once closed";
}

TEST_F(PointerRouting, ADisabledOptionIsGreyedOutWithItsNoteAndCannotBePicked) {
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    Build([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& object = MakeRect(canvas, "drop", {0, 0}, {300, 60});
        object.AddComponent<Image>();
        dropdown = &object.AddComponent<Dropdown>();
        caption = &MakeRect(object, "Label", {0, 0}, {200, 50}).AddComponent<Text>();
        dropdown->itemHeight = 60;
        dropdown->SetCaptionText(caption);
        std::vector<Dropdown::OptionData> options(2);
        options[0].text = "English";
        options[0].font = "DejaVuSans";
        options[1].text = "Japanese";
        options[1].enabled = false;
        options[1].note = "Font missing";
        dropdown->SetOptions(options);
    });
    EXPECT_EQ(caption->Font(), "DejaVuSans") << "the caption takes the chosen option's font";
    Click({0, 0});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items are named by index from 0, so item1 is the second option.
    const GameObject* label = engine_.Scenes().Find("Test/Canvas/dropdownList/items/item1/itemLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Japanese - FONT MISSING");
    EXPECT_LT(label->GetComponent<Text>()->GetColor().a, 0.5f);
    Click({0, -30 - 90});  // on the greyed-out option
    EXPECT_EQ(dropdown->Value(), 0) << "a disabled option was picked";
}
