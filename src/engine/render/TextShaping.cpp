/*
 * Lays out text that mixes directions or fonts and draws it onto one white surface. Render cuts
 * the text at line breaks, Wrap fits each paragraph to the width word by word, and LayOut turns a
 * line into measured runs in display order, which Render then blits from left to right. Direction,
 * script and outline are settings of the shared font handles, so they are set again before each
 * run is measured and before it is drawn. Widths are measured without outline, so fill and outline
 * break and line up alike.
 */
#include "engine/render/TextShaping.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "base/Utf8.h"

namespace Beatclash::Platform::TextShaping {
namespace {

// A stretch of one line with the same level and font, the unit that is shaped and drawn in one
// call. Its text stays in reading order even when it is displayed from right to left.
struct Run {
    std::u32string text;
    TTF_Font* font = nullptr;
    int level = 0;  // the bidi embedding level: odd reads right to left
    int width = 0;
};

struct Line {
    std::vector<Run> runs;  // in display order, left to right
    int width = 0;
    bool rightToLeft = false;
};

// Counts strong right-to-left letters only; digits and punctuation, Arabic digits included, do not
// make a text right-to-left.
bool IsRightToLeft(char32_t code) {
    const FriBidiCharType type = fribidi_get_bidi_type(code);
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

bool Draws(TTF_Font* font, char32_t code) { return font && TTF_GlyphIsProvided32(font, code) != 0; }

// Sets the direction and script a run is shaped with.
void Prepare(TTF_Font* font, const Run& run) {
    TTF_SetFontDirection(font, run.level % 2 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptOf(run.text));
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t code : text) Utf8::Append(code, out);
    return out;
}

// The runs of one line in display order, measured.
Line LayOut(std::u32string_view text, TTF_Font* primary, TTF_Font* fallback) {
    Line line;
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    // An empty line has no runs and no width, but Render still gives it a row.
    if (n == 0) return line;
    std::vector<FriBidiChar> codes(text.begin(), text.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(codes.data(), n, types.data());
    fribidi_get_bracket_types(codes.data(), n, types.data(), brackets.data());
    // The paragraph reads in the direction of its first strong letter (left to right without one).
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // The call returns 0 on failure; the line is then treated as plain left to right. On success
    // it writes the direction it found back into `direction`.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data())) {
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
        direction = FRIBIDI_PAR_LTR;
    }
    line.rightToLeft = direction == FRIBIDI_PAR_RTL;

    // Runs of one level and one font, in reading order.
    std::vector<Run> runs;
    // Carried from one character to the next, so a space, or a character neither font has, follows
    // the font before it and does not split the run.
    TTF_Font* font = primary;
    for (FriBidiStrIndex i = 0; i < n; ++i) {
        const char32_t code = text[i];
        // Spaces and marks stay in the run they are in; a letter the font lacks takes the fallback.
        if (code > U' ' && !Draws(primary, code) && Draws(fallback, code))
            font = fallback;
        else if (code > U' ' && Draws(primary, code))
            font = primary;
        if (runs.empty() || runs.back().level != levels[i] || runs.back().font != font) {
            runs.push_back(Run{{}, font, levels[i], 0});
        }
        runs.back().text += code;
    }
    // Display order: from the highest level down to the lowest odd one, reverse every stretch
    // of runs at that level or above.
    int highest = 0, lowestOdd = 255;
    for (const Run& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2) lowestOdd = std::min(lowestOdd, run.level);
    }
    // Levels 1, 2, 1 (Arabic, a number, Arabic) as runs A B C: level 2 reverses B alone, level 1
    // reverses all three, giving C B A. Without an odd level lowestOdd stays 255 and the loop
    // never starts.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && runs[end].level >= level) ++end;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(end));
            i = end;
        }
    }
    for (Run& run : runs) {
        Prepare(run.font, run);
        // Measured at outline 0 for the outlined pass too; a width that included the outline could
        // move the line breaks.
        TTF_SetFontOutline(run.font, 0);
        int w = 0, h = 0;
        TTF_SizeUTF8(run.font, ToUtf8(run.text).c_str(), &w, &h);
        run.width = w;
        line.width += w;
    }
    line.runs = std::move(runs);
    return line;
}

// Splits a paragraph into lines no wider than `wrapWidth` at spaces (a longer word stands alone).
std::vector<Line> Wrap(std::u32string_view paragraph, TTF_Font* primary, TTF_Font* fallback, int wrapWidth) {
    std::vector<Line> lines;
    if (wrapWidth <= 0) {
        lines.push_back(LayOut(paragraph, primary, fallback));
        return lines;
    }
    std::vector<std::u32string_view> words;
    // The `<=` gives an empty paragraph one empty word, and so one line. Two spaces in a row give
    // an empty word between them, so joining the words again restores both spaces.
    for (std::size_t start = 0; start <= paragraph.size();) {
        std::size_t space = paragraph.find(U' ', start);
        if (space == std::u32string_view::npos) space = paragraph.size();
        words.push_back(paragraph.substr(start, space - start));
        start = space + 1;
    }
    std::u32string current;
    Line laid;
    for (std::u32string_view word : words) {
        // Also true after an empty word, so spaces at the start of a line are dropped. The first
        // word is not checked against the width, which lets a too long one stand alone.
        if (current.empty()) {
            current = word;
            laid = LayOut(current, primary, fallback);
            continue;
        }
        std::u32string candidate = current + U' ' + std::u32string(word);
        // The whole candidate is laid out again rather than adding word widths, since a new word
        // can change the order of the runs and how they are shaped.
        Line tried = LayOut(candidate, primary, fallback);
        if (tried.width <= wrapWidth) {
            current = std::move(candidate);
            laid = std::move(tried);
        } else {
            lines.push_back(std::move(laid));
            current = word;
            laid = LayOut(current, primary, fallback);
        }
    }
    // There is at least one word, so the last line is still waiting here.
    lines.push_back(std::move(laid));
    return lines;
}

}  // namespace

