/*
 * Turns a text and its style into white textures once and hands out slot and generation pairs for
 * them. Acquire finds or makes the entry, Get resolves a handle, and both stamp the entry with the
 * current frame number. EndFrame moves that number on and, like StartScene, compares it with the
 * stamps to choose what Forget drops. The key map, free slots, live count and byte total describe
 * the same entries, so they have to change together.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "base/Log.h"
#include "base/Utf8.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextShaping.h"

namespace Beatclash::Platform {
namespace {

// Texts kept without being drawn: enough for every label of a few screens; a counter that
// changes every frame leaves one stale entry per frame, dropped once over this.
constexpr int KEEP_ENTRIES = 512;
// 48 MiB at four bytes per pixel is 12,582,912 pixels, fills and outlines counted together.
constexpr long long KEEP_BYTES = 48LL << 20;
constexpr std::uint64_t FORGET_AFTER_FRAMES = 600;

int WrappedAlign(TextLineAlign align) {
    switch (align) {
        case TextLineAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextLineAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

TextCache::Handle TextCache::Acquire(std::string_view text, const TextStyle& style) {
    std::string key;
    key.reserve(text.size() + style.font.size() + 24);
    key.append(style.font).append("|").append(std::to_string(style.pixelSize)).append("|");
    key.append(std::to_string(style.outlinePixels)).append("|").append(std::to_string(style.wrapWidth));
    // The text goes last, so a "|" inside it cannot be taken for the end of a number: a centred
    // "A|B" in font F ends up as "F|32|0|0|1|A|B".
    key.append("|").append(std::to_string(static_cast<int>(style.align))).append("|").append(text);
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        Entry& entry = entries_[found->second];
        entry.lastUsed = frame_;
        return {found->second, entry.generation};
    }
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& entry = entries_[slot];
    // The result is stored even when it has no fill, so an empty text or a failed render is not
    // tried again while its entry lives.
    entry.rendered = Render(text, style);
    entry.key = key;
    entry.lastUsed = frame_;
    entry.live = true;
    ++liveEntries_;
    if (entry.rendered.fill) bytes_ += entry.rendered.fill->Bytes();
    if (entry.rendered.outline) bytes_ += entry.rendered.outline->Bytes();
    byKey_.emplace(std::move(key), slot);
    return {slot, entry.generation};
}

const RenderedText* TextCache::Get(Handle handle) {
    if (handle.slot >= entries_.size()) return nullptr;
    Entry& entry = entries_[handle.slot];
    // A slot can be reused, so the number alone proves nothing: once slot 3 is forgotten its
    // generation goes from 0 to 1, and an old handle {3, 0} gets nullptr instead of another text.
    if (!entry.live || entry.generation != handle.generation) return nullptr;
    entry.lastUsed = frame_;
    return &entry.rendered;
}

RenderedText TextCache::Render(std::string_view text, const TextStyle& style) {
    ++renders_;
    RenderedText result;
    result.outlinePixels = std::max(0, style.outlinePixels);
    if (text.empty()) return result;
    TTF_Font* font = fonts_.Open(style.font, style.pixelSize);
    if (!font) return result;
    TTF_Font* fallback = fonts_.Open(DEFAULT_FONT, style.pixelSize);
    const std::u32string codes = Utf8::ToCodePoints(text);
    if (TextShaping::NeedsRuns(codes, font, fallback)) {
        // Right-to-left lines and letters the font lacks: laid out run by run.
        TextShaping::Block fill = TextShaping::Render(text, font, fallback, style.wrapWidth, style.align, 0);
        result.rightToLeft = fill.rightToLeft;
        // FromSurface takes the surface over, so nothing is freed here; a null surface simply
        // gives no fill.
        result.fill = Texture::FromSurface(renderer_, fill.surface);
        if (!result.fill) return result;
        result.width = result.fill->Width();
        result.height = result.fill->Height();
        if (result.outlinePixels > 0) {
            result.outline = Texture::FromSurface(
                renderer_,
                TextShaping::Render(text, font, fallback, style.wrapWidth, style.align, result.outlinePixels).surface);
        }
        return result;
    }
    const std::string utf8(text);  // SDL_ttf wants a terminated string
    const SDL_Color white{255, 255, 255, 255};
    const auto wrap = static_cast<Uint32>(std::max(0, style.wrapWidth));
    // Font handles are shared, and runs may have left one set for another script.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, TextShaping::ScriptOf(codes));
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
    TTF_SetFontOutline(font, 0);
    result.fill = Texture::FromSurface(renderer_, TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, wrap));
    if (!result.fill) {
        LogWarning(std::string("Cannot render a text: ") + TTF_GetError());
        return result;
    }
    result.width = result.fill->Width();
    result.height = result.fill->Height();
    if (result.outlinePixels > 0) {
        TTF_SetFontOutline(font, result.outlinePixels);
        // An outlined line measures 2 outlines wider than its fill, so the same wrap width
        // would break it earlier and the outline would sit under other words than its fill.
        const Uint32 outlineWrap = wrap > 0 ? wrap + 2 * static_cast<Uint32>(result.outlinePixels) : 0;
        // With a wrap width of 300 and an outline of 3 this pass wraps at 306. No wrapping stays
        // 0, because 6 would count as a real width.
        result.outline =
            Texture::FromSurface(renderer_, TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, outlineWrap));
        TTF_SetFontOutline(font, 0);
    }
    return result;
}

// Needs a live slot, which both callers check. The sizes are subtracted and the key erased from
// the map before the entry is cleared, as both are read from it. Raising the generation cuts off
// the handles already given out.
void TextCache::Forget(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    if (entry.rendered.fill) bytes_ -= entry.rendered.fill->Bytes();
    if (entry.rendered.outline) bytes_ -= entry.rendered.outline->Bytes();
    byKey_.erase(entry.key);
    entry.rendered = RenderedText{};
    entry.key.clear();
    entry.live = false;
    ++entry.generation;
    --liveEntries_;
    freeSlots_.push_back(slot);
}

void TextCache::EndFrame(std::uint64_t frame) {
    frame_ = frame;
    // Decided once before the sweep, so dropping a few texts does not spare the idle ones in later
    // slots.
    const bool overBudget = liveEntries_ > KEEP_ENTRIES || bytes_ > KEEP_BYTES;
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        const Entry& entry = entries_[slot];
        if (!entry.live) continue;
        // Texts used after EndFrame(10) are stamped 10, so EndFrame(11) sees them idle for 1 and
        // keeps them even over budget. The comparison stops the unsigned subtraction from wrapping
        // when the frame number has not risen.
        const std::uint64_t idle = frame > entry.lastUsed ? frame - entry.lastUsed : 0;
        // Over budget, drop every text not drawn in the last frame; otherwise only long-idle ones.
        if (idle > FORGET_AFTER_FRAMES || (overBudget && idle > 1)) Forget(slot);
    }
}

// Entries stamped since the last EndFrame carry frame_ itself and survive, so texts the new scene
// has already acquired are kept.
void TextCache::StartScene() {
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].live && entries_[slot].lastUsed < frame_) Forget(slot);
    }
}

}  // namespace Beatclash::Platform
