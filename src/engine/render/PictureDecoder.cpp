/*
 * Checks and decodes PNGs on one worker thread and hands the results back on the frame thread.
 * AddPng queues a job, Work decodes it and puts it into finished_, and DeliverFinished, run by the
 * input hook, stores the pixels and calls back. One mutex guards both lists, the count and the two
 * flags. The count rises when a job is queued and falls at delivery, so it equals finished_.size()
 * once the worker has caught up.
 */
#include "engine/render/PictureDecoder.h"

#include "base/Log.h"
#include "engine/render/MemoryPictures.h"
#include "engine/render/Renderer.h"
#include "platform/FrameHost.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Beatclash::Platform {
namespace {

PictureDecoder*& CurrentSlot() {
    static PictureDecoder* current = nullptr;
    return current;
}

// After the network's answers in the same step: a picture downloaded in a frame is asked for
// there, and headless it is handed over in that frame.
constexpr int AFTER_HTTP = 1;

}  // namespace

PictureDecoder::PictureDecoder(FrameHost& host) : host_(host) {
    // The decoder library is loaded here, on the main thread, before the worker uses it.
    IMG_Init(IMG_INIT_PNG);
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    hook_ = host_.AddHook(
        FrameHook::InputEvents,
        [this] {
            if (host_.IsHeadless()) WaitUntilDecoded();
            DeliverFinished();
        },
        AFTER_HTTP);
    // Started last, when everything Work reads is set up.
    thread_ = std::thread([this] { Work(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // The worker uses the mutex, the lists and the conditions, so it must have ended before they
    // are destroyed; destroying a thread not yet joined would end the program.
    thread_.join();
    host_.RemoveHook(hook_);
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

PictureDecoder* PictureDecoder::Current() { return CurrentSlot(); }

void PictureDecoder::AddPng(std::string name, std::string bytes, const PngLimits& limits, Done done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(name), std::move(bytes), limits, std::move(done)});
        ++outstanding_;
    }
    wake_.notify_one();
}

int PictureDecoder::Outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

void PictureDecoder::SetHeld(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    // Both waits test held_, so both must wake: the worker to go on after a release,
    // WaitUntilDecoded to give up when a hold begins.
    wake_.notify_all();
    decoded_.notify_all();
}

void PictureDecoder::WaitUntilDecoded() {
    std::unique_lock lock(mutex_);
    // With three pictures asked for and two finished this waits for the third. A hold ends the
    // wait, as the worker might otherwise never finish them.
    decoded_.wait(lock, [this] { return held_ || static_cast<int>(finished_.size()) == outstanding_; });
}

int PictureDecoder::DeliverFinished() {
    std::vector<Result> done;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but handed over without it, so a callback can call AddPng
        // without locking the mutex twice.
        done.swap(finished_);
        outstanding_ -= static_cast<int>(done.size());
    }
    for (Result& result : done) {
        std::optional<Sprite> sprite;
        if (result.pixels) {
            sprite = MemoryPictures::Add(result.name, std::move(*result.pixels));
        } else {
            LogWarning("Picture " + std::string(MemoryPictures::PREFIX) + result.name +
                       " is refused: " + result.problem);
        }
        if (result.done) result.done(std::move(sprite));
    }
    return static_cast<int>(done.size());
}

std::optional<PixelImage> PictureDecoder::Decode(std::string_view bytes, const PngLimits& limits,
                                                 std::string& problem) {
    PngCheckResult checked = CheckPng(bytes, limits);
    if (!checked.png) {
        problem = std::move(checked.problem);
        return std::nullopt;
    }
    const std::string& png = checked.png->bytes;
    // The stream reads the checked copy in place, so `checked` must outlive it. IMG_LoadPNG_RW
    // leaves the stream open, hence the close below.
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = stream ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream) SDL_RWclose(stream);
    PixelImage pixels = TakePixels(loaded);
    if (pixels.IsEmpty()) {
        problem = std::string("it cannot be decoded: ") + IMG_GetError();
        return std::nullopt;
    }
    return pixels;
}

void PictureDecoder::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Decoding runs without the lock, so AddPng on the frame thread does not wait for it.
        Result result{std::move(job.name), std::nullopt, {}, std::move(job.done)};
        result.pixels = Decode(job.bytes, job.limits, result.problem);
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(result));
        }
        decoded_.notify_all();
    }
}

}  // namespace Beatclash::Platform
