/*
 * Turns a decoded SDL surface into a texture in two steps, first converting it to ARGB8888 and
 * scanning its alpha, then uploading it and choosing the blend mode. The surface changes hands at
 * each step: every path frees it, passes it on or stores it in the resulting Texture. Moves null
 * the source's pointers, so the texture and the kept surface are each released once.
 */
#include "platform/Texture.h"

#include <SDL.h>

#include <utility>

namespace Beatclash::Platform {

namespace {

// Whether every pixel of the surface is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
    // A format without an alpha channel has nothing to scan.
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    // When the pixels cannot be read, false is the answer that costs only speed: an opaque picture
    // still looks right when blended, while a transparent one copied without blending would not.
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    const Uint32 alphaMask = surface->format->Amask;
    for (int y = 0; y < surface->h && opaque; ++y) {
        // The pitch counts bytes and may include padding, so the row address is worked out on a
        // byte pointer before the cast.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & alphaMask) != alphaMask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// Per row of an ARGB8888 surface, the first texel with any alpha and one past the last.
std::vector<int> VisibleExtents(SDL_Surface* surface) {
    std::vector<int> extents(2 * static_cast<std::size_t>(surface->h), 0);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        // Alphas 0, 0, 9, 0, 5, 0 give 2 and 5: the clear texel between them stays inside the
        // extent. In a clear row the first loop runs up to the width and the second stops at once,
        // leaving both values equal.
        int first = 0, end = surface->w;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        extents[2 * y] = first;
        extents[2 * y + 1] = end;
    }
    return extents;
}

}  // namespace

// The caller must go on with the returned pointer, since conversion frees the given surface even
// when it fails.
SDL_Surface* Texture::PrepareSurface(SDL_Surface* surface, bool& opaque) {
    opaque = false;
    if (!surface) return nullptr;
    // In the layout of the frame the pictures are drawn into, so copies need no conversion.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    opaque = IsOpaque(surface);
    return surface;
}

std::optional<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    bool opaque = false;
    surface = PrepareSurface(surface, opaque);
    return FromPrepared(renderer, surface, opaque);
}

std::optional<Texture> Texture::FromPrepared(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    if (!surface) return std::nullopt;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // Read now, because the surface may be freed before the Texture is built.
    const int width = surface->w, height = surface->h;
    if (!texture) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    // A software renderer without a window is the offscreen one, which draws quads itself
    // from these pixels.
    SDL_RendererInfo info{};
    // A surface that must be locked is not kept, since Pixels() hands out its pointer without
    // locking.
    const bool keep = SDL_RenderGetWindow(renderer) == nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
                      (info.flags & SDL_RENDERER_SOFTWARE) != 0 && !SDL_MUSTLOCK(surface);
    if (!keep) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    // An opaque picture is copied without blending (much faster in the software renderer).
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Texture result(texture, width, height);
    result.SetOpaque(opaque);
    result.pixels_ = surface;
    if (surface) result.rowExtents_ = VisibleExtents(surface);
    return result;
}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

Texture::Texture(Texture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      opaque_(other.opaque_),
      pixels_(std::exchange(other.pixels_, nullptr)),
      rowExtents_(std::move(other.rowExtents_)) {}

// The own texture and surface are released before the other's are taken, so assigning an object to
// itself has to be skipped.
Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        if (texture_) SDL_DestroyTexture(texture_);
        if (pixels_) SDL_FreeSurface(pixels_);
        texture_ = std::exchange(other.texture_, nullptr);
        pixels_ = std::exchange(other.pixels_, nullptr);
        rowExtents_ = std::move(other.rowExtents_);
        width_ = other.width_;
        height_ = other.height_;
        opaque_ = other.opaque_;
    }
    return *this;
}

const std::uint32_t* Texture::Pixels() const {
    return pixels_ ? static_cast<const std::uint32_t*>(pixels_->pixels) : nullptr;
}

// SDL gives the pitch in bytes; at four bytes a pixel, 1024 bytes are 256 pixels.
int Texture::PixelPitch() const { return pixels_ ? pixels_->pitch / 4 : 0; }

}  // namespace Beatclash::Platform
