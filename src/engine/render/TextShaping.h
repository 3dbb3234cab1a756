// Lines that one pass of the font renderer cannot draw right: right-to-left script and
// characters the font lacks. FriBidi splits each line into runs of one direction and orders
// them for display (digits and Latin names inside Arabic keep their order); HarfBuzz, through
// SDL_ttf, shapes each run in its own direction and script, so Arabic letters join; a run of
// characters the font does not have is drawn in the fallback font. Other texts keep the
// renderer's single pass, with the script of their letters set.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/TextCache.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace Beatclash::Platform::TextShaping {

// The ISO 15924 tag HarfBuzz shapes a run of these letters with ("Arab", "Latn", "Hani"),
// from its first letter that belongs to a script; "Zyyy" for none.
const char* ScriptOf(std::u32string_view text);

// Whether `text` needs the runs below: it holds a right-to-left letter, or a character that
// `primary` lacks and `fallback` has.
bool NeedsRuns(std::u32string_view text, TTF_Font* primary, TTF_Font* fallback);

struct Block {
    SDL_Surface* surface = nullptr;  // white glyphs on clear pixels (ARGB8888); the caller owns it
    bool rightToLeft = false;        // the first line reads from right to left
};

// Renders `text` line by line (at "\n", and at spaces past `wrapWidth` pixels when it is not 0),
// lines lined up by `align`, mirrored for a right-to-left line. `outline` pixels of outline
// (0 for the fill): the outlined block is 2 outlines larger, its lines where the fill's are.
Block Render(std::string_view text, TTF_Font* primary, TTF_Font* fallback, int wrapWidth, TextLineAlign align,
             int outline);

}  // namespace Beatclash::Platform::TextShaping
