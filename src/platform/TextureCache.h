// Textures of the pictures in the assets, loaded on first use and kept while they are drawn.
// A PNG has one texture at its own size. An SVG is rasterised at the size it is drawn,
// rounded up to a size step (about an eighth of its size), so a picture drawn at a steady
// size is rasterised once and a scale animation costs only a few rasterisations.
// What is held follows what is on screen: a raster not drawn for IDLE_FRAMES frames goes, and
// a new scene starts from what it draws itself (StartScene), so the pictures of two screens
// are never held together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Texture.h"
#include "platform/Vec2.h"

struct SDL_Renderer;

namespace Beatclash::Platform {

class TextureCache {
 public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture of the picture at `path` for drawing it about `pixelWidth` x `pixelHeight`
    // pixels large. nullptr when the picture cannot be loaded (logged once per path).
    const Texture* Get(std::string_view path, float pixelWidth, float pixelHeight);
    // The picture's natural size, loading it if needed; {0, 0} when it cannot be loaded.
    Vec2 NaturalSize(std::string_view path);

    // The raster size an SVG's longer side gets when it is drawn `pixels` large.
    static int RasterStep(float pixels);

    // Called once per frame: forgets rasters not drawn for IDLE_FRAMES frames, and more of the
    // least recently drawn ones while over budget.
    void EndFrame(std::uint64_t frame);
    // A new scene is about to be drawn: forgets every raster not asked for since the last
    // frame (those of the scene that went; asked for again, they load again).
    void StartScene();
    static constexpr std::uint64_t IDLE_FRAMES = 600;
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
    };
    struct Picture {
        bool svg = false;
        bool failed = false;
        Vec2 naturalSize{};
        std::string bytes;                             // kept for SVGs, rasterised again at new sizes
        std::vector<std::unique_ptr<Raster>> rasters;  // stable addresses while drawing
    };

    Picture* Find(std::string_view path);
    bool Rasterise(Picture& picture, int longSide, std::string_view path);
    // Drops every raster last used before `frame`, and the PNGs left without one.
    void ForgetUsedBefore(std::uint64_t frame);
    void ForgetEmptyPngs();

    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::unique_ptr<Picture>, PathHash, std::equal_to<>> pictures_;
    std::uint64_t frame_ = 0;
    long long bytes_ = 0;
    long long budgetBytes_ = 256LL << 20;
    long long rasterisations_ = 0;
};

}  // namespace Beatclash::Platform
