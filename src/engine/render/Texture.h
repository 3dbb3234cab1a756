// A picture ready to draw: its pixels kept for a renderer that draws quads itself (the
// offscreen one, and SDL's software one in a window), an SDL texture for the rest, and its
// size in pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Beatclash::Platform {

class Texture {
 public:
    // The surface made ready for `renderer`, blended and smoothly scaled; the surface is taken
    // either way. A renderer that draws quads itself keeps it as the texture's pixels (turned
    // into ARGB8888 in place where it can, so a large picture is never held twice) and makes
    // the SDL texture only when SDL draws the picture. Others upload it and free it. Nothing
    // when there is no surface or the upload fails.
    static std::optional<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bytes the pixels take (four per pixel), for cache budgets.
    long long Bytes() const { return 4LL * width_ * height_; }
    // The SDL texture, made now if it was left for later; null if that fails.
    SDL_Texture* Native() const;
    // Every pixel fully opaque: drawn without blending unless it is faded, which is much
    // faster in the software renderer and gives the same pixels.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    // The picture's ARGB8888 pixels, rows PixelPitch() pixels apart, for a renderer that
    // draws quads itself; null otherwise.
    const std::uint32_t* Pixels() const;
    int PixelPitch() const;
    // With the pixels: per row, the first texel not fully transparent and one past the last
    // (equal for a clear row), two ints a row; null without pixels.
    const int* RowExtents() const { return rowExtents_.empty() ? nullptr : rowExtents_.data(); }
    // Unique to this picture among all made in the run (an address may be reused by the next).
    std::uint64_t Serial() const { return serial_; }

 private:
    Texture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height)
        : renderer_(renderer), texture_(texture), width_(width), height_(height), serial_(NextSerial()) {}
    static std::uint64_t NextSerial();
    void Release();

    SDL_Renderer* renderer_ = nullptr;
    mutable SDL_Texture* texture_ = nullptr;  // made on first use when left for later
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    std::uint64_t serial_ = 0;
    SDL_Surface* pixels_ = nullptr;  // ARGB8888 view of the kept pixels
    SDL_Surface* owner_ = nullptr;   // the surface that owns them, when the view is another
    std::vector<int> rowExtents_;
};

// A rectangle of a texture in normalised coordinates: u across, v down, 0 to 1.
// Swapping u0 and u1 (or v0 and v1) flips the picture.
struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

}  // namespace Beatclash::Platform
