#include "ui/home/ElementLuckyWheel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/HomeLayout.h"

namespace Beatclash::UI::HomeUI {

using Data::TypeGiftLuckyWheel;

void ElementLuckyWheel::OnCloned(const Platform::CloneMap& copies) {
    Repoint(txtGift, copies);
    Repoint(imgGift, copies);
}

void ElementLuckyWheel::Init() {
    indexImage = 0;
    idSkin = -1;
    if (txtGift) txtGift->SetText(HasGift() ? "+" + std::to_string(valueGift) : "");
    if (imgGift) {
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
    return (typeGift == TypeGiftLuckyWheel::Coin || typeGift == TypeGiftLuckyWheel::Heart) && valueGift > 0;
}

}  // namespace Beatclash::UI::HomeUI
