/*
 * Looks pictures up by path, loads them on first request and hands out textures that fit the size
 * they are drawn at. Get finds or creates the entry, picks or makes a raster and stamps it with
 * the current frame number; EndFrame and StartScene compare those stamps to decide what to drop. A
 * running byte total has to follow every raster added or dropped, because the budget check relies
 * on it alone. Returned texture pointers hold only until their raster is dropped.
 */
#include "platform/TextureCache.h"

#include "platform/MemoryPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/AssetRoots.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace Beatclash::Platform {
namespace {

constexpr int MAX_RASTER_SIDE = 4096;

bool IsSvgPath(std::string_view path) { return path.size() >= 4 && (path.ends_with(".svg") || path.ends_with(".SVG")); }

}  // namespace

TextureCache::~TextureCache() = default;

// The step is an eighth of the power of two at or below the size, but at least 8. For 300 that is
// 256 / 8 = 32, so 300 becomes 320; 40 has step 8 and stays 40. Clamping before the cast keeps
// huge or infinite sizes within the integer's range, so 5000 gives 4096.
int TextureCache::RasterStep(float pixels) {
    if (!(pixels >= 1.0f)) return 1;  // also catches NaN
    const auto whole = static_cast<unsigned>(std::min(std::ceil(pixels), static_cast<float>(MAX_RASTER_SIDE)));
    const unsigned step = std::max(8u, std::bit_floor(whole) / 8u);
    const unsigned rounded = (whole + step - 1) / step * step;
    return static_cast<int>(std::min<unsigned>(rounded, MAX_RASTER_SIDE));
}

// Never returns null: a picture that fails is stored too, marked as failed, so later calls neither
// read nor log it again.
TextureCache::Picture* TextureCache::Find(std::string_view path) {
    auto found = pictures_.find(path);
    if (found != pictures_.end()) return found->second.get();

    auto picture = std::make_unique<Picture>();
    picture->svg = IsSvgPath(path);
    // Downloaded pictures live in memory; the rest are assets (a missing or refused one is logged).
    auto bytes = MemoryPictures::IsMemoryPath(path) ? MemoryPictures::Bytes(path) : ReadAssetFile(path);
    std::optional<Vec2> size;
    if (bytes) size = PictureSizeFromBytes(*bytes, picture->svg);
    if (!size) {
        if (bytes) LogError("Not a picture it can draw: " + std::string(path));
        picture->failed = true;
    } else {
        // An SVG stops here with its bytes stored, as its draw size is not known yet; Get
        // rasterises it.
        picture->naturalSize = *size;
        picture->bytes = std::move(*bytes);
        if (!picture->svg) {
            // A PNG is uploaded once at its own size; its bytes are not needed afterwards.
            if (!Rasterise(*picture, 0, path)) picture->failed = true;
            // Clearing alone may keep the memory allocated, so the string is shrunk as well.
            picture->bytes.clear();
            picture->bytes.shrink_to_fit();
        }
    }
    auto* raw = picture.get();
    pictures_.emplace(std::string(path), std::move(picture));
    return raw;
}

bool TextureCache::Rasterise(Picture& picture, int longSide, std::string_view path) {
    // The stream reads directly from the picture's bytes, which must stay unchanged until it is
    // closed. The loaders leave the closing to this function.
    SDL_RWops* stream = SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    SDL_Surface* surface = nullptr;
    if (picture.svg) {
        // Only the longer side is given; the 0 lets SDL_image work out the other from the aspect
        // ratio. A 200 x 100 picture with a long side of 320 comes out 320 x 160.
        const bool wide = picture.naturalSize.x >= picture.naturalSize.y;
        surface = IMG_LoadSizedSVG_RW(stream, wide ? longSide : 0, wide ? 0 : longSide);
    } else {
        surface = IMG_Load_RW(stream, 0);
    }
    SDL_RWclose(stream);
    // A failed decode passes a null surface, which also yields no texture, so one check covers
    // both failures.
    auto texture = Texture::FromSurface(renderer_, surface);
    if (!texture) {
        LogError("Cannot load picture " + std::string(path) + ": " + SDL_GetError());
        return false;
    }
    ++rasterisations_;
    bytes_ += texture->Bytes();
    // Braced initialisers run left to right, so the size is read before the texture is moved out.
    auto raster = std::make_unique<Raster>(
        Raster{picture.svg ? longSide : std::max(texture->Width(), texture->Height()), std::move(*texture), frame_});
    picture.rasters.push_back(std::move(raster));
    return true;
}

