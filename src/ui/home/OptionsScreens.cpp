/*
 * Builds the options screen in code and wires it to the calibration and key-binding screens.
 * BuildOptionsScreens creates the objects under the given parent, stores pointers to the widgets
 * in an OptionsV2 component, and returns those a caller needs together with an Open function. The
 * lambdas hold references to scene objects, so they are usable only while those objects live. One
 * screen shows at a time: opening another hides the options root, and the way back activates it
 * again. AddOptionsScreensToHome does the same on the home canvas and hands Open to the settings
 * panel.
 */
#include "ui/home/OptionsScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "options/OptionsV2.h"
#include "ui/home/CalibrationScreen.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/KeyBindingScreen.h"
#include "ui/home/OptionsWidgets.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/PanelWidgets.h"

#include <string>

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using namespace Widgets;
using namespace OptionsArt;

namespace {

constexpr const char* CHECK_BOX = "ui/panels/check_box.svg";
constexpr const char* CHECK = "ui/panels/check.svg";
constexpr const char* TAB = "ui/options/tab.svg";
constexpr const char* TRACK = "ui/options/slider_track.svg";
constexpr const char* FILL = "ui/options/slider_fill.svg";
constexpr const char* KNOB = "ui/options/slider_knob.svg";
constexpr const char* FIELD = "ui/options/field.svg";

constexpr Color TAB_SELECTED = Color::FromHex(0xffd23d);
constexpr Color TAB_UNSELECTED = Color::FromHex(0x8d86b5);

// A switch: its caption, one line under it saying what it does, and its box on the right.
Toggle& SwitchRow(GameObject& window, const std::string& name, const std::string& caption,
                  const std::string& explanation, float y) {
    // The row is laid out around y: the caption 14 above it, the explanation 20 below it and the
    // box level with it. With y at 252 they sit at 266, 232 and 252.
    Text& label = Label(window, "txt" + name, caption, {-60.0f, y + 14.0f}, {440.0f, 40.0f}, 28.0f, Color::White(),
                        TextAnchor::MiddleLeft);
    // The caption is a term, in the player's language as written there.
    LocalizedText::Of(label).SetTerm(caption, false);
    Text& line = Label(window, "txt" + name + "Explanation", explanation, {-60.0f, y - 20.0f}, {440.0f, 28.0f}, 18.0f,
                       Color::FromHex(0xd9d3ff), TextAnchor::MiddleLeft);
    line.SetOutline(0.0f, INK);
    // The explanation's box is one line high, so a long translation must not wrap into the row
    // below.
    line.SetWrap(false);
    LocalizedText::Of(line).SetTerm(explanation, false);
    GameObject& box = Child(window, name, {210.0f, y}, {64.0f, 64.0f});
    auto& boxImage = box.AddComponent<Image>();
    boxImage.SetSprite(CHECK_BOX);
    auto& toggle = box.AddComponent<Toggle>();
    // The box picture is the toggle's target and the check mark a child over it. The toggle is
    // returned without a value or a listener, since this code only places it.
    toggle.SetTargetGraphic(&boxImage);
    Image& check = Picture(box, "imgCheck", CHECK, {0.0f, 0.0f}, {56.0f, 56.0f});
    toggle.SetCheckGraphic(&check);
    return toggle;
}

// Plain pointers to components owned by the row's scene objects; the struct itself can be dropped
// once they are copied.
struct VolumeRow {
    Slider* slider;
    TextField* field;
};

// Builds one channel's caption, slider and number field. The object names are made from the
// channel, so "inst" gives "txtinst", "instVolSlider" and "instVolField"; two rows with the same
// channel would share names in the window.
VolumeRow VolumeRowAt(GameObject& window, const std::string& channel, const std::string& caption, float y) {
    Text& label = Label(window, "txt" + channel, "", {-60.0f, y + 34.0f}, {360.0f, 44.0f}, 26.0f, Color::White(),
                        TextAnchor::MiddleLeft);
    LocalizedText::Of(label).SetTerm(caption, false);
    GameObject& track = Child(window, channel + "VolSlider", {-60.0f, y - 14.0f}, {360.0f, 34.0f});
    track.AddComponent<Image>().SetSprite(TRACK);
    auto& slider = track.AddComponent<Slider>();
    GameObject& fillObject = track.CreateChild("imgFill");
    auto& fillRect = fillObject.AddComponent<RectTransform>();
    fillRect.SetSizeDelta({0.0f, 0.0f});
    auto& fill = fillObject.AddComponent<Image>();
    fill.SetSprite(FILL);
    // Neither the fill nor the knob is a pointer target, which leaves presses to the track's
    // image, on the object that carries the slider.
    fill.SetRaycastTarget(false);
    GameObject& handleArea = track.CreateChild("handleArea");
    // The knob's parent stretches over the whole track, so the knob is placed relative to the
    // track's full length.
    handleArea.AddComponent<RectTransform>().Stretch();
    GameObject& handleObject = handleArea.CreateChild("imgHandle");
    auto& handleRect = handleObject.AddComponent<RectTransform>();
    handleRect.SetSizeDelta({56.0f, 56.0f});
    auto& handle = handleObject.AddComponent<Image>();
    handle.SetSprite(KNOB);
    handle.SetRaycastTarget(false);
    // The range is set in percent, from 0 to 100, and anything that reads the slider gets that
    // scale and not a fraction from 0 to 1.
    slider.SetRange(0.0f, 100.0f);
    // A drag moves in whole percents: the field then reads "26", never "25.9552".
    slider.SetWholeNumbers(true);
    slider.SetFillRect(&fillRect);
    slider.SetHandleRect(&handleRect);

    GameObject& fieldObject = Child(window, channel + "VolField", {200.0f, y - 14.0f}, {110.0f, 60.0f});
    fieldObject.AddComponent<Image>().SetSprite(FIELD);
    auto& field = fieldObject.AddComponent<TextField>();
    Text& text = Label(fieldObject, "txtValue", "", {0.0f, 0.0f}, {96.0f, 50.0f}, 28.0f, INK);
    text.SetOutline(0.0f, INK);
    text.SetWrap(false);  // a value stays on one line in its field
    field.SetTextComponent(&text);
    // The longest whole percent, "100", takes three characters, so six leave room while typing and
    // still fit the field.
    field.SetCharacterLimit(6);
    return {&slider, &field};
}

}  // namespace

