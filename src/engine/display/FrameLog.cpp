/*
 * Times the stages of each engine frame through hooks and writes the results as text, one line per
 * frame. Record stamps the boundaries between stages into marks_; EndFrame turns those stamps into
 * a Frame and appends it to frames_. Flush formats the gathered frames when a block is full, and
 * Close does so once more at the end. The hooks are added only once the file is open, and Close
 * removes them before it closes the file.
 */
#include "engine/display/FrameLog.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

#include "base/Log.h"
#include "engine/core/Engine.h"

namespace Beatclash::Platform {
namespace {

float Between(FrameLog::TimePoint from, FrameLog::TimePoint to) {
    return std::chrono::duration<float, std::milli>(to - from).count();
}

}  // namespace

FrameLog::FrameLog(Engine& engine, const std::filesystem::path& file)
    : engine_(engine), origin_(std::chrono::steady_clock::now()) {
    file_ = std::fopen(file.c_str(), "we");  // "e": closed on exec
    // Returning before any hook is added means nothing is recorded. writeError_ stays 0, which
    // keeps the destructor from logging this failure a second time.
    if (!file_) {
        LogError("Frame log: cannot write " + file.string() + ": " + std::strerror(errno));
        return;
    }
    frames_.reserve(BLOCK_FRAMES);
    // The first and last hooks of their steps, so each mark brackets the whole step.
    const auto add = [&](FrameHook step, int order, std::function<void()> work) {
        hooks_.push_back(engine.AddHook(step, std::move(work), order));
    };
    add(FrameHook::AfterClock, INT_MIN, [this] { Record(FrameStart); });
    // INT_MAX puts this mark after the other routing hooks, so their work counts as input. The
    // UpdateEnd mark uses INT_MIN instead, so other AfterUpdate hooks count towards timersMs.
    add(FrameHook::PointerRouting, INT_MAX, [this] { Record(InputEnd); });
    add(FrameHook::AfterUpdate, INT_MIN, [this] { Record(UpdateEnd); });
    add(FrameHook::Draw, INT_MIN, [this] { Record(DrawStart); });
    add(FrameHook::Draw, INT_MAX, [this] { Record(DrawEnd); });
    add(FrameHook::EndOfFrame, INT_MAX, [this] { EndFrame(); });
}

FrameLog::~FrameLog() {
    std::string why;
    if (!Close(why) && writeError_ != 0) LogError("Frame log: cannot be written whole: " + why);
}

bool FrameLog::Close(std::string& why) {
    if (closed_) return true;
    closed_ = true;
    // The hooks capture `this`, so they must be gone before the file closes and the object dies.
    for (int hook : hooks_) engine_.RemoveHook(hook);
    hooks_.clear();
    if (!file_) {
        why = "it could not be opened";
        return false;
    }
    // Also writes the header when no frame was recorded, so the closing line below always follows
    // it.
    Flush();
    if (firstShownMs_) std::fprintf(file_, "# first frame shown %.3f ms after the window opened\n", *firstShownMs_);
    // Only the first error is kept; a later failure of fclose does not replace its errno.
    if (std::fflush(file_) != 0 && writeError_ == 0) writeError_ = errno;
    if (std::fclose(file_) != 0 && writeError_ == 0) writeError_ = errno;
    file_ = nullptr;
    if (writeError_ == 0) return true;
    why = std::strerror(writeError_);
    return false;
}

void FrameLog::SetLaunchMoments(TimePoint launched, std::optional<TimePoint> windowOpened) {
    // Without a window, origin_ stays at the construction time and the header leaves out the
    // launch line.
    if (!windowOpened) return;
    origin_ = *windowOpened;
    windowAfterLaunchMs_ = Between(launched, *windowOpened);
}

void FrameLog::Record(Mark mark) {
    marks_[mark] = std::chrono::steady_clock::now();
    if (mark == FrameStart) {
        // Cleared each frame so that EndFrame does not use draw marks left from an earlier frame.
        drew_ = false;
        const Scene* active = engine_.Scenes().ActiveScene();
        sceneAtStart_ = active ? active->BuildIndex() : -1;
        activationsAtStart_ = engine_.Scenes().ActivationCount();
        if (shownFrames_) shownAtStart_ = shownFrames_();
    } else if (mark == DrawEnd) {
        drew_ = true;
    }
}

// Splits the frame at its marks. With marks at 0, 1, 5, 6 and 14 ms and the end at 15, input is 1,
// update 4, timers 1, draw 8, end 1 and total 15. Had nothing been drawn, timers and draw would be
// 0 and end 10.
void FrameLog::EndFrame() {
    const TimePoint end = std::chrono::steady_clock::now();
    Frame frame;
    frame.number = ++frameNumber_;
    frame.scene = sceneAtStart_;
    frame.sceneChanged = engine_.Scenes().ActivationCount() != activationsAtStart_;
    // Kept in double because it grows with the run: after an hour a float could only step by 0.25
    // ms.
    frame.startMs = std::chrono::duration<double, std::milli>(marks_[FrameStart] - origin_).count();
    frame.inputMs = Between(marks_[FrameStart], marks_[InputEnd]);
    frame.updateMs = Between(marks_[InputEnd], marks_[UpdateEnd]);
    // Without a draw, everything after the updates counts as the frame's end.
    const TimePoint afterTimers = drew_ ? marks_[DrawStart] : marks_[UpdateEnd];
    frame.timersMs = drew_ ? Between(marks_[UpdateEnd], marks_[DrawStart]) : 0.0f;
    frame.drawMs = drew_ ? Between(marks_[DrawStart], marks_[DrawEnd]) : 0.0f;
    frame.endMs = Between(drew_ ? marks_[DrawEnd] : afterTimers, end);
    frame.totalMs = Between(marks_[FrameStart], end);
    frame.shown = shownFrames_ ? shownFrames_() != shownAtStart_ : drew_;
    if (frame.shown && !firstShownMs_) {
        firstShownMs_ = std::chrono::duration<double, std::milli>(marks_[DrawEnd] - origin_).count();
    }
    frames_.push_back(frame);
    if (frames_.size() >= BLOCK_FRAMES) Flush();
}

void FrameLog::WriteHeader() {
    headerWritten_ = true;
    std::fprintf(file_, "# frame times in ms of real time; start is from the window's opening\n");
    if (windowAfterLaunchMs_) std::fprintf(file_, "# window opened %.3f ms after launch\n", *windowAfterLaunchMs_);
    std::fprintf(file_, "frame scene start total input update timers draw end loaded shown\n");
}

void FrameLog::Flush() {
    if (!file_) return;
    if (!headerWritten_) WriteHeader();
    for (const Frame& f : frames_) {
        // The name is looked up when the block is written. A missing or empty name becomes "-", so
        // the line keeps its number of columns.
        const std::string name = f.scene >= 0 ? engine_.Scenes().SceneNameAt(f.scene) : std::string("-");
        std::fprintf(file_, "%llu %s %.3f %.3f %.3f %.3f %.3f %.3f %.3f %d %d\n",
                     static_cast<unsigned long long>(f.number), name.empty() ? "-" : name.c_str(), f.startMs, f.totalMs,
                     f.inputMs, f.updateMs, f.timersMs, f.drawMs, f.endMs, f.sceneChanged ? 1 : 0, f.shown ? 1 : 0);
    }
    // Flushing brings buffered write errors out here, and ferror catches those of earlier prints;
    // EIO stands in when errno holds nothing.
    if ((std::fflush(file_) != 0 || std::ferror(file_)) && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
    // clear() keeps the reserved capacity, so the next block needs no allocation.
    frames_.clear();
}

}  // namespace Beatclash::Platform
