/*
 * Turns stored terms and plain pieces into the words a Text on the same object shows. The setters
 * replace the whole recipe, mark it stale and call Apply, which takes the current font and the
 * result of Compose. LateUpdate compares the revision stored by Apply with the Localization
 * service's, so a language change is noticed by polling, not by a callback.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"

namespace Beatclash::Platform {

LocalizedText& LocalizedText::Of(Text& text) {
    if (auto* found = text.GetGameObject().GetComponent<LocalizedText>()) return *found;
    return text.GetGameObject().AddComponent<LocalizedText>();
}

void LocalizedText::SetTerm(std::string term, bool upper) { SetPieces({{std::move(term), true}}, upper); }

void LocalizedText::SetTerm(std::string term, std::vector<std::string> values, bool upper) {
    values_ = std::move(values);
    valuesAreTerms_ = false;
    pieces_ = {{std::move(term), true}};
    upper_ = upper;
    // -1 marks the new recipe as not yet shown. Apply overwrites it once it finds a Text; with no
    // Text it stays, so LateUpdate can try again later.
    revision_ = -1;
    Apply();
}

void LocalizedText::SetTermOfTerms(std::string term, std::vector<std::string> valueTerms, bool upper) {
    values_ = std::move(valueTerms);
    valuesAreTerms_ = true;
    pieces_ = {{std::move(term), true}};
    upper_ = upper;
    revision_ = -1;
    Apply();
}

void LocalizedText::SetPieces(std::vector<Piece> pieces, bool upper) {
    values_.clear();
    valuesAreTerms_ = false;
    pieces_ = std::move(pieces);
    upper_ = upper;
    revision_ = -1;
    Apply();
}

std::string LocalizedText::Compose() const {
    Localization& localization = Localization::Instance();
    std::string words;
    for (const Piece& piece : pieces_) {
        if (!piece.isTerm)
            words += piece.text;
        else
            words += upper_ ? localization.TranslateUpper(piece.text) : localization.Translate(piece.text);
    }
    // Without values the words skip Fill. With them, filling comes after all pieces are joined:
    // "WEEK {0}" with "3" gives "WEEK 3". Plain values keep their case even when upper_ is set.
    if (values_.empty()) return words;
    if (!valuesAreTerms_) return Localization::Fill(words, values_);
    std::vector<std::string> values;
    values.reserve(values_.size());
    for (const std::string& term : values_) {
        values.push_back(upper_ ? localization.TranslateUpper(term) : localization.Translate(term));
    }
    return Localization::Fill(words, values);
}

void LocalizedText::LateUpdate() {
    if (revision_ != Localization::Instance().Revision()) Apply();
}

void LocalizedText::Apply() {
    Text* text = GetGameObject().GetComponent<Text>();
    if (!text) return;
    Localization& localization = Localization::Instance();
    revision_ = localization.Revision();
    text->SetFont(localization.CurrentFont());
    text->SetText(Compose());
}

}  // namespace Beatclash::Platform
