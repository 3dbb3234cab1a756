/*
 * Fills one wheel segment from its gift kind and amount: Init writes the label and picks the icon,
 * and HasGift decides whether the label promises anything.
 */
#include "ui/home/ElementLuckyWheel.h"

#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/HomeLayout.h"

namespace Beatclash::UI::HomeUI {

using Data::TypeGiftLuckyWheel;

// A copied segment still points at the source's label and icon until these are redirected to its
// own.
void ElementLuckyWheel::OnCloned(const Platform::CloneMap& copies) {
    Repoint(txtGift, copies);
    Repoint(imgGift, copies);
}

void ElementLuckyWheel::Init() {
    indexImage = 0;
    idSkin = -1;
    // Every segment says what it gives; the one that gives nothing says so.
    if (txtGift) {
        auto& label = Platform::LocalizedText::Of(*txtGift);
        if (HasGift()) {
            // An amount of 50 reads "+50", set as plain text because there is nothing to
            // translate.
            label.SetPieces({{.text = "+" + std::to_string(valueGift), .isTerm = false}});
        } else {
            label.SetTerm(NO_GIFT_TERM);
        }
    }
    if (imgGift) {
        // The icon follows the kind alone; the amount affects only the label.
        switch (typeGift) {
            case TypeGiftLuckyWheel::Coin:
                imgGift->SetSprite(std::string_view(sprCoin));
                break;
            case TypeGiftLuckyWheel::Heart:
                imgGift->SetSprite(std::string_view(sprHeart));
                break;
            default:
                imgGift->SetSprite(std::string_view(sprNone));
                break;
        }
    }
}

bool ElementLuckyWheel::HasGift() const {
    // Both conditions count: a coin segment with amount 0 is no gift.
    return (typeGift == TypeGiftLuckyWheel::Coin || typeGift == TypeGiftLuckyWheel::Heart) && valueGift > 0;
}

}  // namespace Beatclash::UI::HomeUI
