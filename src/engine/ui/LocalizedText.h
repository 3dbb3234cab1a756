// A text made of translated terms and plain pieces ("SPIN LUCKY WHEEL 3 TIME"), which follows
// the language: whenever the current language changes it translates again and takes that
// language's font, so one change of language redraws every such text at once.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Beatclash::Platform {

class Text;

class LocalizedText : public CloneableComponent<LocalizedText> {
 public:
    struct Piece {
        std::string text;
        bool isTerm = true;  // translated (in capitals when `upper`); otherwise shown as written
    };

    LocalizedText() = default;
    LocalizedText(const LocalizedText& other) = default;

    // The one on `text`'s object, added when there is none.
    static LocalizedText& Of(Text& text);

    // One term.
    void SetTerm(std::string term, bool upper = true);
    // One term with placeholders ("WEEK {0}"), filled with `values` as given.
    void SetTerm(std::string term, std::vector<std::string> values, bool upper = true);
    // One term whose placeholders are filled with other terms ("{0} is now the key of the {1}
    // lane" with "Up" and "up"), each translated too, so a change of language reaches them all.
    void SetTermOfTerms(std::string term, std::vector<std::string> valueTerms, bool upper = true);
    void SetPieces(std::vector<Piece> pieces, bool upper = true);
    const std::vector<Piece>& Pieces() const { return pieces_; }

    // The words in the current language.
    std::string Compose() const;

    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

 private:
    void Apply();

    std::vector<Piece> pieces_;
    std::vector<std::string> values_;
    bool valuesAreTerms_ = false;
    bool upper_ = true;
    int revision_ = -1;
};

}  // namespace Beatclash::Platform
