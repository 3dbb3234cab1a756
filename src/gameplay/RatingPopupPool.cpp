/*
 * Makes its pop-ups in the constructor and hands them out in a ring. Show takes the next one,
 * places it, picks its image and starts it; the pop-up deactivates itself when done, so nothing is
 * handed back here. Sprites point at images inside the art, which must therefore outlive their
 * use.
 */
#include "gameplay/RatingPopupPool.h"

#include "engine/core/GameObject.h"
#include "gameplay/ArtSprite.h"
#include "gameplay/BattleArt.h"
#include "gameplay/BattleServices.h"
#include "gameplay/RatingObject.h"

namespace Beatclash::GamePlay {

RatingPopupPool::RatingPopupPool(const BattleArt& art, BattleServices& services,
                                 const Platform::GameObject& ratingObject, Platform::GameObject& parent,
                                 Platform::GameObject* liteRatingObjectP2, int count)
    : art_(art), services_(services), liteRatingObjectP2_(liteRatingObjectP2) {
    for (int i = 0; i < count; ++i) {
        Platform::GameObject& copy = Platform::GameObject::Instantiate(ratingObject, parent);
        copy.SetActive(false);
        // A copy without a RatingObject stays inactive and out of the ring, so Count() can be
        // lower than `count`.
        if (auto* popup = copy.GetComponent<RatingObject>()) popups_.push_back(popup);
    }
}

std::size_t RatingPopupPool::Showing() const {
    std::size_t n = 0;
    for (const RatingObject* popup : popups_) n += popup->IsShowing() ? 1 : 0;
    return n;
}

void RatingPopupPool::Show(Rating rating, float x, float y, bool playerNote, int sortingOrder) {
    if (!playerNote) {
        // The opponent's pop-up is hidden at once; in lite mode its marker follows the hit.
        if (services_.LiteMode() && liteRatingObjectP2_) {
            auto& t = liteRatingObjectP2_->transform;
            t.SetLocalPosition({t.LocalPosition().x, y});
        }
        return;
    }
    if (popups_.empty()) return;
    // Taken even while it is still showing: with three pop-ups, the fourth hit restarts the first.
    RatingObject* popup = popups_[next_];
    next_ = (next_ + 1) % popups_.size();
    Platform::GameObject& object = popup->GetGameObject();
    object.SetActive(true);
    // The position must be set before Begin, which reads the height as the start of the rise.
    object.transform.SetLocalPosition({x, y});
    const int index = static_cast<int>(rating) - 1;
    if (popup->sprite) {
        // Sick (1) takes image 0 and Shit (4) image 3; a value outside 1-4 falls back to image 3.
        popup->sprite->sprite = &art_.rating[static_cast<std::size_t>(index < 0 || index > 3 ? 3 : index)];
        popup->sprite->SetSortingOrder(SORTING_ORDER_BASE + sortingOrder);
    }
    popup->Begin(services_.LiteMode(), services_.IsVideo());
}

}  // namespace Beatclash::GamePlay
