// Draws textured and coloured triangles into the window or, headless, into an offscreen
// 720x1280 picture (a software renderer: no display needed, and the same pixels on every run;
// its quads are drawn by QuadRasterizer, the rest by SDL).
// Coordinates here are output pixels, x right and y down from the top-left corner; cameras and
// the canvas turn world and interface positions into them.
//
// The one drawing primitive is a quad: the unit square mapped through a 2x3 matrix, so any
// affine placement (rotation, non-uniform scale, flip) is one call:
//     unit (0,0) -> the texture rectangle's top-left, (1,0) top-right, (0,1) bottom-left.
// Meshes (slices, radial fills, skeleton parts with many vertices) go through DrawTriangles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Matrix2D.h"
#include "base/Vec2.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Beatclash::Platform {

class Window;

// A rectangle of output pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// One vertex of DrawTriangles: an output pixel position, a tint, a texture coordinate (0-1).
struct RenderVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class Renderer {
 public:
    // Headless: a software renderer into an offscreen picture of this size.
    static std::unique_ptr<Renderer> CreateOffscreen(int width = 720, int height = 1280);
    // Into the window: accelerated (with vsync when asked), else SDL's software renderer; see
    // RendererChoice.h for what "auto" takes.
    static std::unique_ptr<Renderer> CreateForWindow(Window& window, bool vsync,
                                                     RendererChoice choice = RendererChoice::Auto);
    // Why OpenGL in this window would run on the processor, when that shows without making an
    // OpenGL context (SoftwareOpenGl.h); nullopt when it may run on a GPU, or when
    // SDL_RENDER_DRIVER names the driver. "auto" then asks the context itself.
    static std::optional<std::string> SoftwareOpenGl(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vec2 OutputSize() const;
    bool IsOffscreen() const { return target_ != nullptr; }
    const std::string& Name() const { return name_; }

    // Starts a frame: clears the whole output.
    void Clear(Color color);
    // Limits drawing to a rectangle (the letterboxed frame); nothing for the whole output.
    void SetClip(std::optional<PixelRect> clip);

    // `region` of `texture` onto the unit square mapped by `unitToPixels`, tinted by `tint`
    // (its alpha fades the picture). A null texture fills the quad with the tint.
    void DrawQuad(const Texture* texture, UvRect region, const Matrix2D& unitToPixels, Color tint);
    // Triangles of a mesh; indices pick three vertices per triangle. A null texture fills.
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
    void FillRect(PixelRect rect, Color color);

    // While on, drawing calls draw nothing and only ask for the pictures they would need (see
    // TextureCache::SetPrefetching): a scene about to be shown is drawn this way first.
    void SetPrefetching(bool prefetching);
    bool IsPrefetching() const { return prefetching_; }

    // While on, Clear, SetClip, DrawQuad, DrawTriangles and FillRect are kept in order instead
    // of drawn (turning it on forgets what was kept before), so a frame can be compared with
    // the one on screen before it costs any drawing. Drawing covered in full by an opaque
    // picture or fill drawn later is left out.
    void SetRecording(bool recording);
    bool IsRecording() const { return recording_; }
    // The parts of the output where the kept calls would show something other than the frame
    // last drawn by PlayRecording, as a few rectangles that follow the changed calls closely
    // (FrameDamage): none when nothing changed; the whole output when asked for (`wholeFrame`),
    // when the calls differ in number or kind, when the parts would cover most of it anyway, or
    // when the renderer cannot keep the rest of the frame's pixels (a GPU's back buffer).
    const std::vector<PixelRect>& RecordingDamage(bool wholeFrame);
    // Draws the kept calls (recording off), within `parts` only when given (the rest of the
    // frame stays as it was), and keeps them as the frame on screen.
    void PlayRecording(std::span<const PixelRect> parts = {});

    // Shows the frame in the window (nothing offscreen) and ages the caches.
    void Present();
    // Forgets the frame drawn so far instead of showing it: the window keeps the last one.
    void DiscardFrame() { drawCalls_ = 0; }
    // Before the first frame of a new scene: the pictures and texts only the previous scene
    // drew are let go, so the two are never held together.
    void StartScene();
    std::uint64_t FrameNumber() const { return frame_; }

    // The drawn frame, or a rectangle of it.
    PixelImage ReadPixels(std::optional<PixelRect> rect = std::nullopt) const;
    // Writes the frame (or a rectangle of it) as PNG. False (logged) when it cannot.
    bool SavePng(const std::filesystem::path& file, std::optional<PixelRect> rect = std::nullopt) const;

    TextureCache& Textures() { return *textures_; }
    TextCache& Texts() { return *texts_; }
    FontLibrary& Fonts() { return *fonts_; }
    SDL_Renderer* Native() const { return renderer_; }

    // Draw calls of the frame being drawn so far, and of the last frame presented (benchmarks
    // read the latter after drawing: the count starts again at each Present).
    std::uint64_t DrawCalls() const { return drawCalls_; }
    std::uint64_t LastFrameDrawCalls() const { return lastFrameDrawCalls_; }

 private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* target);
    // The pixels quads are drawn into by QuadRasterizer: the offscreen picture, or the window's
    // own when SDL draws in software; null when SDL draws quads itself.
    SDL_Surface* QuadTarget() const;
    // Draws the quad into the QuadTarget itself; false when SDL should draw it.
    bool RasterizeOffscreen(const Texture* texture, UvRect region, const Matrix2D& unitToPixels, Color tint);

