// Draws one frame of the live scenes: the letterboxed 9:16 frame inside the output (black
// bars around it), the world through every enabled camera in depth order, then the interface
// canvases on top.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CanvasTraversal.h"
#include "platform/Matrix2D.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"

namespace Beatclash::Platform {

class Camera;
class SceneManager;
class WorldRenderer;

class FrameDrawer {
 public:
    FrameDrawer(SceneManager& scenes, Renderer& renderer) : scenes_(scenes), renderer_(renderer) {}

    // Draws and presents the frame.
    void DrawFrame();

    // Paints the output outside the 9:16 frame (the letterbox bars) after the frame is drawn,
    // before it is presented: the house banner lives there. One painter; empty removes it.
    using LetterboxPainter = std::function<void(Renderer&, const PixelRect& frame)>;
    void SetLetterboxPainter(LetterboxPainter painter) { letterboxPainter_ = std::move(painter); }

    // How the reference canvas fits the output, and the frame rectangle in output pixels.
    CanvasFit Fit() const;
    PixelRect FrameRect() const;

    // Canvas units (centre origin, y up) to output pixels.
    static Matrix2D CanvasView(const CanvasFit& fit);
    // World units to output pixels for a camera centred at `centre` filling `frame`.
    static Matrix2D CameraView(float orthographicSize, Vec2 centre, const PixelRect& frame);

 private:
    void DrawWorld(const Camera& camera, const PixelRect& frame);
    void DrawInterface(const CanvasFit& fit);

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
    std::uint64_t drawnActivation_ = 0;  // the scene activation the last frame showed
};

}  // namespace Beatclash::Platform
