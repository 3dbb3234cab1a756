// A record of how long each frame's work took in real time, step by step, written as one text
// line per frame: where a stutter comes from (a scene being built, a first draw of pictures,
// a long update) and how soon after the window opened the first picture was shown.
//
//   FrameLog log(engine, "frames.txt");
//   log.SetLaunchMoments(launched, window->OpenedAt());
//   engine.Run();          // the file is written in blocks while running, and at the end
//
// Frames are recorded into memory reserved up front; nothing is allocated or written in a
// frame except when a whole block is full (about eighteen minutes at 60 frames a second).
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Beatclash::Platform {

class Engine;

class FrameLog {
 public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The file is created (or truncated) at once; an unwritable one is logged and nothing is
    // recorded. Removes its hooks and writes what is left when it goes.
    FrameLog(Engine& engine, const std::filesystem::path& file);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // Writes what is left and closes the file; false, with the system's reason in `why`,
    // when any of the log could not be written (a full disk, /dev/full). Only the first call
    // does anything; the destructor makes it when nobody did.
    bool Close(std::string& why);

    // When the process started and when its window opened: frame times are given from the
    // window's opening (from the log's making when there is no window).
    void SetLaunchMoments(TimePoint launched, std::optional<TimePoint> windowOpened);

    // Counts the frames shown so far (the renderer's presented frames): a frame drawn and not
    // shown (held back while a picture is made) is marked so.
    void SetShownFrameCounter(std::function<std::uint64_t()> shownFrames) { shownFrames_ = std::move(shownFrames); }

    // One frame's steps, in milliseconds of real time.
    struct Frame {
        std::uint64_t number = 0;
        int scene = -1;             // build position of the scene active as the frame began
        bool sceneChanged = false;  // a scene was built or activated at its end
        bool shown = false;         // it was presented (true when nothing counts shown frames and it drew)
        double startMs = 0;         // from the window's opening
        float inputMs = 0;          // events, focus notices and pointer routing
        float updateMs = 0;         // trigger areas, Start, Update and LateUpdate
        float timersMs = 0;         // timed tasks and tweens
        float drawMs = 0;           // drawing and presenting (0 when nothing was drawn)
        float endMs = 0;            // end-of-frame tasks, destroys and scene loads
        float totalMs = 0;
    };

    // Frames recorded and not yet written, oldest first (tests read them here).
    const std::vector<Frame>& Pending() const { return frames_; }
    // Writes the recorded frames and forgets them.
    void Flush();

    static constexpr std::size_t BLOCK_FRAMES = 1 << 16;

 private:
    enum Mark { FrameStart, InputEnd, UpdateEnd, DrawStart, DrawEnd, MARK_COUNT };

    void Record(Mark mark);
    void EndFrame();
    void WriteHeader();

    Engine& engine_;
    std::FILE* file_ = nullptr;
    std::vector<int> hooks_;
    std::vector<Frame> frames_;
    TimePoint origin_;
    TimePoint marks_[MARK_COUNT]{};
    bool drew_ = false;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t activationsAtStart_ = 0;
    int sceneAtStart_ = -1;
    bool headerWritten_ = false;
    bool closed_ = false;
    int writeError_ = 0;  // errno of the first failed write
    std::optional<double> windowAfterLaunchMs_;
    std::optional<double> firstShownMs_;
    std::function<std::uint64_t()> shownFrames_;
    std::uint64_t shownAtStart_ = 0;
};

}  // namespace Beatclash::Platform