const Texture* TextureCache::Get(std::string_view path, float pixelWidth, float pixelHeight) {
    Picture* picture = Find(path);
    if (picture->failed) return nullptr;
    if (!picture->svg) {
        if (picture->rasters.empty()) return nullptr;
        picture->rasters.front()->lastUsed = frame_;
        return &picture->rasters.front()->texture;
    }
    const Vec2 natural = picture->naturalSize;
    // The larger ratio makes the raster cover both directions, and a negative size counts by its
    // magnitude. A 200 x 100 picture drawn 150 x 150 needs scale 1.5, a long side of 300, which
    // RasterStep makes 320.
    const float scale = std::max(std::abs(pixelWidth) / natural.x, std::abs(pixelHeight) / natural.y);
    const int longSide = RasterStep(scale * std::max(natural.x, natural.y));
    for (auto& raster : picture->rasters) {
        if (raster->longSide == longSide) {
            raster->lastUsed = frame_;
            return &raster->texture;
        }
    }
    if (!Rasterise(*picture, longSide, path)) {
        // A picture that cannot be rasterised now never will: stop trying every frame.
        picture->failed = true;
        return nullptr;
    }
    return &picture->rasters.back()->texture;
}

// Asking for the size of a PNG not yet held also uploads it, because Find does both.
Vec2 TextureCache::NaturalSize(std::string_view path) {
    Picture* picture = Find(path);
    return picture->failed ? Vec2{} : picture->naturalSize;
}

void TextureCache::EndFrame(std::uint64_t frame) {
    // Rasters used from here until the next call carry this number. The test against IDLE_FRAMES
    // below also keeps the unsigned subtraction from wrapping in early frames.
    frame_ = frame;
    // Idle rasters are looked for once a second or so: a frame usually has nothing to drop.
    if (frame > IDLE_FRAMES && frame % 64 == 0) ForgetUsedBefore(frame - IDLE_FRAMES);
    if (bytes_ <= budgetBytes_) return;
    // Over budget: drop the least recently drawn rasters, never one drawn this frame.
    struct Candidate {
        std::uint64_t lastUsed;
        Picture* picture;
        Raster* raster;
    };
    std::vector<Candidate> candidates;
    for (auto& [path, picture] : pictures_) {
        for (auto& raster : picture->rasters) {
            // With frames numbered one by one, rasters drawn since the last call carry frame - 1.
            // At frame 100 those stamped 99 stay and 98 or older may go, so the total can remain
            // over budget when everything is in use.
            if (raster->lastUsed + 1 < frame) candidates.push_back({raster->lastUsed, picture.get(), raster.get()});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.lastUsed < y.lastUsed; });
    for (const auto& candidate : candidates) {
        if (bytes_ <= budgetBytes_) break;
        auto& rasters = candidate.picture->rasters;
        // Searched by address, since earlier erasures shift positions in the vector while the
        // rasters themselves stay put.
        auto it =
            std::find_if(rasters.begin(), rasters.end(), [&](const auto& r) { return r.get() == candidate.raster; });
        bytes_ -= (*it)->texture.Bytes();
        rasters.erase(it);
    }
    // Has to wait until the loop is done, because it frees pictures the candidates point to.
    ForgetEmptyPngs();
}

void TextureCache::StartScene() { ForgetUsedBefore(frame_); }

void TextureCache::ForgetUsedBefore(std::uint64_t frame) {
    for (auto& [path, picture] : pictures_) {
        std::erase_if(picture->rasters, [&](const std::unique_ptr<Raster>& raster) {
            if (raster->lastUsed >= frame) return false;
            bytes_ -= raster->texture.Bytes();
            return true;
        });
    }
    ForgetEmptyPngs();
}

void TextureCache::ForgetEmptyPngs() {
    // A PNG keeps no bytes to upload again from: forget it so its next use reloads the file.
    std::erase_if(pictures_, [](const auto& entry) {
        // Failed entries stay so their paths are not tried again, and SVGs stay because they still
        // hold their bytes.
        return !entry.second->svg && !entry.second->failed && entry.second->rasters.empty();
    });
}

TextureCache::Stats TextureCache::GetStats() const {
    Stats stats;
    stats.pictures = static_cast<int>(pictures_.size());
    for (const auto& [path, picture] : pictures_) stats.textures += static_cast<int>(picture->rasters.size());
    stats.bytes = bytes_;
    stats.rasterisations = rasterisations_;
    return stats;
}

}  // namespace Beatclash::Platform
