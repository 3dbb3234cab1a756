/*
 * Loads pictures by path and hands out a texture fitting the size each is drawn at. Get goes
 * through Find, which loads a path on its first use and remembers failures, then lets HoldsStill
 * choose between an exact and a stepped size. A missing SVG size is made on the spot by Rasterise
 * or queued for the workers, whose surfaces UploadFinished later turns into textures. AddRaster
 * and Forgetting keep the byte totals in step with the raster lists, so a raster is added or
 * removed together with a call to one of them. EndFrame sets frame_, the stamp that ages rasters
 * and sizes are measured by, and then does the dropping.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/MemoryPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/Log.h"
#include "engine/render/Sprite.h"
#include "platform/AssetRoots.h"

namespace Beatclash::Platform {
namespace {

constexpr int MAX_RASTER_SIDE = 4096;
// Enough to make the few large pictures of a new screen side by side on a shared machine.
constexpr int RASTER_THREADS = 3;

// The match covers all-lowercase and all-uppercase endings; a path ending in ".Svg" takes the
// route of pictures with one fixed size.
bool IsSvgPath(std::string_view path) { return path.size() >= 4 && (path.ends_with(".svg") || path.ends_with(".SVG")); }

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// The workers go first: no job may still be filling pixels of a picture being freed.
TextureCache::~TextureCache() { workers_.reset(); }

void TextureCache::SetBackgroundRasterising(bool enabled) {
    if (enabled && !workers_) workers_ = std::make_unique<SvgRasterWorkers>(RASTER_THREADS);
    if (!enabled && workers_) {
        workers_.reset();
        // Jobs dropped with the workers never reach UploadFinished, which normally clears these
        // marks. Left in place, they would make RasteriseInBackground refuse the same sizes after
        // the workers are switched on again.
        for (auto& [path, picture] : pictures_) picture->inProgress.clear();
    }
}

int TextureCache::RasterStep(float pixels) {
    if (!(pixels >= 1.0f)) return 1;  // also catches NaN
    const auto whole = static_cast<unsigned>(std::min(std::ceil(pixels), static_cast<float>(MAX_RASTER_SIDE)));
    // The step is an eighth of the power of two at or below the size, and at least 8. For 300
    // pixels that is 256 / 8 = 32, and 300 rounds up to 320; for 20 pixels the step is 8 and the
    // result 24. A result of 8 or more maps to itself, which AddRaster and ForgetStaleSizes use to
    // tell stepped sizes from exact ones.
    const unsigned step = std::max(8u, std::bit_floor(whole) / 8u);
    const unsigned rounded = (whole + step - 1) / step * step;
    return static_cast<int>(std::min<unsigned>(rounded, MAX_RASTER_SIDE));
}

int TextureCache::ExactSide(float pixels) {
    if (!(pixels >= 1.0f)) return 1;  // also catches NaN
    return static_cast<int>(std::lround(std::min(pixels, static_cast<float>(MAX_RASTER_SIDE))));
}

bool TextureCache::HoldsStill(Picture& picture, int exact, bool large) {
    const bool newFrame = picture.sidesFrame != frame_;
    const bool drawnJustBefore = picture.sidesFrame + 1 == frame_;
    // The first request in a new frame moves the recorded sizes back by one frame. If the picture
    // was skipped for a frame, the old sizes are replaced by zeros, so it counts as newly shown.
    // With 100 and 120 asked for in frame 9, a request for 120 in frame 10 finds itself in
    // sidesBefore.
    if (newFrame) {
        for (int i = 0; i < Picture::SIDES_TRACKED; ++i) {
            picture.sidesBefore[i] = drawnJustBefore ? picture.sidesNow[i] : 0;
            picture.sidesNow[i] = 0;
        }
        picture.sidesFrame = frame_;
    }
    // Zero marks a free slot, and slots fill from the front, so testing sidesBefore[0] is enough
    // to know whether anything was recorded. A fifth different size in one frame is not noted.
    for (int& side : picture.sidesNow) {
        if (side == exact) break;
        if (side == 0) {
            side = exact;
            break;
        }
    }
    const bool shownAgain = picture.sidesBefore[0] == 0;  // not drawn in the frame before
    if (large) {
        // Only the first request of a frame moves the count, so drawing a picture twice in a frame
        // does not age it twice. A size first seen in frame 200 and kept from then on reaches a
        // count of 90 in frame 290.
        if (newFrame) {
            const bool same = drawnJustBefore && picture.stillSide == exact;
            picture.stillFrames = same ? picture.stillFrames + 1 : 0;
            picture.stillSide = exact;
        }
        if (!((shownAgain && picture.stillFrames == 0) || picture.stillFrames >= SETTLE_FRAMES)) return false;
        // Large pictures at rest at their own size take at most EXACT_LARGE_BYTES together;
        // past it they keep their stepped rasters. One already made is used either way.
        for (const auto& raster : picture.rasters) {
            if (raster->longSide == exact) return true;
        }
        const float ratio = std::min(picture.naturalSize.x, picture.naturalSize.y) /
                            std::max(picture.naturalSize.x, picture.naturalSize.y);
        // The cost is estimated at 4 bytes a pixel before anything is made. A square of 1000 needs
        // 4,000,000 bytes and fits the limit of 4,194,304 when no other such raster is held; 1920
        // by 1080 needs 8,294,400 and stays on the steps.
        return exactLargeBytes_ + 4LL * exact * static_cast<long long>(std::ceil(exact * ratio)) <= EXACT_LARGE_BYTES;
    }
    if (shownAgain) return true;
    return std::find(std::begin(picture.sidesBefore), std::end(picture.sidesBefore), exact) !=
           std::end(picture.sidesBefore);
}

// Failed pictures are stored too, so a bad path is read and logged once. The map owns each Picture
// through a pointer, which keeps the returned address valid when the map grows; it ends when
// ForgetEmptyPngs erases the entry.
TextureCache::Picture* TextureCache::Find(std::string_view path) {
    auto found = pictures_.find(path);
    if (found != pictures_.end()) return found->second.get();

    auto picture = std::make_unique<Picture>();
    if (MemoryPictures::IsMemoryPath(path)) {
        // A downloaded picture arrives decoded (on a worker): it is only uploaded here.
        const PixelImage* pixels = MemoryPictures::Pixels(path);
        if (pixels && Upload(*picture, *pixels)) {
            picture->naturalSize = {static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
        } else {
            LogError("Cannot draw picture " + std::string(path));
            picture->failed = true;
        }
        auto* raw = picture.get();
        pictures_.emplace(std::string(path), std::move(picture));
        return raw;
    }
    picture->svg = IsSvgPath(path);
    // The rest are assets (a missing or refused one is logged).
    auto bytes = ReadAssetFile(path);
    std::optional<Vec2> size;
    if (bytes) size = PictureSizeFromBytes(*bytes, picture->svg);
    if (!size) {
        if (bytes) LogError("Not a picture it can draw: " + std::string(path));
        picture->failed = true;
    } else {
        picture->naturalSize = *size;
        picture->bytes = std::move(*bytes);
        if (!picture->svg) {
            // A PNG is uploaded once at its own size; its bytes are not needed afterwards.
            if (!Rasterise(*picture, 0, path)) picture->failed = true;
            picture->bytes.clear();
            picture->bytes.shrink_to_fit();
        }
    }
    auto* raw = picture.get();
    pictures_.emplace(std::string(path), std::move(picture));
    return raw;
}

bool TextureCache::Rasterise(Picture& picture, int longSide, std::string_view path) {
    // The stream reads straight from picture.bytes, so these must stay unchanged until it is
    // closed. Both loaders leave the stream open, hence the single close below.
    SDL_RWops* stream = SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    SDL_Surface* surface = nullptr;
    if (picture.svg) {
        const bool wide = picture.naturalSize.x >= picture.naturalSize.y;
        // A side given as 0 is worked out by SDL_image from the proportions. A 200 by 100 drawing
        // asked for at 320 is loaded as (320, 0) and comes out 320 by 160.
        surface = IMG_LoadSizedSVG_RW(stream, wide ? longSide : 0, wide ? 0 : longSide);
    } else {
        surface = IMG_Load_RW(stream, 0);
    }
    SDL_RWclose(stream);
    auto texture = Texture::FromSurface(renderer_, surface);
    if (!texture) {
        LogError("Cannot load picture " + std::string(path) + ": " + SDL_GetError());
        return false;
    }
    // An SVG raster is filed under the size requested, because Get looks for an equal longSide.
    AddRaster(picture, picture.svg ? longSide : std::max(texture->Width(), texture->Height()), std::move(*texture));
    return true;
}

bool TextureCache::Upload(Picture& picture, const PixelImage& pixels) {
    if (pixels.IsEmpty()) return false;
    // This surface borrows the caller's pixels without copying them. The conversion below produces
    // a surface with its own memory, so the borrowed view can be released right away.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                                           pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* copy = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (view) SDL_FreeSurface(view);
    auto texture = Texture::FromSurface(renderer_, copy);
    if (!texture) return false;
    AddRaster(picture, std::max(texture->Width(), texture->Height()), std::move(*texture));
    return true;
}

void TextureCache::AddRaster(Picture& picture, int longSide, Texture texture) {
    ++rasterisations_;
    bytes_ += texture.Bytes();
    // The mark is stored with the raster so that Forgetting subtracts exactly what was added here.
    // A square SVG of 1000 is off the steps (it would round to 1024) and above 65,536 pixels, so
    // it counts towards the limit in HoldsStill.
    const bool exactLarge = picture.svg && RasterStep(static_cast<float>(longSide)) != longSide &&
                            static_cast<long long>(texture.Width()) * texture.Height() > AT_ONCE_PIXELS;
    if (exactLarge) exactLargeBytes_ += texture.Bytes();
    picture.rasters.push_back(std::make_unique<Raster>(Raster{longSide, std::move(texture), frame_, exactLarge}));
}

// Adjusts the totals without freeing anything; call it once, just before the raster is erased,
// while its texture can still be asked for its size.
void TextureCache::Forgetting(const Raster& raster) {
    bytes_ -= raster.texture.Bytes();
    if (raster.exactLarge) exactLargeBytes_ -= raster.texture.Bytes();
}

void TextureCache::RasteriseInBackground(Picture& picture, int longSide) {
    if (std::find(picture.inProgress.begin(), picture.inProgress.end(), longSide) != picture.inProgress.end()) return;
    picture.inProgress.push_back(longSide);
    // The third argument says whether longSide is the width or the height, by the same test as in
    // Rasterise, so both routes give the same shape.
    workers_->Submit(&picture, longSide, picture.naturalSize.x >= picture.naturalSize.y, picture.bytes);
}

void TextureCache::UploadFinished() {
    if (!workers_) return;
    finished_.clear();
    workers_->TakeFinished(finished_);
    for (const SvgRasterWorkers::Finished& done : finished_) {
        // Pictures with SVG bytes are never forgotten, so the key still names a live one.
        auto* picture = const_cast<Picture*>(static_cast<const Picture*>(done.picture));
        // The mark is removed before the result is checked, so it goes on failure as well as on
        // success.
        std::erase(picture->inProgress, done.longSide);
        auto texture = Texture::FromSurface(renderer_, done.surface);
        if (!texture) {
            LogError("Cannot rasterise a picture at " + std::to_string(done.longSide) + " pixels: " + SDL_GetError());
            picture->failed = true;
            continue;
        }
        AddRaster(*picture, done.longSide, std::move(*texture));
    }
}

void TextureCache::FinishRasters() {
    if (!workers_) return;
    workers_->WaitUntilFinished();
    UploadFinished();
}

// The returned pointer survives further calls to Get, since rasters are held by pointer and Get
// removes none. EndFrame and StartScene may drop the raster, so ask again in each frame.
const Texture* TextureCache::Get(std::string_view path, float pixelWidth, float pixelHeight) {
    Picture* picture = Find(path);
    if (picture->failed) return nullptr;
    if (!picture->svg) {
        if (picture->rasters.empty()) return nullptr;
        picture->rasters.front()->lastUsed = frame_;
        return &picture->rasters.front()->texture;
    }
    const Vec2 natural = picture->naturalSize;
    // The larger ratio wins, so the raster covers the request in both directions. A 200 by 100
    // picture drawn at 100 by 80 gives 0.5 and 0.8, hence a long side of 160. Negative sizes count
    // by their magnitude.
    const float scale = std::max(std::abs(pixelWidth) / natural.x, std::abs(pixelHeight) / natural.y);
    const float pixels = scale * std::max(natural.x, natural.y);
    const int exact = ExactSide(pixels);
    const float shortToLong = std::min(natural.x, natural.y) / std::max(natural.x, natural.y);
    const bool large = static_cast<long long>(exact) * static_cast<long long>(exact * shortToLong) > AT_ONCE_PIXELS;
    const int longSide = HoldsStill(*picture, exact, large) ? exact : RasterStep(pixels);
    Raster* nearest = nullptr;
    for (auto& raster : picture->rasters) {
        if (raster->longSide == longSide) {
            raster->lastUsed = frame_;
            return &raster->texture;
        }
        if (!nearest || std::abs(raster->longSide - longSide) < std::abs(nearest->longSide - longSide)) {
            nearest = raster.get();
        }
    }
    const float ratio = std::min(natural.x, natural.y) / std::max(natural.x, natural.y);
    // Tested again on the chosen size, because rounding up can cross the limit. With sides 2 to 1,
    // an exact 361 covers 64,980 pixels, but its step of 384 covers 73,728 and goes to the
    // workers.
    const bool small = static_cast<long long>(longSide) * static_cast<long long>(longSide * ratio) <= AT_ONCE_PIXELS;
    if (workers_ && (prefetching_ || nearest || !small)) {
        RasteriseInBackground(*picture, longSide);
        if (!nearest) missedPicture_ = true;
        if (prefetching_ || !nearest) return nullptr;
        nearest->lastUsed = frame_;
        return &nearest->texture;
    }
    if (!Rasterise(*picture, longSide, path)) {
        // A picture that cannot be rasterised now never will: stop trying every frame.
        picture->failed = true;
        return nullptr;
    }
    return &picture->rasters.back()->texture;
}

Vec2 TextureCache::NaturalSize(std::string_view path) {
    Picture* picture = Find(path);
    return picture->failed ? Vec2{} : picture->naturalSize;
}

void TextureCache::EndFrame(std::uint64_t frame) {
    // The stamp moves first, so rasters uploaded on the next line carry the new frame and are not
    // taken for old ones below.
    frame_ = frame;
    UploadFinished();
    // Idle rasters are looked for once a second or so: a frame usually has nothing to drop.
    if (frame > IDLE_FRAMES && frame % 64 == 0) ForgetUsedBefore(frame - IDLE_FRAMES);
    ForgetStaleSizes(frame);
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
            // Drawing happens before EndFrame moves the stamp, so with frames numbered in sequence
            // a raster drawn just now carries frame - 1. At frame 100 those stamped 99 stay and 98
            // is a candidate.
            if (raster->lastUsed + 1 < frame) candidates.push_back({raster->lastUsed, picture.get(), raster.get()});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.lastUsed < y.lastUsed; });
    for (const auto& candidate : candidates) {
        if (bytes_ <= budgetBytes_) break;
        auto& rasters = candidate.picture->rasters;
        // Earlier removals may have shifted positions in this list, so the raster is found again
        // by its address, which does not change.
        auto it =
            std::find_if(rasters.begin(), rasters.end(), [&](const auto& r) { return r.get() == candidate.raster; });
        Forgetting(**it);
        rasters.erase(it);
    }
    ForgetEmptyPngs();
}

void TextureCache::ForgetStaleSizes(std::uint64_t frame) {
    for (auto& [path, picture] : pictures_) {
        auto& rasters = picture->rasters;
        if (rasters.size() < 2) continue;
        auto stale = [frame](const std::unique_ptr<Raster>& raster) { return raster->lastUsed + 2 < frame; };
        // A raster at an exact size off the steps served a picture at rest; once the picture is
        // drawn at other sizes, that size is unlikely to come back (a character's part pauses
        // at ever new sizes).
        const bool drawnNow = std::any_of(rasters.begin(), rasters.end(), [&](const auto& r) { return !stale(r); });
        std::erase_if(rasters, [&](const std::unique_ptr<Raster>& raster) {
            if (!drawnNow || !stale(raster) || RasterStep(static_cast<float>(raster->longSide)) == raster->longSide)
                return false;
            Forgetting(*raster);
            return true;
        });
        long long staleBytes = 0;
        for (const auto& raster : rasters) {
            if (stale(raster)) staleBytes += raster->texture.Bytes();
        }
        // Stepped sizes are trimmed oldest first, for each picture separately. Stale rasters of
        // 700,000 and 600,000 bytes exceed the 1,048,576 allowed, so the older goes and the other
        // stays. A total above zero means a stale raster exists, so oldest is always found.
        while (staleBytes > STALE_SIZES_BYTES) {
            auto oldest = rasters.end();
            for (auto it = rasters.begin(); it != rasters.end(); ++it) {
                if (stale(*it) && (oldest == rasters.end() || (*it)->lastUsed < (*oldest)->lastUsed)) oldest = it;
            }
            staleBytes -= (*oldest)->texture.Bytes();
            Forgetting(**oldest);
            rasters.erase(oldest);
        }
    }
}

// Rasters requested or uploaded since frame_ was last set carry that stamp and survive.
void TextureCache::StartScene() { ForgetUsedBefore(frame_); }

void TextureCache::ForgetUsedBefore(std::uint64_t frame) {
    for (auto& [path, picture] : pictures_) {
        std::erase_if(picture->rasters, [&](const std::unique_ptr<Raster>& raster) {
            if (raster->lastUsed >= frame) return false;
            Forgetting(*raster);
            return true;
        });
    }
    ForgetEmptyPngs();
}

void TextureCache::ForgetEmptyPngs() {
    // A PNG keeps no bytes to upload again from: forget it so its next use reloads the file.
    std::erase_if(pictures_, [](const auto& entry) {
        // Failed entries have no rasters either but must stay, or each use would read and log them
        // again. Downloaded pictures are not SVGs, so they are forgotten here too and uploaded
        // anew by Find.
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
