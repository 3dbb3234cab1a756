// Pictures from outside the game (downloaded icons) checked and decoded on a worker thread of
// their own, never on the frame thread: a frame keeps its rate while a picture decodes, and
// the picture is kept in MemoryPictures and handed over on a later frame, in the input step
// (after the network's answers). Headless, that step first waits for every picture asked for
// so far, so a headless run shows each picture on the same frame every time.
#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/PngCheck.h"
#include "engine/render/Sprite.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Beatclash::Platform {

class FrameHost;

class PictureDecoder {
 public:
    // Nothing when the picture was refused (the reason is logged) or its decoder went first.
    using Done = std::function<void(std::optional<Sprite>)>;

    explicit PictureDecoder(FrameHost& host);
    // Waits for the picture being decoded; the rest are dropped and their callbacks never run.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The decoder of this run, or nullptr before one is made.
    static PictureDecoder* Current();

    // Checks and decodes the PNG `bytes` on the worker; once done, on the main thread, keeps it
    // under "memory:" + name (MemoryPictures) and hands `done` a sprite of the whole picture
    // (pivot at its lower-left corner).
    void AddPng(std::string name, std::string bytes, const PngLimits& limits, Done done);
    // Pictures asked for and not handed over yet.
    int Outstanding() const;
    // Hands over the pictures decoded so far; returns how many. The input step calls it.
    int DeliverFinished();
    // Blocks until every picture asked for is decoded (not handed over), or while it is held.
    void WaitUntilDecoded();
    // While held, the worker starts no picture (one under way finishes): for tests that must see
    // a picture still outstanding whatever the machine's speed.
    void SetHeld(bool held);

    // The check and the decoding of one picture, as the worker does them: the pixels, or
    // nothing with the reason in `problem`.
    static std::optional<PixelImage> Decode(std::string_view bytes, const PngLimits& limits, std::string& problem);

 private:
    struct Job {
        std::string name;
        std::string bytes;
        PngLimits limits;
        Done done;
    };
    struct Result {
        std::string name;
        std::optional<PixelImage> pixels;
        std::string problem;
        Done done;
    };
    void Work();

    FrameHost& host_;
    int hook_ = 0;
    PictureDecoder* previous_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable decoded_;
    std::deque<Job> queue_;
    std::vector<Result> finished_;
    int outstanding_ = 0;
    bool stopping_ = false;
    bool held_ = false;
    std::thread thread_;
};

}  // namespace Beatclash::Platform
