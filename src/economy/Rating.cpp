/*
 * Maps a rating to a fixed string literal, with an empty string for values outside the four
 * enumerators.
 */
#include "economy/Rating.h"

namespace Beatclash::GamePlay {

const char* RatingName(Rating rating) {
    switch (rating) {
        case Rating::Sick:
            return "Sick";
        case Rating::Good:
            return "Good";
        case Rating::Bad:
            return "Bad";
        case Rating::Shit:
            return "Shit";
    }
    return "";
}

}  // namespace Beatclash::GamePlay
