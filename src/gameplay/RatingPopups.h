// Shows the rating of a tap hit: a pop-up for the player's notes, the lite marker for the
// opponent's in lite mode.
#pragma once

#include "economy/Rating.h"

namespace Beatclash::GamePlay {

class RatingPopups {
 public:
    virtual ~RatingPopups() = default;
    virtual void Show(Rating rating, float x, float y, bool playerNote, int sortingOrder) = 0;
};

}  // namespace Beatclash::GamePlay
