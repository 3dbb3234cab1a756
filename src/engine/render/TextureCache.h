// Textures of the pictures in the assets, loaded on first use and kept while they are drawn.
// A PNG has one texture at its own size. An SVG is rasterised at the whole pixel size it is
// drawn, so the renderer copies it pixel for pixel instead of scaling it; while its size keeps
// changing (drawn last frame at other sizes only) it is rasterised at a size rounded up to a
// step (about an eighth of its size), so a scale animation costs only a few rasterisations.
// Windowed, large SVG rasters are made on worker threads (SetBackgroundRasterising): until a
// size is ready the nearest raster of the same picture stands in for it, or, for a picture
// never rasterised yet, nothing is drawn for a frame or two. Headless, every raster is made
// when it is first asked for, so frames stay exact.
// What is held follows what is on screen: a raster not drawn for IDLE_FRAMES frames goes, and
// a new scene starts from what it draws itself (StartScene), so the pictures of two screens
// are never held together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Vec2.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SvgRasterWorkers.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace Beatclash::Platform {

class TextureCache {
 public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture of the picture at `path` for drawing it about `pixelWidth` x `pixelHeight`
    // pixels large. nullptr when the picture cannot be loaded (logged once per path).
    const Texture* Get(std::string_view path, float pixelWidth, float pixelHeight);
    // The picture's natural size, loading it if needed; {0, 0} when it cannot be loaded.
    Vec2 NaturalSize(std::string_view path);

    // The raster size an SVG's longer side gets when it is drawn `pixels` large while its size
    // changes; ExactSide when it holds still.
    static int RasterStep(float pixels);
    static int ExactSide(float pixels);

    // Large SVG rasters from worker threads (windowed) or at once (the default).
    void SetBackgroundRasterising(bool enabled);
    // While on, Get returns only rasters that are ready and starts making the missing ones in
    // the background (at once without workers): a scene drawn this way before it is shown has
    // its pictures ready when it appears.
    void SetPrefetching(bool prefetching) { prefetching_ = prefetching; }
    // Rasters being made in the background and not uploaded yet.
    int RastersInProgress() const { return workers_ ? workers_->Outstanding() : 0; }
    // Holds the background rasterising back (none starts) until released; tests only.
    void HoldRasters(bool held) {
        if (workers_) workers_->SetHeld(held);
    }
    // Uploads the rasters the workers have finished (EndFrame does it every frame).
    void UploadFinished();
    // Waits for every raster in progress and uploads them: a point where a test knows
    // the background work is done.
    void FinishRasters();
    // Whether a Get since the last call found nothing to draw because the picture's first
    // raster was still being made (a frame drawn so lacks it); clears the mark.
    bool TakeMissedPicture() { return std::exchange(missedPicture_, false); }
    // Pictures at most this many pixels large are rasterised at once even with workers: they
    // take well under a millisecond and would otherwise show late.
    static constexpr long long AT_ONCE_PIXELS = 256LL * 256;
    static constexpr int SETTLE_FRAMES = 90;
    static constexpr long long EXACT_LARGE_BYTES = 4LL << 20;

    // Called once per frame: forgets rasters not drawn for IDLE_FRAMES frames, and more of the
    // least recently drawn ones while over budget.
    void EndFrame(std::uint64_t frame);
    // A new scene is about to be drawn: forgets every raster not asked for since the last
    // frame (those of the scene that went; asked for again, they load again).
    void StartScene();
    static constexpr std::uint64_t IDLE_FRAMES = 600;
    // A picture drawn at changing sizes (a scale animation, a camera zoom) keeps the rasters of
    // sizes not drawn in this frame or the last only while they take at most this much; past
    // it the least recently drawn go. Small pictures pulsing between a few sizes keep them all.
    static constexpr long long STALE_SIZES_BYTES = 1LL << 20;
    void SetBudgetBytes(long long bytes) { budgetBytes_ = bytes; }

    struct Stats {
        int pictures = 0;              // paths loaded
        int textures = 0;              // textures alive
        long long bytes = 0;           // their pixels
        long long rasterisations = 0;  // SVG rasterisations and PNG uploads so far
    };
    Stats GetStats() const;

 private:
    struct Raster {
        int longSide = 0;
        Texture texture;
        std::uint64_t lastUsed = 0;
        bool exactLarge = false;  // a large picture at its own size, off the steps
    };
    void Forgetting(const Raster& raster);
    struct Picture {
        bool svg = false;
        bool failed = false;
        Vec2 naturalSize{};
        std::string bytes;                             // kept for SVGs, rasterised again at new sizes
        std::vector<std::unique_ptr<Raster>> rasters;  // stable addresses while drawing
        std::vector<int> inProgress;                   // long sides the workers are making
        // The exact long sides asked for in the frame being drawn and in the frame before.
        static constexpr int SIDES_TRACKED = 4;
        int sidesNow[SIDES_TRACKED] = {};
        int sidesBefore[SIDES_TRACKED] = {};
        std::uint64_t sidesFrame = 0;
        // A large picture's one size and the frames in a row it was drawn at it.
        int stillSide = 0;
        int stillFrames = 0;
    };

    // Notes that `picture` is asked for at `exact` in this frame; true when it holds still:
    // asked for at that size in the frame before as well, or not drawn then at all. A picture
    // larger than AT_ONCE_PIXELS must have held its size for SETTLE_FRAMES frames (or be drawn
    // for the first time): one that pulses now and then (a battle's background on the beat)
    // keeps its stepped rasters instead of being rasterised again at every pause.
    bool HoldsStill(Picture& picture, int exact, bool large);

    Picture* Find(std::string_view path);
    bool Rasterise(Picture& picture, int longSide, std::string_view path);
    // The texture of decoded pixels (a downloaded picture).
    bool Upload(Picture& picture, const PixelImage& pixels);
    // Hands the raster to the workers unless they already have it.
    void RasteriseInBackground(Picture& picture, int longSide);
    void AddRaster(Picture& picture, int longSide, Texture texture);
    // Drops every raster last used before `frame`, and the PNGs left without one.
    void ForgetUsedBefore(std::uint64_t frame);
    void ForgetEmptyPngs();
    void ForgetStaleSizes(std::uint64_t frame);

    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::unique_ptr<Picture>, PathHash, std::equal_to<>> pictures_;
    std::uint64_t frame_ = 0;
    long long bytes_ = 0;
    long long exactLargeBytes_ = 0;
    long long budgetBytes_ = 256LL << 20;
    long long rasterisations_ = 0;
    bool prefetching_ = false;
    bool missedPicture_ = false;
    std::unique_ptr<SvgRasterWorkers> workers_;
    std::vector<SvgRasterWorkers::Finished> finished_;  // reused from frame to frame
};

}  // namespace Beatclash::Platform
