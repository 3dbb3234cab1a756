// An interface text: words in a font and size, coloured, optionally outlined, aligned in its
// rect transform's rectangle and wrapped to its width. The rendered words are cached: a text
// that does not change costs only its draw, and colour or alpha changes never re-render.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextSource.h"

namespace Beatclash::Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public CloneableComponent<Text, Graphic>, public TextSource {
 public:
    Text();
    Text(const Text& other);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    // A FontLibrary name, e.g. "DejaVuSans-Bold" or "NotoSans-Regular". Until one is set, a
    // text is drawn in the current language's font (DEFAULT_FONT for English) and follows
    // every change of language, so translated words never fall into a face without them.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font);
    bool FollowsLanguage() const { return followLanguage_; }
    // In canvas units (reference pixels).
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    // Lines longer than the rectangle wrap (the default); off, a line only breaks at "\n".
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    // With wrapping off, words wider than the rectangle are drawn at the size that fits its
    // width (never larger than the font size): a caption or a tab name in a long language
    // stays inside its button.
    bool ShrinksToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink);

    // An outline of `width` canvas units around the glyphs; 0 for none.
    float OutlineWidth() const { return outlineWidth_; }
    Color OutlineColor() const { return outlineColor_; }
    void SetOutline(float width, const Color& color);

    void Draw(DrawContext& context) override;
    // The box the glyphs (outline included) took when last drawn, in the text's own space;
    // nothing before its first draw, since its words or style changed, or when it last drew
    // nothing. Layout checks compare it with the frame and the containers around it.
    std::optional<Rect> DrawnBlock() const { return drawnBlock_; }
    std::string CurrentText() const override { return text_; }

    // How many times this text was laid out and looked up in the cache (for tests).
    int CacheLookups() const { return cacheLookups_; }

 private:
    void Invalidate() {
        handle_ = {};
        drawnBlock_.reset();
    }

    std::string text_;
    std::string font_;
    bool followLanguage_ = true;
    int languageRevision_ = -1;  // the language the cached words were drawn for
    float fontSize_ = 32.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool shrinkToFit_ = false;
    float outlineWidth_ = 0.0f;
    Color outlineColor_ = Color::FromHex(0x1d1a2e);

    // The cache entry drawn last and the pixel sizes it was made for.
    TextCache::Handle handle_{};
    int renderedPixelSize_ = 0;
    int renderedWrapWidth_ = 0;
    int cacheLookups_ = 0;
    std::optional<Rect> drawnBlock_;
};

}  // namespace Beatclash::Platform
