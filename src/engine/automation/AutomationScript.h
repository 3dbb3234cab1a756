// Automation scripts (--script): a JSON list of steps run against the live game, headless or
// windowed, through the same input paths as a player.
//
//   {"steps": [{"wait": 1.5}, {"click": "SceneHome/panelHomeUI/btnLuckyWheel"},
//              {"waitVisible": "SceneHome/**/btnPlay", "timeout": 5},
//              {"key": "Left", "down": true}, {"focus": false}, {"suspend": true},
//              {"expectVisible": path}, {"expectHidden": path},
//              {"expectText": {"path": p, "equals": s}}, {"expectText": {"path": p, "contains": s}},
//              {"screenshot": "out.png"}, {"dump": "objects.json"}, {"wheel": path, "dy": -3},
//              {"store": {"key": k, "int": 5}}, {"expectStore": {"key": k, "string": "x"}},
//              {"quit": true}]}
//
// A path part may be `*` (any one object) or `**` (zero or more levels); of the objects a
// path matches, the first in tree order that is active in the hierarchy is meant, else the
// first (see AutomationPath.h). `waitVisible` waits until its object is active in the
// hierarchy and fails once `timeout` real seconds (default 10) have passed. `dump` writes
// every object of every loaded scene as a JSON array. `focus` and `suspend` deliver the
// window's focus and minimise notices as the window would.
//
// Steps run at the input step of each frame, one after another, until one has to wait:
// `wait` counts real seconds (an advertisement that stops game time does not stall it); a
// click presses the pointer on the object's centre in one frame and lifts it in the next,
// and the step after a click or a key runs a frame later, once the game has reacted. A
// failed step prints itself and ends the run with exit code 1; reaching the end exits 0.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Beatclash::Platform {

class Engine;
class GameObject;

// The stored settings as automation reaches them; the app connects these to the store.
struct AutomationStoreAccess {
    using Value = std::variant<int, float, std::string>;
    std::function<void(const std::string& key, const Value& value)> write;
    // Nothing when the key holds no value of that value's kind.
    std::function<std::optional<Value>(const std::string& key, const Value& like)> read;
};

class AutomationScript {
 public:
    // Checks every step before anything runs; on a malformed script returns nothing and
    // sets `error`.
    // A script of any real length fits; waits longer than a day are refused, since the
    // headless clock would spend hours of work simulating them.
    static constexpr std::size_t MAX_SCRIPT_BYTES = 4u << 20;
    static constexpr double MAX_WAIT_SECONDS = 86400.0;
    // How long a click waits for its object to be drawn at a size (one scaled to nothing,
    // such as a pop-up's button while it springs open, cannot be pressed).
    static constexpr double CLICK_DRAWN_TIMEOUT_SECONDS = 10.0;

    static std::optional<AutomationScript> Parse(std::string_view json, std::string& error);
    static std::optional<AutomationScript> Load(const std::filesystem::path& file, std::string& error);

    void SetStoreAccess(AutomationStoreAccess access) { store_ = std::move(access); }
    // Runs the script in the engine from its next frame. The script must outlive the run.
    void Attach(Engine& engine);

    bool Finished() const { return finished_; }
    bool Failed() const { return failed_; }
    const std::string& FailureMessage() const { return failure_; }
    std::size_t StepCount() const { return steps_.size(); }

 private:
    enum class Kind {
        Wait,
        WaitVisible,
        Click,
        Key,
        Focus,
        Suspend,
        ExpectVisible,
        ExpectHidden,
        ExpectText,
        Screenshot,
        Dump,
        Wheel,
        Store,
        ExpectStore,
        Quit
    };
    struct Step {
        Kind kind;
        nlohmann::json source;  // printed when the step fails
        double seconds = 0.0;
        std::string path;
        std::string text;
        bool textContains = false;  // expectText: contains instead of equals
        int key = 0;
        bool down = true;
        AutomationStoreAccess::Value value;
    };

    void RunFrame();
    // Runs the current step; returns true when the next step may run in this same frame.
    bool RunStep(Step& step);
    void Fail(const Step& step, const std::string& why);
    void Finish(int exitCode);
    GameObject* FindObject(const std::string& path) const;
    // The object at the step's path; when there is none (or, for the shown one, it is hidden)
    // the step fails and the result is nullptr.
    GameObject* FindExistingObject(const Step& step);
    GameObject* FindShownObject(const Step& step);

    std::vector<Step> steps_;
    AutomationStoreAccess store_;
    Engine* engine_ = nullptr;
    std::size_t next_ = 0;
    // State of the step under way.
    bool stepStarted_ = false;
    double waitUntil_ = 0.0;
    int clickPhase_ = 0;
    bool clickWaiting_ = false;     // a click waiting for its object to have a size
    bool screenshotSaved_ = false;  // the screenshot step's frame was drawn and saved
    bool screenshotPending_ = false;
    bool finished_ = false;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace Beatclash::Platform
