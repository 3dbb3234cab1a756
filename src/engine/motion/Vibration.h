// The device vibration of a phone, on the desktop: every request shakes the main camera for a
// moment (only what is drawn moves; the camera's own position is put back after each frame),
// and is recorded, so tests and tools can see what the game asked for.
#pragma once

#include "base/Vec2.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace Beatclash::Platform {

class Camera;
class Engine;
class SceneManager;

class Vibration {
 public:
    struct Request {
        double realTime;   // the clock's real time when asked
        int milliseconds;  // how long
        int amplitude;     // strength, 1 to 255
    };
    static constexpr std::size_t KEPT_REQUESTS = 256;
    // A shake lasts at least this long, so that a tap of a few milliseconds is still seen.
    static constexpr double SHORTEST_SHAKE_SECONDS = 0.06;
    // The largest offset, as a part of the camera's half height.
    static constexpr float STRONGEST_SHAKE = 0.012f;

    explicit Vibration(Engine& engine);
    ~Vibration();
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    // The vibration of this run, or nullptr before one is made.
    static Vibration* Current();

    void Vibrate(int milliseconds, int amplitude = 255);

    // The latest requests (at most KEPT_REQUESTS), oldest first, and how many there were.
    const std::deque<Request>& Requests() const { return requests_; }
    std::size_t TotalRequests() const { return total_; }
    void ClearRequests() { requests_.clear(); }

    // How far the camera is moved at `realTime` for a camera of this half height.
    Vec2 ShakeOffset(double realTime, float orthographicSize) const;

    // The camera on an object tagged "MainCamera", else the enabled camera of lowest depth.
    Camera* FindMainCamera();

 private:
    void BeforeDraw();
    void AfterDraw();

    Engine* engine_;
    int beforeHook_ = 0;
    int afterHook_ = 0;
    std::deque<Request> requests_;
    std::size_t total_ = 0;
    bool hasShake_ = false;
    Request shake_{};  // the latest request that shakes
    Camera* shaken_ = nullptr;
    Vec2 savedPosition_{};
    std::vector<Camera*> cameras_;
    Vibration* previous_ = nullptr;
};

}  // namespace Beatclash::Platform
