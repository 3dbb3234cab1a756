/*
 * Builds a frame by walking scenes for cameras, world renderers and interface graphics, and
 * decides whether the result reaches the window. DrawFrame and PrefetchScene share the same walk:
 * the first draws live scenes, the second runs it with the renderer in prefetch mode just to get
 * pictures requested. When unchanged frames are skipped, drawing is first recorded, then either
 * discarded or played back and presented. The member vectors are scratch lists refilled on each
 * walk, so their contents mean nothing between calls.
 */
#include "engine/display/FrameDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Graphic.h"

namespace Beatclash::Platform {
namespace {

// The sequence number breaks ties, because std::sort does not keep equal elements in order; items
// of equal depth or sorting order would otherwise be free to swap from frame to frame.
bool BySortKey(const auto& x, const auto& y) {
    return x.order != y.order ? x.order < y.order : x.sequence < y.sequence;
}

}  // namespace

CanvasFit FrameDrawer::Fit() const {
    const Vec2 size = renderer_.OutputSize();
    return CanvasFit::ForWindow(size.x, size.y);
}

PixelRect FrameDrawer::FrameRect() const {
    const CanvasFit fit = Fit();
    const int x = static_cast<int>(std::lround(fit.offset.x)), y = static_cast<int>(std::lround(fit.offset.y));
    const int w = static_cast<int>(std::lround(REFERENCE_CANVAS_WIDTH * fit.scale));
    const int h = static_cast<int>(std::lround(REFERENCE_CANVAS_HEIGHT * fit.scale));
    return {x, y, w, h};
}

Matrix2D FrameDrawer::CanvasView(const CanvasFit& fit) {
    return {fit.scale,
            0.0f,
            0.0f,
            -fit.scale,
            fit.offset.x + REFERENCE_CANVAS_WIDTH * 0.5f * fit.scale,
            fit.offset.y + REFERENCE_CANVAS_HEIGHT * 0.5f * fit.scale};
}

// The orthographic size is half the visible height in world units, so it must not be zero. Size 5
// in a frame 1280 high gives 128 pixels per unit: a point one unit above the centre lands 128
// pixels above the frame's middle, or below it when mirrored.
Matrix2D FrameDrawer::CameraView(float orthographicSize, Vec2 centre, const PixelRect& frame, bool mirrorY) {
    const float k = frame.h / (2.0f * orthographicSize);
    const float ky = mirrorY ? k : -k;
    return {k, 0.0f, 0.0f, ky, frame.x + frame.w * 0.5f - centre.x * k, frame.y + frame.h * 0.5f - centre.y * ky};
}

std::optional<PixelRect> FrameDrawer::CanvasRectToPixels(const CanvasFit& fit, const Rect& rect,
                                                         const PixelRect& frame) {
    const Vec2 topLeft = fit.CanvasToWindow({rect.min.x, rect.Max().y});
    const Vec2 bottomRight = fit.CanvasToWindow({rect.Max().x, rect.min.y});
    const int x0 = std::max(frame.x, static_cast<int>(std::lround(topLeft.x)));
    const int y0 = std::max(frame.y, static_cast<int>(std::lround(topLeft.y)));
    const int x1 = std::min(frame.x + frame.w, static_cast<int>(std::lround(bottomRight.x)));
    const int y1 = std::min(frame.y + frame.h, static_cast<int>(std::lround(bottomRight.y)));
    // A rectangle that merely touches the frame's edge, or rounds to no width or height, also
    // counts as outside.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

Matrix2D FrameDrawer::CameraView(const Camera& camera, const PixelRect& frame) {
    return CameraView(camera.OrthographicSize(), camera.GetTransform().Position(), frame, camera.MirrorsY());
}

void FrameDrawer::DrawFrame() {
    // Tells the renderer once per scene activation, before anything of the new scene is drawn.
    if (scenes_.ActivationCount() != drawnActivation_) {
        drawnActivation_ = scenes_.ActivationCount();
        renderer_.StartScene();
    }
    TextureCache& textures = renderer_.Textures();
    // Comes before the drawing so pictures the workers have finished can be used in this very
    // frame.
    textures.UploadFinished();
    const CanvasFit fit = Fit();
    const PixelRect frame = FrameRect();
    if (skipUnchanged_) renderer_.SetRecording(true);
    renderer_.Clear(Color::Black());
    renderer_.SetClip(frame);
    DrawScenes(DrawnScenes(scenes_), true, fit, frame);
    // The clip is lifted because the painter works on the bars, outside the frame. It runs while
    // recording is still on, so a change in the bars counts as a change of the frame.
    renderer_.SetClip(std::nullopt);
    if (letterboxPainter_) letterboxPainter_(renderer_, frame);
    renderer_.SetRecording(false);
    // The missed-picture flag is tested first so it is taken on each frame, even when the other
    // conditions rule out holding. After 12 held frames in a row the next one goes through
    // incomplete. A held frame returns before redrawAsked_ is cleared, so a requested redraw stays
    // pending.
    if (textures.TakeMissedPicture() && renderer_.FrameNumber() > 0 && heldInARow_ < MAX_HELD_FRAMES) {
        ++heldInARow_;
        ++heldTotal_;
        renderer_.DiscardFrame();
        return;
    }
    heldInARow_ = 0;
    if (skipUnchanged_) {
        // The flag forces a redraw when one was asked for or when nothing has been presented yet
        // and there is no earlier picture to keep.
        const auto& damage = renderer_.RecordingDamage(redrawAsked_ || renderer_.FrameNumber() == 0);
        if (damage.empty()) {
            ++unchangedInARow_;
            ++unchangedTotal_;
            renderer_.DiscardFrame();
            return;
        }
        redrawAsked_ = false;
        unchangedInARow_ = 0;
        renderer_.PlayRecording(damage);
    }
    renderer_.Present();
}

bool FrameDrawer::PrefetchScene(const Scene& scene) {
    TextureCache& textures = renderer_.Textures();
    textures.UploadFinished();
    // Prefetch mode must surround the whole walk and be switched off again, or the next real frame
    // would draw nothing.
    renderer_.SetPrefetching(true);
    DrawScenes({&scene, nullptr}, false, Fit(), FrameRect());
    renderer_.SetPrefetching(false);
    textures.TakeMissedPicture();  // asked for ahead: no frame lacked them
    return textures.RastersInProgress() == 0;
}

void FrameDrawer::DrawScenes(const SceneList& scenes, bool liveOnly, const CanvasFit& fit, const PixelRect& frame) {
    // Cameras in depth order.
    cameras_.clear();
    int sequence = 0;
    for (const Scene* scene : scenes) {
        if (!scene || (liveOnly && !scene->IsLive())) continue;
        for (const auto& root : scene->Roots()) {
            foundCameras_.clear();
            root->GetComponentsInChildren(foundCameras_);
            for (Camera* camera : foundCameras_) {
                if (camera->IsEnabled()) cameras_.push_back({camera->Depth(), sequence++, camera});
            }
        }
    }
    // Lower depths are drawn first, so cameras with a higher depth end up on top.
    std::sort(cameras_.begin(), cameras_.end(), BySortKey<Sorted, Sorted>);
    for (const Sorted& entry : cameras_) DrawWorld(*static_cast<Camera*>(entry.item), frame, scenes, liveOnly);
    // In a prefetch the scene sits in slot 0 of the list; passing null instead selects the live
    // scenes.
    DrawInterface(fit, frame, liveOnly ? nullptr : scenes[0]);
}

// Sets the camera's aspect, then draws the renderers on layers it sees in sorting order. A
// background fill covers the whole frame, including what earlier cameras drew there.
void FrameDrawer::DrawWorld(const Camera& camera, const PixelRect& frame, const SceneList& scenes, bool liveOnly) {
    // The camera sees the whole frame: its aspect follows the frame's shape.
    const_cast<Camera&>(camera).SetAspect(static_cast<float>(frame.w) / static_cast<float>(frame.h));
    if (camera.ClearsBackground()) renderer_.FillRect(frame, camera.BackgroundColor());

    renderers_.clear();
    int sequence = 0;
    for (const Scene* scene : scenes) {
        if (!scene || (liveOnly && !scene->IsLive())) continue;
        for (const auto& root : scene->Roots()) {
            foundRenderers_.clear();
            root->GetComponentsInChildren(foundRenderers_);
            for (WorldRenderer* renderer : foundRenderers_) {
                if (renderer->IsEnabled() && camera.Sees(renderer->Layer()) &&
                    !renderer->GetGameObject().IsDestroyPending()) {
                    // Stored as a WorldRenderer pointer and cast back to that same type below; a
                    // void pointer must return to the type it came from.
                    renderers_.push_back({renderer->SortingOrder(), sequence++, renderer});
                }
            }
        }
    }
    std::sort(renderers_.begin(), renderers_.end(), BySortKey<Sorted, Sorted>);
    DrawContext context{renderer_, CameraView(camera, frame)};
    context.mirroredY = camera.MirrorsY();
    for (const Sorted& entry : renderers_) static_cast<WorldRenderer*>(entry.item)->DrawWorld(context);
}

void FrameDrawer::DrawInterface(const CanvasFit& fit, const PixelRect& frame, const Scene* ahead) {
    if (ahead) {
        traversal_.CollectScene(*ahead, graphics_);
    } else {
        traversal_.Collect(scenes_, graphics_);
    }
    DrawContext context{renderer_, CanvasView(fit)};
    // The clip changes only where a masked branch starts or ends, so runs of graphics under
    // the same mask share one clip call.
    bool masked = false;
    Rect maskRect{};
    // Starts as the full frame, matching the clip DrawFrame has already set, so unmasked graphics
    // at the start need no clip call.
    std::optional<PixelRect> maskPixels = frame;
    for (const GraphicVisit& visit : graphics_) {
        // Drawn ahead, a graphic still faded out is asked for too: it is likely to fade in soon.
        if (visit.alpha <= 0.0f && !ahead) continue;
        if (visit.clipped != masked || (visit.clipped && !(visit.clip == maskRect))) {
            masked = visit.clipped;
            maskRect = visit.clip;
            maskPixels = masked ? CanvasRectToPixels(fit, maskRect, frame) : std::optional<PixelRect>(frame);
            // When the mask leaves nothing visible the old clip stays set, which does no harm
            // because the graphics under that mask are skipped.
            if (maskPixels) renderer_.SetClip(maskPixels);
        }
        if (!maskPixels) continue;  // masked away entirely
        // Full opacity in a prefetch keeps a faded-out graphic from being passed over before its
        // picture is asked for.
        context.alpha = ahead ? 1.0f : visit.alpha;
        visit.graphic->Draw(context);
    }
    // Puts the frame clip back if the last graphics were masked, so their clip does not leak into
    // later drawing.
    if (masked) renderer_.SetClip(frame);
}

}  // namespace Beatclash::Platform
