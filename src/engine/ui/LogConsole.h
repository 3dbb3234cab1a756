// The in-game log console: the latest lines of the engine's log in an overlay above every
// other interface. A small pop-up button ("btnLogConsole") opens and closes the overlay
// ("panelLog"); the pop-up itself is switched on and off by the game (the developer panel).
// Both live in the persistent scene under "logConsole", so they survive scene loads, and the
// lines keep being collected while the overlay is closed.
#pragma once

#include "base/Log.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

class Engine;
class GameObject;
class Text;

class LogConsole : public CloneableComponent<LogConsole> {
 public:
    static constexpr std::size_t KEPT_LINES = 200;
    static constexpr std::size_t SHOWN_LINES = 28;
    static constexpr int SORTING_ORDER = 32000;

    LogConsole() = default;
    LogConsole(const LogConsole& other);
    ~LogConsole() override;

    // Builds the console in `engine`'s persistent scene (once; later calls return the same one).
    // The pop-up starts switched off.
    static LogConsole& Install(Engine& engine);
    // The installed console, or nullptr.
    static LogConsole* Current();

    void SetPopupEnabled(bool enabled);
    bool IsPopupEnabled() const;
    void TogglePopup() { SetPopupEnabled(!IsPopupEnabled()); }

    void SetOpen(bool open);
    bool IsOpen() const;
    void ToggleOpen() { SetOpen(!IsOpen()); }

    // The kept lines, oldest first: "[warning] text", markup tags removed.
    std::vector<std::string> Lines() const;
    void Clear();
    // The text the overlay shows now.
    std::string ShownText() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // "<color=#0092cc>text</color>" and the like read as "text".
    static std::string WithoutMarkup(std::string_view text);

 private:
    void Add(LogLevel level, std::string_view text);

    GameObject* popup_ = nullptr;
    GameObject* panel_ = nullptr;
    Text* text_ = nullptr;
    int listener_ = 0;

    mutable std::mutex mutex_;  // lines arrive from any thread that logs
    std::deque<std::string> lines_;
    bool changed_ = false;
};

}  // namespace Beatclash::Platform