// The first character in a listed range decides and the rest are not looked at: digits are passed
// over, so "12 кг" gives "Cyrl", and Japanese gives "Hani" or "Hira" depending on its first
// letter.
const char* ScriptOf(std::u32string_view text) {
    for (char32_t c : text) {
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F) ||
            (c >= 0x1E00 && c <= 0x1EFF))
            return "Latn";
        if (c >= 0x0370 && c <= 0x03FF) return "Grek";
        if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
        if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
        if ((c >= 0x0600 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return "Arab";
        if (c >= 0x3040 && c <= 0x309F) return "Hira";
        if (c >= 0x30A0 && c <= 0x30FF) return "Kana";
        if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3130 && c <= 0x318F)) return "Hang";
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return "Hani";
    }
    return "Zyyy";
}

bool NeedsRuns(std::u32string_view text, TTF_Font* primary, TTF_Font* fallback) {
    for (char32_t code : text) {
        if (IsRightToLeft(code)) return true;
        // A character missing from both fonts is no reason for runs, as the fallback could not
        // draw it either.
        if (code > U' ' && fallback && fallback != primary && !Draws(primary, code) && Draws(fallback, code))
            return true;
    }
    return false;
}

Block Render(std::string_view text, TTF_Font* primary, TTF_Font* fallback, int wrapWidth, TextLineAlign align,
             int outline) {
    Block block;
    // From here on both fonts can be used without a check; `primary` itself must not be null.
    if (!fallback) fallback = primary;
    std::vector<Line> lines;
    const std::u32string codes = Utf8::ToCodePoints(text);
    // The `<=` keeps the empty line after a final "\n": "a\n" gives two lines.
    for (std::size_t start = 0; start <= codes.size();) {
        std::size_t end = codes.find(U'\n', start);
        if (end == std::u32string::npos) end = codes.size();
        for (Line& line : Wrap(std::u32string_view(codes).substr(start, end - start), primary, fallback, wrapWidth)) {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    if (lines.empty()) return block;
    block.rightToLeft = lines.front().rightToLeft;

    // One baseline for both fonts, so a fallback run sits on the same line as the others.
    const int ascent = std::max(TTF_FontAscent(primary), TTF_FontAscent(fallback));
    // Descents are negative, so the minimum reaches deepest. Ascents 30 and 34 with descents -8
    // and -10 give a line height of 34 + 10 = 44.
    const int descent = std::min(TTF_FontDescent(primary), TTF_FontDescent(fallback));
    const int lineHeight = ascent - descent;
    const int lineSkip = std::max(TTF_FontLineSkip(primary), lineHeight);
    int width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    const int height = lineHeight + lineSkip * static_cast<int>(lines.size() - 1);
    // Nothing but empty lines: the block goes back without a surface.
    if (width <= 0) return block;

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width + 2 * outline, height + 2 * outline, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return block;
    // Clear white, not clear black: soft glyph edges blend with the colour underneath, and black
    // would turn them grey.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        TextLineAlign lineAlign = align;
        // For a right-to-left line Left means the side where reading starts, so Left and Right
        // trade places.
        if (line.rightToLeft && align != TextLineAlign::Center) {
            lineAlign = align == TextLineAlign::Left ? TextLineAlign::Right : TextLineAlign::Left;
        }
        int x = lineAlign == TextLineAlign::Left    ? 0
                : lineAlign == TextLineAlign::Right ? width - line.width
                                                    : (width - line.width) / 2;
        const int top = static_cast<int>(row) * lineSkip;
        for (const Run& run : line.runs) {
            Prepare(run.font, run);
            TTF_SetFontOutline(run.font, outline);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, ToUtf8(run.text).c_str(), white);
            TTF_SetFontOutline(run.font, 0);
            if (glyphs) {
                // An outlined run is wider than the step to the next one, so neighbours overlap;
                // blending keeps a clear margin from wiping out glyphs already drawn.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                // With a shared ascent of 34, a run whose font has 30 starts 4 pixels lower, which
                // puts both on one baseline.
                SDL_Rect at{x, top + ascent - TTF_FontAscent(run.font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &at);
                SDL_FreeSurface(glyphs);
            }
            // Moves on even when the run gave no glyphs, so later runs keep their places.
            x += run.width;
        }
    }
    block.surface = surface;
    return block;
}

}  // namespace Beatclash::Platform::TextShaping
