#include "engine/render/Texture.h"

#include <atomic>

#include <SDL.h>

#include <utility>

namespace Beatclash::Platform {

namespace {

// Whether every pixel of the surface is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    const Uint32 alphaMask = surface->format->Amask;
    for (int y = 0; y < surface->h && opaque; ++y) {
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
        int first = 0, end = surface->w;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        extents[2 * y] = first;
        extents[2 * y + 1] = end;
    }
    return extents;
}

// ABGR8888 pixels turned into ARGB8888 where they lie.
void SwapRedAndBlue(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
}

// The surface as an SDL texture, blended unless opaque, smoothly scaled; null if that fails.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    // An opaque picture is copied without blending (much faster in the software renderer).
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

std::optional<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_RendererInfo info{};
    const bool drawsQuadsItself =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // In the layout of the frame the pictures are drawn into, so copies need no conversion.
    SDL_Surface* owner = nullptr;
    if (drawsQuadsItself && surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(surface)) {
        // The SVG rasteriser's layout: red and blue trade places where they lie, so a large
        // picture is never held twice while it is converted.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32,
                                                               surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (view) {
            SwapRedAndBlue(surface);
            owner = surface;
            surface = view;
        }
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return std::nullopt;
    }
    const int width = surface->w, height = surface->h;
    const bool opaque = IsOpaque(surface);
    const bool keep = drawsQuadsItself && !SDL_MUSTLOCK(surface);
    // A software renderer draws quads from the kept pixels: the SDL texture (a second copy)
    // is made only when SDL draws the picture (a mesh, an opaque picture copied offscreen).
    SDL_Texture* texture = nullptr;
    if (!keep) {
        texture = Upload(renderer, surface, opaque);
        SDL_FreeSurface(surface);
        if (owner) SDL_FreeSurface(owner);
        surface = owner = nullptr;
        if (!texture) return std::nullopt;
    }
    Texture result(renderer, texture, width, height);
    result.SetOpaque(opaque);
    result.pixels_ = surface;
    result.owner_ = owner;
    if (surface) result.rowExtents_ = VisibleExtents(surface);
    return result;
}

void Texture::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (pixels_) SDL_FreeSurface(pixels_);
    if (owner_) SDL_FreeSurface(owner_);
    texture_ = nullptr;
    pixels_ = nullptr;
    owner_ = nullptr;
}

Texture::~Texture() { Release(); }

std::uint64_t Texture::NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Texture::Texture(Texture&& other) noexcept
    : renderer_(other.renderer_),
      texture_(std::exchange(other.texture_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      opaque_(other.opaque_),
      serial_(other.serial_),
      pixels_(std::exchange(other.pixels_, nullptr)),
      owner_(std::exchange(other.owner_, nullptr)),
      rowExtents_(std::move(other.rowExtents_)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        Release();
        renderer_ = other.renderer_;
        texture_ = std::exchange(other.texture_, nullptr);
        pixels_ = std::exchange(other.pixels_, nullptr);
        owner_ = std::exchange(other.owner_, nullptr);
        rowExtents_ = std::move(other.rowExtents_);
        width_ = other.width_;
        height_ = other.height_;
        opaque_ = other.opaque_;
        serial_ = other.serial_;
    }
    return *this;
}

SDL_Texture* Texture::Native() const {
    if (!texture_ && pixels_ && renderer_) texture_ = Upload(renderer_, pixels_, opaque_);
    return texture_;
}

const std::uint32_t* Texture::Pixels() const {
    return pixels_ ? static_cast<const std::uint32_t*>(pixels_->pixels) : nullptr;
}

int Texture::PixelPitch() const { return pixels_ ? pixels_->pitch / 4 : 0; }

}  // namespace Beatclash::Platform
