// A picture uploaded to the renderer: owns one SDL texture and knows its size in pixels.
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
    Texture(SDL_Texture* texture, int width, int height) : texture_(texture), width_(width), height_(height) {}
    // The surface uploaded, blended and smoothly scaled; the surface is freed either way, or
    // kept as the texture's pixels when the renderer draws offscreen (it draws quads itself).
    // Nothing when there is no surface or the upload fails.
    static std::optional<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // The two halves of FromSurface. The first needs no renderer, so a worker thread can do
    // it: the surface in the drawing layout (the given one freed when converted) with whether
    // every pixel is opaque; null for null. The second uploads it on the renderer's thread.
    static SDL_Surface* PrepareSurface(SDL_Surface* surface, bool& opaque);
    static std::optional<Texture> FromPrepared(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bytes the pixels take on the renderer (four per pixel), for cache budgets.
    long long Bytes() const { return 4LL * width_ * height_; }
    SDL_Texture* Native() const { return texture_; }
    // Every pixel fully opaque: drawn without blending unless it is faded, which is much
    // faster in the software renderer and gives the same pixels.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    // The picture's ARGB8888 pixels, rows PixelPitch() pixels apart, for an offscreen
    // renderer; null otherwise.
    const std::uint32_t* Pixels() const;
    int PixelPitch() const;
    // With the pixels: per row, the first texel not fully transparent and one past the last
    // (equal for a clear row), two ints a row; null without pixels.
    const int* RowExtents() const { return rowExtents_.empty() ? nullptr : rowExtents_.data(); }

 private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    SDL_Surface* pixels_ = nullptr;  // kept for an offscreen renderer
    std::vector<int> rowExtents_;
};

// A rectangle of a texture in normalised coordinates: u across, v down, 0 to 1.
// Swapping u0 and u1 (or v0 and v1) flips the picture.
struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

}  // namespace Beatclash::Platform
