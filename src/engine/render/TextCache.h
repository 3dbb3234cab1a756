// Rendered texts, shared by every text that shows the same words in the same style. A text
// is rendered once, white, and tinted when drawn, so changing its colour or alpha costs
// nothing; a text component holds a handle and looks its texture up in constant time.
// Texts not drawn for a while are forgotten; a handle to a forgotten text resolves to nullptr.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace Beatclash::Platform {

class FontLibrary;

enum class TextLineAlign { Left, Center, Right };

struct TextStyle {
    std::string_view font;                      // a FontLibrary name
    int pixelSize = 32;                         // font size in output pixels
    int outlinePixels = 0;                      // outline width in output pixels, 0 for none
    int wrapWidth = 0;                          // wrap lines longer than this many pixels; 0: only at "\n"
    TextLineAlign align = TextLineAlign::Left;  // how lines line up with each other
};

struct RenderedText {
    std::optional<Texture> fill;     // white glyphs; none for an empty text
    std::optional<Texture> outline;  // white outline, outlinePixels larger on every side
    int width = 0;                   // size of the glyph block in pixels (without outline)
    int height = 0;
    int outlinePixels = 0;
    bool rightToLeft = false;  // the first line reads from right to left: its text sits at the right
};

class TextCache {
 public:
    struct Handle {
        std::uint32_t slot = UINT32_MAX;
        std::uint32_t generation = 0;
        bool IsSet() const { return slot != UINT32_MAX; }
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The handle of `text` rendered in `style`, rendering it when no live entry has it.
    Handle Acquire(std::string_view text, const TextStyle& style);
    // The rendered text of a handle, marked as used this frame; nullptr once forgotten.
    const RenderedText* Get(Handle handle);

    // Called once per frame: forgets texts that were not drawn lately.
    void EndFrame(std::uint64_t frame);
    // A new scene is about to be drawn: forgets every text not asked for since the last frame.
    void StartScene();

    struct Stats {
        int entries = 0;
        long long renders = 0;  // texts rendered so far
        long long bytes = 0;
    };
    Stats GetStats() const { return {liveEntries_, renders_, bytes_}; }

 private:
    struct Entry {
        std::string key;
        RenderedText rendered;
        std::uint32_t generation = 0;
        std::uint64_t lastUsed = 0;
        bool live = false;
    };

    RenderedText Render(std::string_view text, const TextStyle& style);
    void Forget(std::uint32_t slot);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::deque<Entry> entries_;  // stable addresses: a Get stays valid while others are added
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::string, std::uint32_t> byKey_;
    std::uint64_t frame_ = 0;
    int liveEntries_ = 0;
    long long renders_ = 0;
    long long bytes_ = 0;
};

}  // namespace Beatclash::Platform
