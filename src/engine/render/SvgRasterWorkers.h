// Worker threads that rasterise SVG pictures off the frame thread: a large picture takes tens
// of milliseconds to rasterise, far more than a frame can spare. A job gets the SVG's bytes
// and the size wanted and gives back its pixels; making them a texture stays on the frame
// thread, which owns the renderer.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace Beatclash::Platform {

class SvgRasterWorkers {
 public:
    explicit SvgRasterWorkers(int threads);
    ~SvgRasterWorkers();  // waits for the jobs being worked on; the rest are dropped
    SvgRasterWorkers(const SvgRasterWorkers&) = delete;
    SvgRasterWorkers& operator=(const SvgRasterWorkers&) = delete;

    struct Finished {
        const void* picture = nullptr;  // the caller's key, handed back as given
        int longSide = 0;
        SDL_Surface* surface = nullptr;  // the caller frees it; null when the SVG could not be rasterised
    };

    // Rasterises `svg` with its longer side `longSide` pixels (`wide`: the width is the longer).
    void Submit(const void* picture, int longSide, bool wide, std::string svg);
    // Moves the finished jobs into `out` (appended), oldest first.
    void TakeFinished(std::vector<Finished>& out);
    // Jobs submitted and not yet taken back.
    int Outstanding() const;
    // While held, no job is started (those under way finish): for tests that must see work
    // still outstanding whatever the machine's speed.
    void SetHeld(bool held);
    // Blocks until every job submitted is finished (not taken back).
    void WaitUntilFinished();

 private:
    struct Job {
        const void* picture;
        int longSide;
        bool wide;
        std::string svg;
    };

    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finishedOne_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    int outstanding_ = 0;
    bool stopping_ = false;
    bool held_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Beatclash::Platform
