// The rating pop-ups of the battle: copies of the pop-up template made up front and reused
// (the oldest is taken over when a burst of hits needs more), placed over the hit lane. The
// opponent's hits show nothing but move its lite marker in lite mode.
#pragma once

#include <vector>

#include "gameplay/RatingPopups.h"

namespace Beatclash::Platform {
class GameObject;
}

namespace Beatclash::GamePlay {

struct BattleArt;
class BattleServices;
class RatingObject;

class RatingPopupPool : public RatingPopups {
 public:
    // Pop-ups draw over the notes; the battle's own layer count orders them among themselves.
    static constexpr int SORTING_ORDER_BASE = 100;

    RatingPopupPool(const BattleArt& art, BattleServices& services, const Platform::GameObject& ratingObject,
                    Platform::GameObject& parent, Platform::GameObject* liteRatingObjectP2, int count);

    void Show(Rating rating, float x, float y, bool playerNote, int sortingOrder) override;

    std::size_t Count() const { return popups_.size(); }
    std::size_t Showing() const;

 private:
    const BattleArt& art_;
    BattleServices& services_;
    Platform::GameObject* liteRatingObjectP2_;
    std::vector<RatingObject*> popups_;
    std::size_t next_ = 0;
};

}  // namespace Beatclash::GamePlay
