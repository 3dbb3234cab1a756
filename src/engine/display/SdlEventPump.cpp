/*
 * Drains SDL's event queue and translates what it finds into calls on the engine's Input, with
 * event times moved onto the engine's clock. An InputEvents hook runs Pump, which shows each event
 * to the raw listeners first and then sorts it by type. Fullscreen keys act on the window
 * directly, and audio device changes go to the current AudioSystem. Controllers opened on arrival
 * are held in controllers_ until they are unplugged or the pump is destroyed.
 */
#include "engine/display/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>

#include "base/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace Beatclash::Platform {

namespace {

// Letters, digits 1 to 9 and function keys are mapped by offset: SDL_SCANCODE_D lies 3 past
// SDL_SCANCODE_A, so it gives the Key 3 past Key::A. This needs those runs in Key to stay unbroken
// and in the same order as SDL's.
Key KeyOfScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        // SDL's digit scancodes run from 1 to 9 and then 0, so 0 falls outside the run above.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        // Both Enter keys give the same Key, but Pump's fullscreen shortcut tests the scancode, so
        // only the main one switches the window.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            // Pump does not filter this value, so unlisted keys still reach Input as Unknown.
            return Key::Unknown;
    }
}

Key KeyOfControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        // Face buttons by their place on the pad, whatever the maker prints on them.
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadWest;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadSouth;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadNorth;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadEast;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        default:
            return Key::Unknown;
    }
}

void ToggleFullscreen(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // The window may have gone by the time its queued event is handled.
    if (!window) return;
    // A window that has an engine Window object is switched through that object; the direct SDL
    // calls below serve the others.
    if (Window* ours = Window::Of(window)) {
        ours->ToggleFullscreen();
        return;
    }
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so this is true in
    // either fullscreen mode.
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        LogWarning(std::string("Fullscreen switch failed: ") + SDL_GetError());
    }
}

}  // namespace

SdlEventPump::SdlEventPump(Engine& engine) : engine_(&engine) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        LogError(std::string("Input: SDL events could not start: ") + SDL_GetError());
    } else {
        initialised_ = true;
    }
    // Added even when SDL failed to start: Pump then returns at once, and the destructor can
    // remove the hook without a check.
    hook_ = engine.AddHook(FrameHook::InputEvents, [this] { Pump(); });
}

SdlEventPump::~SdlEventPump() {
    // The hook captures `this`, so it goes first. The controllers are closed next, while their
    // subsystem is still running.
    engine_->RemoveHook(hook_);
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    // SDL counts the starts of a subsystem, so only a successful start may be matched by a quit.
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::WaitUntil(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    // Rounded up, since 0.3 ms cut down to 0 would return at once and leave the caller spinning.
    // The wait can therefore end up to a millisecond late.
    const auto left = ceil<milliseconds>(until - steady_clock::now()).count();
    if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
}

int SdlEventPump::AddRawListener(std::function<void(const void*)> listener) {
    return listeners_.AddListener(std::move(listener));
}

void SdlEventPump::RemoveRawListener(int handle) { listeners_.RemoveListener(handle); }

void SdlEventPump::Pump() {
    if (!initialised_) return;
    Input& input = engine_->GetInput();
    // SDL stamps events in its own milliseconds; they are moved onto the clock's real time.
    const double clockNowMs = engine_->GetClock().RealTimeNow() * 1000.0;
    // Both clocks are read once, so all events of this drain share one offset. With the engine at
    // 10000 ms and SDL at 4000, a stamp of 3990 becomes 9990. An event that arrives during the
    // loop may be stamped 4002 and gives 10002; doubles let the difference go negative where
    // Uint32 would wrap.
    const double sdlNowMs = static_cast<double>(SDL_GetTicks());
    auto toClockMs = [&](Uint32 stamp) { return clockNowMs - (sdlNowMs - static_cast<double>(stamp)); };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Listeners run before the switch, so they also see events that are dropped below. The
        // pointer refers to the local `e`, which the next poll overwrites, so a listener must not
        // keep it.
        listeners_.Invoke(&e);
        switch (e.type) {
            case SDL_QUIT:
                input.RequestQuit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Scancode code = e.key.keysym.scancode;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Repeats are left out, or holding the key would flip the window back and forth.
                // F11 is still pushed to Input as a key after the switch.
                if (down && !e.key.repeat && (code == SDL_SCANCODE_F11 || (alt && code == SDL_SCANCODE_RETURN))) {
                    ToggleFullscreen(e.key.windowID);
                    if (code == SDL_SCANCODE_RETURN) break;  // Alt+Enter is not also a press of Return
                }
                input.PushKey(KeyOfScancode(code), down, toClockMs(e.key.timestamp), e.key.repeat != 0);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as finger events; their mouse echoes are dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input.PushPointer(MOUSE_POINTER, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                  {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                                  toClockMs(e.button.timestamp));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.PushPointer(MOUSE_POINTER, PointerPhase::Move,
                                  {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                                  toClockMs(e.motion.timestamp));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Over the point the mouse stands at; a flipped wheel still scrolls as the
                // player turns it.
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // A flipped wheel reports its values reversed, so a y of -1 becomes 1 here.
                const float lines =
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                // A purely sideways scroll has a y of 0 and is not passed on.
                if (lines != 0.0f) input.PushWheel({static_cast<float>(x), static_cast<float>(y)}, lines);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions come as fractions of the window.
                Vec2 size = input.Fit().windowSize;
                // Uses the size of the touched window, or the one Input knows if that window
                // cannot be found. At a width of 1280, an x of 0.25 becomes 320.
                if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window, &w, &h);
                    size = {static_cast<float>(w), static_cast<float>(h)};
                }
                const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
                // Finger ids are 64-bit; the low bits tell the fingers of one touch apart.
                input.PushPointer(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase,
                                  {e.tfinger.x * size.x, e.tfinger.y * size.y}, toClockMs(e.tfinger.timestamp));
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // `which` is a device index in this event but an instance id in the removal event,
                // which is why the removal below compares instance ids. SDL sends a controller's
                // button events only while it is open.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    controllers_.push_back(c);
                    // SDL may return null for the name, and a std::string cannot be joined with
                    // that.
                    LogInfo(std::string("Gamepad connected: ") +
                            (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Closes the handle as its entry is erased, so the destructor cannot close it a
                // second time.
                std::erase_if(controllers_, [&](void* c) {
                    auto* pad = static_cast<SDL_GameController*>(c);
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
                    SDL_GameControllerClose(pad);
                    return true;
                });
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                input.PushKey(KeyOfControllerButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN,
                              toClockMs(e.cbutton.timestamp));
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        input.PushFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.PushFocus(false);
                        break;
                    // Minimising and restoring use the same suspend call as the app background
                    // events below.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        input.PushSuspend(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        input.PushSuspend(false);
                        break;
                    // Sent for resizes made by the program as well as by the user, with the new
                    // width and height in data1 and data2.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        input.SetWindowSize(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
                        break;
                    default:
                        break;
                }
                break;
            case SDL_AUDIODEVICEREMOVED:
                // Recording devices are ignored, and there may be no audio system to tell.
                if (!e.adevice.iscapture) {
                    if (AudioSystem* audio = AudioSystem::Current()) audio->OnDeviceRemoved(e.adevice.which);
                }
                break;
            case SDL_AUDIODEVICEADDED:
                if (!e.adevice.iscapture) {
                    if (AudioSystem* audio = AudioSystem::Current()) audio->OnDeviceAdded();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.PushSuspend(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                input.PushSuspend(false);
                break;
            default:
                break;
        }
    }
}

}  // namespace Beatclash::Platform
