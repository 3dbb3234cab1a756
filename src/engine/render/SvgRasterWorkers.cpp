/*
 * Runs a pool of threads that take SVG jobs from a queue and leave surfaces in a finished list.
 * Submit raises the outstanding count and only TakeFinished lowers it, so it covers queued,
 * running and finished jobs. One mutex guards all this shared state.
 */
#include "engine/render/SvgRasterWorkers.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Beatclash::Platform {

SvgRasterWorkers::SvgRasterWorkers(int threads) {
    // Threads may run at once; threads_ is declared last, so the members they use already exist.
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

SvgRasterWorkers::~SvgRasterWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    // After the joins no worker can add results, so no lock is needed; surfaces nobody took are
    // freed here.
    for (Finished& done : finished_) {
        if (done.surface) SDL_FreeSurface(done.surface);
    }
}

void SvgRasterWorkers::Submit(const void* picture, int longSide, bool wide, std::string svg) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({picture, longSide, wide, std::move(svg)});
        ++outstanding_;
    }
    wake_.notify_one();
}

void SvgRasterWorkers::TakeFinished(std::vector<Finished>& out) {
    std::lock_guard lock(mutex_);
    outstanding_ -= static_cast<int>(finished_.size());
    out.insert(out.end(), finished_.begin(), finished_.end());
    finished_.clear();
}

void SvgRasterWorkers::SetHeld(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    wake_.notify_all();
}

int SvgRasterWorkers::Outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

void SvgRasterWorkers::WaitUntilFinished() {
    std::unique_lock lock(mutex_);
    // Equal counts mean nothing is queued or running. Held jobs stay unfinished, so release the
    // hold before waiting.
    finishedOne_.wait(lock, [this] { return static_cast<int>(finished_.size()) == outstanding_; });
}

void SvgRasterWorkers::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // The stream reads job.svg in place, so job must outlive it. Rasterising runs outside the
        // lock, leaving other threads free to proceed.
        SDL_RWops* stream = SDL_RWFromConstMem(job.svg.data(), static_cast<int>(job.svg.size()));
        // A side of 0 is derived from the picture's proportions: a wide job of 1024 passes (1024,
        // 0).
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, job.wide ? job.longSide : 0, job.wide ? 0 : job.longSide);
        SDL_RWclose(stream);
        {
            std::lock_guard lock(mutex_);
            // Failures are recorded too, with a null surface; otherwise the counts would never
            // meet.
            finished_.push_back({job.picture, job.longSide, surface});
        }
        finishedOne_.notify_all();
    }
}

}  // namespace Beatclash::Platform
