// Draws one frame of the live scenes: the letterboxed 9:16 frame inside the output (black
// bars around it), the world through every enabled camera in depth order, then the interface
// canvases on top.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Matrix2D.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasTraversal.h"

namespace Beatclash::Platform {

class Camera;
class SceneManager;
class WorldRenderer;

class FrameDrawer {
 public:
    FrameDrawer(SceneManager& scenes, Renderer& renderer) : scenes_(scenes), renderer_(renderer) {}

    // Draws and presents the frame. With pictures rasterised in the background, a frame that
    // lacks a picture still being made (one shown for the first time, with no other size to
    // stand in) is not presented: the window keeps the last whole frame, for at most
    // MAX_HELD_FRAMES frames, while the workers finish. The window's very first frame is
    // always presented, with what is ready.
    void DrawFrame();
    static constexpr int MAX_HELD_FRAMES = 12;
    // With this on (windowed), a frame is first only looked at (Renderer::SetRecording): one
    // that would show just what the window shows already is neither drawn nor presented, and
    // where the renderer keeps the frame's pixels only the part that changed is drawn again.
    void SetSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    // The next frame is drawn and presented even if unchanged: the window lost its picture
    // (uncovered, resized) or a screenshot wants it freshly drawn.
    void AskRedraw() { redrawAsked_ = true; }
    // Frames skipped as unchanged: in a row up to the last one, and in all.
    int UnchangedInARow() const { return unchangedInARow_; }
    long long UnchangedFrames() const { return unchangedTotal_; }
    // Frames drawn and not presented so far, for the frame log and tests.
    long long HeldFrames() const { return heldTotal_; }
    bool LastFrameHeld() const { return heldInARow_ > 0; }

    // Draws a scene that is built but not shown yet without drawing anything, so every
    // picture it would show is asked for (made in the background when the cache can).
    // True when none of them is still being made: the scene can be shown without a stall.
    bool PrefetchScene(const Scene& scene);

    // Paints the output outside the 9:16 frame (the letterbox bars) after the frame is drawn,
    // before it is presented: the house banner lives there. One painter; empty removes it.
    using LetterboxPainter = std::function<void(Renderer&, const PixelRect& frame)>;
    void SetLetterboxPainter(LetterboxPainter painter) { letterboxPainter_ = std::move(painter); }

    // How the reference canvas fits the output, and the frame rectangle in output pixels.
    CanvasFit Fit() const;
    PixelRect FrameRect() const;

    // Canvas units (centre origin, y up) to output pixels.
    static Matrix2D CanvasView(const CanvasFit& fit);
    // World units to output pixels for a camera centred at `centre` filling `frame`; with
    // `mirrorY` higher world points land lower in the frame.
    static Matrix2D CameraView(float orthographicSize, Vec2 centre, const PixelRect& frame, bool mirrorY = false);
    static Matrix2D CameraView(const Camera& camera, const PixelRect& frame);
    // A canvas rectangle in output pixels, cut to `frame`; nothing when none of it lies there.
    static std::optional<PixelRect> CanvasRectToPixels(const CanvasFit& fit, const Rect& rect, const PixelRect& frame);

 private:
    using SceneList = std::array<const Scene*, 2>;
    // The world through the cameras of `scenes`, then their interface. `liveOnly` skips scenes
    // not live yet; without it (a scene being prefetched) every graphic counts as opaque.
    void DrawScenes(const SceneList& scenes, bool liveOnly, const CanvasFit& fit, const PixelRect& frame);
    void DrawWorld(const Camera& camera, const PixelRect& frame, const SceneList& scenes, bool liveOnly);
    // The interface of the live scenes, or of `ahead` alone (a scene drawn before it shows).
    void DrawInterface(const CanvasFit& fit, const PixelRect& frame, const Scene* ahead);

    LetterboxPainter letterboxPainter_;

    struct Sorted {
        int order;
        int sequence;
        void* item;
    };

    SceneManager& scenes_;
    Renderer& renderer_;
    CanvasTraversal traversal_;
    std::vector<GraphicVisit> graphics_;
    std::vector<Camera*> foundCameras_;
    std::vector<WorldRenderer*> foundRenderers_;
    std::vector<Sorted> cameras_;
    std::vector<Sorted> renderers_;
    bool skipUnchanged_ = false;
    bool redrawAsked_ = false;
    int unchangedInARow_ = 0;
    long long unchangedTotal_ = 0;
    int heldInARow_ = 0;
    long long heldTotal_ = 0;
    std::uint64_t drawnActivation_ = 0;  // the scene activation the last frame showed
};

}  // namespace Beatclash::Platform