OptionsScreens BuildOptionsScreens(GameObject& parent, std::function<void()> onClosed) {
    OptionsScreens screens;
    GameObject& root = ScreenRoot(parent, "panelOptions", "Options");
    auto& options = root.AddComponent<OptionsV2>();
    options.selectedTabColor = TAB_SELECTED;
    options.unselectedTabColor = TAB_UNSELECTED;

    GameObject& display = Child(root, "windowDisplay", {0.0f, 40.0f}, {600.0f, 700.0f});
    GameObject& volume = Child(root, "windowVolume", {0.0f, 40.0f}, {600.0f, 700.0f});
    // The order matters: the display window comes first here and its tab first in allTabs, and
    // Open takes the front of both lists. Swapping one list alone would light one tab over the
    // other's window.
    options.allWindows = {&display, &volume};

    struct Tab {
        const char* name;
        const char* caption;
        float x;
        GameObject* window;
    };
    const Tab tabs[] = {{"tabDisplay", "Display", -130.0f, &display}, {"tabVolume", "Volume", 130.0f, &volume}};
    for (const Tab& tab : tabs) {
        Button& button = MakeButton(root, tab.name, TAB, {tab.x, 370.0f}, {240.0f, 80.0f});
        Text& caption = Label(button.GetGameObject(), "txtCaption", "", {0.0f, 0.0f}, {220.0f, 60.0f}, 30.0f, INK);
        caption.SetOutline(0.0f, INK);
        LocalizedText::Of(caption).SetTerm(tab.caption);
        options.allTabs.push_back(&button);
        // The window pointer is copied because the tabs array is local to this function and gone
        // by the time of a click. The button and options are references to scene components, which
        // outlive the loop.
        button.onClick.AddListener([&options, &button, window = tab.window] {
            options.ChangeOptionsTab(&button);
            options.ChangeOptionsWindow(window);
        });
    }

    float y = 252.0f;
    // Gives the current height and then moves y down by 76 for the next row: the subtraction is
    // stored in y, and adding 76 back restores the old value for the result. The eight switches
    // therefore land at 252, 176, 100, 24, -52, -128, -204 and -280. Each call stands in its own
    // statement, so the order of the statements is the order on the screen.
    const auto next = [&y] { return (y -= 76.0f) + 76.0f; };
    options.downscrollToggle =
        &SwitchRow(display, "downscrollToggle", "Downscroll", "Notes fall to receptors at the bottom", next());
    options.middleScrollToggle =
        &SwitchRow(display, "middleScrollToggle", "Middle scroll", "The camera stops following singers", next());
    options.songDurationToggle =
        &SwitchRow(display, "songDurationToggle", "Song time", "Shows the time left in the song", next());
    options.liteModeToggle =
        &SwitchRow(display, "liteModeToggle", "Lite mode", "Simple pop-ups, still camera, no pulse", next());
    options.desperateModeToggle =
        &SwitchRow(display, "desperateModeToggle", "Desperate mode", "Turns lite mode on as well", next());
    // Ghost tapping and debug mode are kept with the options but change no battle; their lines say so.
    options.ghostTappingToggle =
        &SwitchRow(display, "ghostTappingToggle", "Ghost tapping", "Saved only: stray presses still miss", next());
    options.timingMarksToggle =
        &SwitchRow(display, "timingMarksToggle", "Timing marks", "Early or late mark beside ratings", next());
    options.debugModeToggle =
        &SwitchRow(display, "debugModeToggle", "Debug mode", "Saved only: changes nothing in play", next());

    // The volume window has its own column, so y starts again. Five rows 120 apart land at 230,
    // 110, -10, -130 and -250.
    y = 230.0f;
    const auto row = [&](const char* channel, const char* caption) {
        const VolumeRow r = VolumeRowAt(volume, channel, caption, y);
        y -= 120.0f;
        return r;
    };
    // One variable serves all five rows, so both pointers must be copied into the options before
    // the next call overwrites it.
    VolumeRow r = row("inst", "Instrumental");
    options.instVolSlider = r.slider;
    options.instVolField = r.field;
    r = row("voices", "Voices");
    options.voicesVolSlider = r.slider;
    options.voicesVolField = r.field;
    r = row("miss", "Miss sound");
    options.missVolSlider = r.slider;
    options.missVolField = r.field;
    r = row("menu", "Menu");
    options.menuVolSlider = r.slider;
    options.menuVolField = r.field;
    r = row("misc", "Other sounds");
    options.miscVolSlider = r.slider;
    options.miscVolField = r.field;
    // Both windows were created active in the same place; hiding this one leaves the display
    // window, and the tab marked next matches it.
    volume.SetActive(false);
    options.ChangeOptionsTab(options.allTabs.front());

    // The two screens the options open, over them; each leads back here.
    const auto showOptions = [&root] { root.SetActive(true); };
    CalibrationScreen& calibration = BuildCalibrationScreen(parent, showOptions);
    KeyBindingScreen& keys = BuildKeyBindingScreen(parent, showOptions);
    // The options root is hidden before the calibration screen is shown, and showOptions, given to
    // that screen when it was built, is its way back.
    options.openCalibration = [&root, &calibration] {
        root.SetActive(false);
        calibration.Show();
    };
    CaptionButton(root, "btnOffset", BUTTON_BLUE, "Calibrate", {-150.0f, -340.0f}, {300.0f, 90.0f},
                  [&options] { options.OpenOffset(); });
    CaptionButton(root, "btnKeyBindings", BUTTON_BLUE, "Keys", {150.0f, -340.0f}, {300.0f, 90.0f}, [&root, &keys] {
        root.SetActive(false);
        keys.Show();
    });
    // The screen hides itself before telling the caller, so a callback that shows another panel
    // finds this one gone. The callback may be empty, as it is by default, and then the button
    // only hides the screen.
    MarkEscapeBack(CaptionButton(root, "btnBack", BUTTON_GREEN, "Done", {0.0f, -450.0f}, {300.0f, 90.0f},
                                 [&root, closed = std::move(onClosed)] {
                                     root.SetActive(false);
                                     if (closed) closed();
                                 }));
    root.SetActive(false);

    screens.panelOptions = &root;
    screens.options = &options;
    screens.calibration = &calibration;
    screens.keyBindings = &keys;
    // Captures the scene objects and not the local struct, so the function stays valid when the
    // result is copied or returned. Tab and window are both set back to the first on each opening,
    // so a player who left on the volume tab returns to the display tab.
    screens.Open = [&root, &options] {
        root.SetActive(true);
        options.ChangeOptionsTab(options.allTabs.front());
        options.ChangeOptionsWindow(options.allWindows.front());
    };
    return screens;
}

void AddOptionsScreensToHome(Scene& scene, ::PanelBase* panelSetting) {
    GameObject* canvas = scene.Find("canvas");
    if (!canvas) return;
    // No onClosed is passed, so "Done" only hides the options and uncovers whatever was active
    // beneath.
    const OptionsScreens screens = BuildOptionsScreens(*canvas);
    // The cast gives null both for a missing panel and for one of another type; the screens are
    // then still built, but nothing here opens them. The local struct may go, because the panel
    // keeps its own copy of Open.
    if (auto* setting = dynamic_cast<PanelSetting*>(panelSetting)) setting->openOptions = screens.Open;
}

}  // namespace Beatclash::UI::HomeUI
