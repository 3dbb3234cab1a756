#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/Log.h"
#include "base/OutputFile.h"
#include "engine/render/QuadRasterizer.h"
#include "engine/render/SoftwareOpenGl.h"
#include "engine/render/Window.h"

namespace Beatclash::Platform {
namespace {

std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    if (channel >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

SDL_Color ToSdl(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

std::optional<PixelRect> Intersect(const PixelRect& x, const PixelRect& y) {
    const int x0 = std::max(x.x, y.x), y0 = std::max(x.y, y.y);
    const int x1 = std::min(x.x + x.w, y.x + y.w), y1 = std::min(x.y + x.h, y.y + y.h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = info.name ? info.name : "unknown";
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG);
    fonts_ = std::make_unique<FontLibrary>();
    textures_ = std::make_unique<TextureCache>(renderer_);
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer: free them while it still exists.
    texts_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    fonts_.reset();
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        LogError(std::string("Cannot create the offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        LogError(std::string("Cannot create the offscreen renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, target));
}

namespace {

// The GL_RENDERER string of the OpenGL context SDL's renderer made current, or "" when the
// renderer is not an OpenGL one.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0)
        return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

std::optional<std::string> Renderer::SoftwareOpenGl(Window& window) {
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    if (driver && *driver) return std::nullopt;  // a driver named in the environment is taken as it is
    return OpenGlOnProcessorWithoutContext(window.Native());
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(Window& window, bool vsync, RendererChoice choice) {
    // Software frames (SDL_RENDER_DRIVER=software, or no accelerated renderer) reach the window
    // by plain copies: left to itself SDL would show them through an OpenGL renderer of its own,
    // loading a whole GL stack (tens of megabytes) for nothing. Accelerated renderers never use
    // the window's framebuffer, so this changes nothing for them.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // A driver named in the environment is taken as it is.
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    const bool driverGiven = driver && *driver;
    if (!driverGiven && choice == RendererChoice::OpenGl)
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    SDL_Renderer* renderer = nullptr;
    if (driverGiven || choice != RendererChoice::Software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window.Native(), -1, flags);
        if (!renderer) LogWarning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    }
    if (renderer && !driverGiven && choice == RendererChoice::Auto) {
        // What SoftwareOpenGl could not tell without a context: the context says it itself.
        // Mesa's libraries stay loaded, but the frames cost a third of the processor time.
        const std::string glName = GlRendererName(renderer);
        if (IsSoftwareRasteriser(glName)) {
            LogInfo("OpenGL runs on the processor here (" + glName +
                    "): drawing with the software renderer instead (the setting \"renderer\": \"opengl\" keeps "
                    "OpenGL)");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) renderer = SDL_CreateRenderer(window.Native(), -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        LogError(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    auto result = std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
    LogInfo("Drawing with the " + result->Name() + " renderer");
    return result;
}

Vec2 Renderer::OutputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Renderer::Clear(Color color) {
    if (recording_) {
        recorded_.push_back({.kind = Recorded::Kind::Clear, .color = color});
        recordedClip_.reset();
        recordedClipsSpan_.reset();
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Renderer::SetClip(std::optional<PixelRect> clip) {
    if (recording_) {
        recorded_.push_back(
            {.kind = Recorded::Kind::Clip, .hasClip = clip.has_value(), .rect = clip.value_or(PixelRect{})});
        recordedClip_ = clip;
        if (!clip) {
            recordedClipsSpan_.reset();
        } else if (recordedClipsSpan_) {
            const PixelRect& s = *recordedClipsSpan_;
            const int x0 = std::min(s.x, clip->x), y0 = std::min(s.y, clip->y);
            const int x1 = std::max(s.x + s.w, clip->x + clip->w), y1 = std::max(s.y + s.h, clip->y + clip->h);
            recordedClipsSpan_ = PixelRect{x0, y0, x1 - x0, y1 - y0};
        }
        return;
    }
    SetClipNow(clip);
}

void Renderer::SetClipNow(std::optional<PixelRect> clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

SDL_Surface* Renderer::QuadTarget() const {
    if (target_) return target_;
    if (!software_) return nullptr;
    // SDL's software renderer draws into the window's own pixels; quads go there directly when
    // they are laid out as the rasteriser writes them (32 bits, red, green, blue from the top).
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
        surface->format->Rmask != 0x00FF0000u || surface->format->Gmask != 0x0000FF00u ||
        surface->format->Bmask != 0x000000FFu) {
        return nullptr;
    }
    return surface;
}

bool Renderer::RasterizeOffscreen(const Texture* texture, UvRect region, const Matrix2D& m, Color tint) {
    SDL_Surface* target = QuadTarget();
    if (!target || (texture && !texture->Pixels())) return false;
    const SDL_Color c = ToSdl(tint);
    const bool axisAligned = m.b == 0.0f && m.c == 0.0f;
    // Texels per output pixel along each axis, for an axis-aligned quad.
    const bool unscaled = texture && axisAligned &&
                          std::abs(std::abs(m.a) - std::abs(region.u1 - region.u0) * texture->Width()) < 0.01f &&
                          std::abs(std::abs(m.d) - std::abs(region.v1 - region.v0) * texture->Height()) < 0.01f;
    // Offscreen, SDL copies an opaque, unfaded, unscaled and unflipped picture row by row:
    // faster still. (A window's software renderer keeps no SDL texture for it.)
    if (target_ && texture && texture->Opaque() && unscaled && m.a > 0.0f && m.d > 0.0f && region.u1 > region.u0 &&
        region.v1 > region.v0 && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {
        return false;
    }
    SDL_RenderFlush(renderer_);  // whatever SDL still has queued lands first
    const PixelView view{static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h};
    PixelBounds bounds{0, 0, target->w, target->h};
    if (clip_) bounds = {clip_->x, clip_->y, clip_->x + clip_->w, clip_->y + clip_->h};
    PixelSource source;
    if (texture)
        source = {texture->Pixels(), texture->PixelPitch(), texture->Width(),
                  texture->Height(), texture->RowExtents(), texture->Opaque()};
    // Scaled straight pictures are smoothed, as SDL's linear scaling does; turned ones and
    // pixel-for-pixel copies take the nearest texel, as SDL's triangles do.
    const QuadSampling sampling = axisAligned && !unscaled ? QuadSampling::Bilinear : QuadSampling::Nearest;
    RasterizeQuad(view, bounds, texture ? &source : nullptr, region, m, Tint8{c.r, c.g, c.b, c.a}, sampling);
    ++drawCalls_;
    return true;
}

namespace {

// A straight, unflipped picture drawn within a pixel of its texels' size is drawn at exactly
// that size on whole pixels: a copy, where a scaled draw would smooth every pixel (and cost
// several times as much) for a difference no one can see.
Matrix2D SnappedToTexels(const Texture* texture, UvRect region, const Matrix2D& m) {
    if (!texture || m.b != 0.0f || m.c != 0.0f || !(m.a > 0.0f) || !(m.d > 0.0f)) return m;
    const float texelsX = (region.u1 - region.u0) * texture->Width();
    const float texelsY = (region.v1 - region.v0) * texture->Height();
    if (!(texelsX > 0.0f) || !(texelsY > 0.0f) || std::abs(m.a - texelsX) > 1.0f || std::abs(m.d - texelsY) > 1.0f)
        return m;
    Matrix2D snapped = m;
    snapped.a = std::round(texelsX);
    snapped.d = std::round(texelsY);
    // The centre stays where it was, to the nearest whole pixel of the corner.
    snapped.tx = std::round(m.tx + (m.a - snapped.a) * 0.5f);
    snapped.ty = std::round(m.ty + (m.d - snapped.d) * 0.5f);
    return snapped;
}

}  // namespace

void Renderer::DrawQuad(const Texture* texture, UvRect region, const Matrix2D& unitToPixels, Color tint) {
    if (tint.a <= 0.0f || prefetching_) return;
    if (recording_) {
        recorded_.push_back({.kind = Recorded::Kind::Quad,
                             .texture = texture,
                             .region = region,
                             .matrix = unitToPixels,
                             .color = tint});
        // Where the quad will land once drawn (snapped to its texels).
        const Matrix2D m = SnappedToTexels(texture, region, unitToPixels);
        const bool opaque =
            tint.a >= 1.0f && (!texture || (texture->Opaque() && region.u0 >= 0.0f && region.v0 >= 0.0f &&
                                            region.u1 <= 1.0f && region.v1 <= 1.0f));
        if (opaque && m.b == 0.0f && m.c == 0.0f)
            NoteCover(std::min(m.tx, m.tx + m.a), std::min(m.ty, m.ty + m.d), std::max(m.tx, m.tx + m.a),
                      std::max(m.ty, m.ty + m.d));
        return;
    }
    DrawQuadNow(texture, region, unitToPixels, tint);
}

void Renderer::DrawQuadNow(const Texture* texture, UvRect region, const Matrix2D& unitToPixels, Color tint) {
    const Matrix2D m = SnappedToTexels(texture, region, unitToPixels);
    if (RasterizeOffscreen(texture, region, m, tint)) return;
    const SDL_Color c = ToSdl(tint);
    // An opaque picture is copied without blending, unless it is being faded.
    if (texture && texture->Opaque())
        SDL_SetTextureBlendMode(texture->Native(), c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const float xy[8] = {m.tx,       m.ty,      m.a + m.tx, m.b + m.ty, m.a + m.c + m.tx, m.b + m.d + m.ty,
                         m.c + m.tx, m.d + m.ty};
    const float uv[8] = {region.u0, region.v0, region.u1, region.v0, region.u1, region.v1, region.u0, region.v1};
    const SDL_Color colors[4] = {c, c, c, c};
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometryRaw(renderer_, texture ? texture->Native() : nullptr, xy, 2 * sizeof(float), colors,
                          sizeof(SDL_Color), texture ? uv : nullptr, texture ? 2 * sizeof(float) : 0, 4, INDICES, 6,
                          sizeof(int));
    ++drawCalls_;
}

void Renderer::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                             std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3 || prefetching_) return;
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            LogError("DrawTriangles: an index points past the vertices");
            return;
        }
    }
    if (recording_) {
        recorded_.push_back({.kind = Recorded::Kind::Triangles,
                             .texture = texture,
                             .firstVertex = static_cast<std::uint32_t>(recordedVertices_.size()),
                             .vertexCount = static_cast<std::uint32_t>(vertices.size()),
                             .firstIndex = static_cast<std::uint32_t>(recordedIndices_.size()),
                             .indexCount = static_cast<std::uint32_t>(indices.size())});
        recordedVertices_.insert(recordedVertices_.end(), vertices.begin(), vertices.end());
        recordedIndices_.insert(recordedIndices_.end(), indices.begin(), indices.end());
        return;
    }
    DrawTrianglesNow(texture, vertices, indices);
}

void Renderer::DrawTrianglesNow(const Texture* texture, std::span<const RenderVertex> vertices,
                                std::span<const int> indices) {
    // Kept between calls so a steady frame allocates nothing.
    scratchXy_.resize(vertices.size() * 2);
    scratchUv_.resize(vertices.size() * 2);
    scratchColors_.resize(vertices.size() * sizeof(SDL_Color));
    auto* colors = reinterpret_cast<SDL_Color*>(scratchColors_.data());
    bool faded = false;
    for (const RenderVertex& vertex : vertices) faded = faded || vertex.color.a < 1.0f;
    if (texture && texture->Opaque())
        SDL_SetTextureBlendMode(texture->Native(), faded ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        scratchXy_[2 * i] = vertices[i].position.x;
        scratchXy_[2 * i + 1] = vertices[i].position.y;
        scratchUv_[2 * i] = vertices[i].uv.x;
        scratchUv_[2 * i + 1] = vertices[i].uv.y;
        colors[i] = ToSdl(vertices[i].color);
    }
    SDL_RenderGeometryRaw(renderer_, texture ? texture->Native() : nullptr, scratchXy_.data(), 2 * sizeof(float),
                          colors, sizeof(SDL_Color), texture ? scratchUv_.data() : nullptr,
                          texture ? 2 * sizeof(float) : 0, static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(int));
    ++drawCalls_;
}

void Renderer::FillRect(PixelRect rect, Color color) {
    if (prefetching_) return;
    if (recording_) {
        recorded_.push_back({.kind = Recorded::Kind::Fill, .color = color, .rect = rect});
        if (color.a >= 1.0f)
            NoteCover(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.x + rect.w),
                      static_cast<float>(rect.y + rect.h));
        return;
    }
    FillRectNow(rect, color);
}

void Renderer::FillRectNow(PixelRect rect, Color color) {
    const SDL_Color c = ToSdl(color);
    if (SDL_Surface* target = c.a == 255 ? QuadTarget() : nullptr) {
        // Opaque, into pixels we can reach: plain stores, which leave the rows in the cache
        // for the pictures drawn over them next (SDL's fill streams them past it).
        const PixelRect bounds = clip_.value_or(PixelRect{0, 0, target->w, target->h});
        const auto part =
            Intersect(Intersect(rect, bounds).value_or(PixelRect{}), PixelRect{0, 0, target->w, target->h});
        if (part) {
            SDL_RenderFlush(renderer_);  // whatever SDL still has queued lands first
            const std::uint32_t pixel = SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a);
            for (int y = part->y; y < part->y + part->h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * target->pitch);
                std::fill_n(row + part->x, part->w, pixel);
            }
        }
        ++drawCalls_;
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    // An opaque fill needs no blending (the software renderer blends every pixel otherwise).
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void Renderer::NoteCover(float x0, float y0, float x1, float y1) {
    const Vec2 size = OutputSize();
    const PixelRect output{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    const PixelRect area = recordedClip_.value_or(output);
    // Under a narrower clip (a masked list) earlier calls may show outside it.
    const PixelRect span = recordedClipsSpan_.value_or(output);
    if (!(area == span)) return;
    // Pixels are covered by their centres: a quad that reaches past the centres of the area's
    // edge pixels (with a margin for rounding) covers every pixel of it, whichever rasteriser
    // draws it.
    constexpr float SLACK = 0.45f;
    if (x0 <= area.x + SLACK && y0 <= area.y + SLACK && x1 >= area.x + area.w - SLACK &&
        y1 >= area.y + area.h - SLACK) {
        coveredBefore_ = recorded_.size() - 1;
        coverArea_ = area;
    }
}

void Renderer::SetRecording(bool recording) {
    recording_ = recording;
    if (!recording) return;
    recorded_.clear();
    recordedVertices_.clear();
    recordedIndices_.clear();
    recordedClip_ = clip_;
    recordedClipsSpan_ = clip_;
    coveredBefore_ = 0;
    coverArea_ = {};
}

namespace {

bool SameColor(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
bool SameMatrix(const Matrix2D& x, const Matrix2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
bool SameVertex(const RenderVertex& x, const RenderVertex& y) {
    return x.position.x == y.position.x && x.position.y == y.position.y && SameColor(x.color, y.color) &&
           x.uv.x == y.uv.x && x.uv.y == y.uv.y;
}

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
    void Add(float x, float y) {
        if (empty) {
            x0 = x1 = x;
            y0 = y1 = y;
            empty = false;
            return;
        }
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

}  // namespace

bool Renderer::SameCall(const Recorded& x, const std::vector<RenderVertex>& xVertices, const std::vector<int>& xIndices,
                        const Recorded& y, const std::vector<RenderVertex>& yVertices,
                        const std::vector<int>& yIndices) {
    if (x.kind != y.kind || (x.texture ? x.texture->Serial() : 0) != (y.texture ? y.texture->Serial() : 0))
        return false;
    switch (x.kind) {
        case Recorded::Kind::Clear:
            return SameColor(x.color, y.color);
        case Recorded::Kind::Clip:
            return x.hasClip == y.hasClip && x.rect == y.rect;
        case Recorded::Kind::Fill:
            return x.rect == y.rect && SameColor(x.color, y.color);
        case Recorded::Kind::Quad:
            return x.region.u0 == y.region.u0 && x.region.v0 == y.region.v0 && x.region.u1 == y.region.u1 &&
                   x.region.v1 == y.region.v1 && SameMatrix(x.matrix, y.matrix) && SameColor(x.color, y.color);
        case Recorded::Kind::Triangles:
            if (x.vertexCount != y.vertexCount || x.indexCount != y.indexCount) return false;
            for (std::uint32_t v = 0; v < x.vertexCount; ++v) {
                if (!SameVertex(xVertices[x.firstVertex + v], yVertices[y.firstVertex + v])) return false;
            }
            return std::equal(xIndices.begin() + x.firstIndex, xIndices.begin() + x.firstIndex + x.indexCount,
                              yIndices.begin() + y.firstIndex);
    }
    return false;
}

Renderer::CallBounds Renderer::BoundsOf(const Recorded& call, const std::vector<RenderVertex>& vertices) {
    Bounds bounds;
    switch (call.kind) {
        case Recorded::Kind::Quad: {
            const Matrix2D& m = call.matrix;
            bounds.Add(m.tx, m.ty);
            bounds.Add(m.tx + m.a, m.ty + m.b);
            bounds.Add(m.tx + m.c, m.ty + m.d);
            bounds.Add(m.tx + m.a + m.c, m.ty + m.b + m.d);
            break;
        }
        case Recorded::Kind::Triangles:
            for (std::uint32_t v = 0; v < call.vertexCount; ++v)
                bounds.Add(vertices[call.firstVertex + v].position.x, vertices[call.firstVertex + v].position.y);
            break;
        case Recorded::Kind::Fill:
            bounds.Add(static_cast<float>(call.rect.x), static_cast<float>(call.rect.y));
            bounds.Add(static_cast<float>(call.rect.x + call.rect.w), static_cast<float>(call.rect.y + call.rect.h));
            break;
        default:
            return {};
    }
    if (bounds.empty) return {};
    // A pixel or two more on every side: smoothing and snapping reach past the exact shape.
    return {true, static_cast<int>(std::floor(bounds.x0)) - 2, static_cast<int>(std::floor(bounds.y0)) - 2,
            static_cast<int>(std::ceil(bounds.x1)) + 2, static_cast<int>(std::ceil(bounds.y1)) + 2};
}

bool Renderer::CanRedrawPart() const {
    // Only where the frame's pixels stay put between frames: the offscreen picture and the
    // window's own pixels under SDL's software renderer. A GPU's back buffer does not.
    return QuadTarget() != nullptr;
}

namespace {

// Where a kept call draws, as shapes of its own (a quad's corners, each triangle), into `damage`.
template <typename Call>
void AddCallShapes(FrameDamage& damage, const Call& call, const std::vector<RenderVertex>& vertices,
                   const std::vector<int>& indices) {
    switch (call.kind) {
        case Call::Kind::Quad: {
            const Matrix2D& m = call.matrix;
            const Vec2 corners[4] = {
                {m.tx, m.ty}, {m.tx + m.a, m.ty + m.b}, {m.tx + m.a + m.c, m.ty + m.b + m.d}, {m.tx + m.c, m.ty + m.d}};
            damage.AddShape(corners, 4);
            break;
        }
        case Call::Kind::Triangles:
            for (std::uint32_t i = 0; i + 2 < call.indexCount; i += 3) {
                const Vec2 corners[3] = {
                    vertices[call.firstVertex + static_cast<std::uint32_t>(indices[call.firstIndex + i])].position,
                    vertices[call.firstVertex + static_cast<std::uint32_t>(indices[call.firstIndex + i + 1])].position,
                    vertices[call.firstVertex + static_cast<std::uint32_t>(indices[call.firstIndex + i + 2])].position};
                damage.AddShape(corners, 3);
            }
            break;
        case Call::Kind::Fill:
            damage.AddRect(call.rect.x, call.rect.y, call.rect.x + call.rect.w, call.rect.y + call.rect.h);
            break;
        default:
            break;
    }
}

}  // namespace

const std::vector<PixelRect>& Renderer::RecordingDamage(bool wholeFrame) {
    const Vec2 size = OutputSize();
    const PixelRect output{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    damageRects_.clear();
    if (wholeFrame || !CanRedrawPart() || output != shownOutput_ || recorded_.size() != shown_.size() ||
        coveredBefore_ != shownCoveredBefore_) {
        damageRects_.push_back(output);
        return damageRects_;
    }
    damage_.Reset(output.w, output.h);
    for (std::size_t i = 0; i < recorded_.size(); ++i) {
        const Recorded& now = recorded_[i];
        const Recorded& before = shown_[i];
        const bool draws = now.kind == Recorded::Kind::Quad || now.kind == Recorded::Kind::Triangles ||
                           now.kind == Recorded::Kind::Fill;
        if (draws && i < coveredBefore_ && before.kind == now.kind) continue;  // hidden either way
        if (SameCall(now, recordedVertices_, recordedIndices_, before, shownVertices_, shownIndices_)) continue;
        if (!draws || before.kind != now.kind) {
            damageRects_.push_back(output);
            return damageRects_;
        }
        AddCallShapes(damage_, now, recordedVertices_, recordedIndices_);
        AddCallShapes(damage_, before, shownVertices_, shownIndices_);
    }
    damage_.Rects(damageRects_);
    // Each part is a pass over the frame's calls: past a point one whole pass costs less.
    constexpr std::size_t MOST_PARTS = 48;
    if (damageRects_.size() > MOST_PARTS ||
        FrameDamage::Area(damageRects_) * 10 > static_cast<long long>(output.w) * output.h * 6) {
        damageRects_.assign(1, output);
    }
    return damageRects_;
}

void Renderer::PlayRecording(std::span<const PixelRect> parts) {
    recording_ = false;
    const Vec2 size = OutputSize();
    const PixelRect output{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    const bool whole = parts.empty() || (parts.size() == 1 && parts[0] == output);
    if (whole) {
        PlayPart(output, true);
    } else {
        recordedBounds_.resize(recorded_.size());
        for (std::size_t i = 0; i < recorded_.size(); ++i)
            recordedBounds_[i] = BoundsOf(recorded_[i], recordedVertices_);
        for (const PixelRect& part : parts) PlayPart(part, false);
    }
    SetClipNow(std::nullopt);
    // What is on screen now, for the next frame's comparison.
    std::swap(recorded_, shown_);
    std::swap(recordedVertices_, shownVertices_);
    std::swap(recordedIndices_, shownIndices_);
    shownCoveredBefore_ = coveredBefore_;
    shownOutput_ = output;
}

void Renderer::PlayPart(const PixelRect& area, bool whole) {
    // The clip each call is drawn under, kept inside the part drawn; null when nothing of the
    // call's clip lies in it.
    std::optional<PixelRect> clip = area;
    if (!whole) SetClipNow(area);
    for (std::size_t i = 0; i < recorded_.size(); ++i) {
        const Recorded& r = recorded_[i];
        if (r.kind == Recorded::Kind::Clear) {
            clip = area;
            // Nothing of a clear shows where an opaque call drawn later covers the part.
            const bool hidden = i < coveredBefore_ && Intersect(coverArea_, area) == area;
            if (whole) {
                if (!hidden) Clear(r.color);
                SetClipNow(std::nullopt);
            } else {
                SetClipNow(area);
                if (!hidden) FillRectNow(area, Color{r.color.r, r.color.g, r.color.b, 1.0f});
            }
            continue;
        }
        if (r.kind == Recorded::Kind::Clip) {
            clip = r.hasClip ? Intersect(r.rect, area) : std::optional<PixelRect>(area);
            if (clip) SetClipNow(whole && !r.hasClip ? std::nullopt : clip);
            continue;
        }
        if (i < coveredBefore_ || !clip) continue;
        if (!whole) {
            const CallBounds& b = recordedBounds_[i];
            if (b.any && !Intersect(PixelRect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, *clip)) continue;
        }
        switch (r.kind) {
            case Recorded::Kind::Quad:
                DrawQuadNow(r.texture, r.region, r.matrix, r.color);
                break;
            case Recorded::Kind::Fill:
                FillRectNow(r.rect, r.color);
                break;
            case Recorded::Kind::Triangles:
                DrawTrianglesNow(r.texture, std::span(recordedVertices_).subspan(r.firstVertex, r.vertexCount),
                                 std::span(recordedIndices_).subspan(r.firstIndex, r.indexCount));
                break;
            default:
                break;
        }
    }
}

void Renderer::SetPrefetching(bool prefetching) {
    prefetching_ = prefetching;
    textures_->SetPrefetching(prefetching);
}

void Renderer::Present() {
    if (target_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
    ++frame_;
    lastFrameDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
    textures_->EndFrame(frame_);
    texts_->EndFrame(frame_);
}

void Renderer::StartScene() {
    textures_->StartScene();
    texts_->StartScene();
}

PixelImage Renderer::ReadPixels(std::optional<PixelRect> rect) const {
    const Vec2 size = OutputSize();
    PixelRect area = rect.value_or(PixelRect{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    // Keep the rectangle inside the output.
    const int x0 = std::clamp(area.x, 0, static_cast<int>(size.x)),
              y0 = std::clamp(area.y, 0, static_cast<int>(size.y));
    const int x1 = std::clamp(area.x + area.w, x0, static_cast<int>(size.x));
    const int y1 = std::clamp(area.y + area.h, y0, static_cast<int>(size.y));
    PixelImage image;
    if (x1 <= x0 || y1 <= y0) return image;
    SDL_RenderFlush(renderer_);
    image.width = x1 - x0;
    image.height = y1 - y0;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const SDL_Rect sdlRect{x0, y0, image.width, image.height};
    if (SDL_RenderReadPixels(renderer_, &sdlRect, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        LogError(std::string("Cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    return image;
}

bool Renderer::SavePng(const std::filesystem::path& file, std::optional<PixelRect> rect) const {
    return Platform::SavePng(ReadPixels(rect), file);
}

namespace {

// An SDL stream that collects what is written into a byte string, so that a PNG is encoded
// in memory and then written out with every failure seen (SDL's file streams drop the
// error of the final close, where a full disk shows).
SDL_RWops* OpenMemorySink(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto* sink = static_cast<std::string*>(self->hidden.unknown.data1);
        // Only the queries of the current position and the end are answered; the encoder
        // writes straight through.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return static_cast<Sint64>(sink->size());
        return -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

bool SavePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.IsEmpty()) {
        LogError("Nothing to save as " + file.string());
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogError(std::string("Cannot save ") + file.string() + ": " + SDL_GetError());
        return false;
    }
    std::string bytes;
    SDL_RWops* sink = OpenMemorySink(bytes);
    const bool encoded = sink && IMG_SavePNG_RW(surface, sink, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        LogError(std::string("Cannot save ") + file.string() + ": " + IMG_GetError());
        return false;
    }
    std::string error;
    if (!WriteWholeFile(file, bytes, error)) {
        LogError("Cannot save " + file.string() + ": " + error);
        return false;
    }
    return true;
}

PixelImage LoadPng(const std::filesystem::path& file) { return TakePixels(IMG_Load(file.c_str())); }

PixelImage TakePixels(SDL_Surface* decoded) {
    PixelImage image;
    if (!decoded) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + image.width * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Beatclash::Platform