    void DrawQuadNow(const Texture* texture, UvRect region, const Matrix2D& unitToPixels, Color tint);
    void DrawTrianglesNow(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
    void FillRectNow(PixelRect rect, Color color);
    void SetClipNow(std::optional<PixelRect> clip);
    // Notes that the call just kept is an opaque one covering all that the clip lets through.
    void NoteCover(float x0, float y0, float x1, float y1);

    struct Recorded;
    struct CallBounds {
        bool any = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    static bool SameCall(const Recorded& x, const std::vector<RenderVertex>& xVertices,
                         const std::vector<int>& xIndices, const Recorded& y,
                         const std::vector<RenderVertex>& yVertices, const std::vector<int>& yIndices);
    static CallBounds BoundsOf(const Recorded& call, const std::vector<RenderVertex>& vertices);
    bool CanRedrawPart() const;
    // Draws the kept calls within `area` (the whole output when `whole`).
    void PlayPart(const PixelRect& area, bool whole);

    struct Recorded {
        enum class Kind : std::uint8_t { Clear, Clip, Quad, Triangles, Fill } kind;
        bool hasClip = false;
        const Texture* texture = nullptr;
        UvRect region{};
        Matrix2D matrix{};
        Color color{};
        PixelRect rect{};
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    bool recording_ = false;
    std::vector<Recorded> recorded_;
    std::vector<RenderVertex> recordedVertices_;
    std::vector<int> recordedIndices_;
    std::optional<PixelRect> recordedClip_;
    // The bounds of every clip calls were kept under since recording began (nullopt: the
    // whole output): an opaque call hides those before it only when its clip spans them all.
    std::optional<PixelRect> recordedClipsSpan_;
    std::size_t coveredBefore_ = 0;  // recorded draws before this index are hidden
    PixelRect coverArea_{};          // what the call at coveredBefore_ covers
    // The calls of the frame on screen, as PlayRecording drew them.
    std::vector<Recorded> shown_;
    std::vector<RenderVertex> shownVertices_;
    std::vector<int> shownIndices_;
    std::size_t shownCoveredBefore_ = 0;
    PixelRect shownOutput_{};
    FrameDamage damage_;
    std::vector<PixelRect> damageRects_;
    std::vector<CallBounds> recordedBounds_;  // of each kept call, while it is played in parts

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen picture, or null for a window
    bool software_ = false;          // SDL's software renderer (offscreen, or in a window)
    std::string name_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::optional<PixelRect> clip_;
    std::uint64_t frame_ = 0;
    std::uint64_t drawCalls_ = 0;
    std::uint64_t lastFrameDrawCalls_ = 0;
    bool prefetching_ = false;
    std::vector<float> scratchXy_;
    std::vector<std::uint8_t> scratchColors_;
    std::vector<float> scratchUv_;
};

// Saves RGBA pixels as PNG (used by screenshots and tests). False (logged) when it cannot.
bool SavePng(const PixelImage& image, const std::filesystem::path& file);
// Loads a PNG as RGBA pixels; empty when it cannot.
PixelImage LoadPng(const std::filesystem::path& file);
// The pixels of a decoded picture as RGBA rows from the top, whatever its format; frees
// `decoded`. Empty when it is null or cannot be converted.
PixelImage TakePixels(SDL_Surface* decoded);

}  // namespace Beatclash::Platform
