/*
 * Works out the carousel's page order by repeatedly moving weeks to the front of a plain ascending
 * list, so whatever is moved last ends up first.
 */
#include "ui/home/StoryPageOrder.h"

#include <algorithm>

namespace Beatclash::UI::HomeUI {

namespace {

void MoveToFront(std::vector<int>& order, int week) {
    auto found = std::find(order.begin(), order.end(), week);
    // Drops stored weeks that have no page, so a stale entry can't add one.
    if (found == order.end()) return;
    order.erase(found);
    order.insert(order.begin(), week);
}

}  // namespace

// With four weeks, 0 to 2 unlocked, and 1 both listed and marked, the order becomes 1, 0, 2, 3 and
// page 0 opens with `jump` set. `marked` needs an entry for every week.
StoryPageOrder ArrangeStoryPages(const std::vector<bool>& unlocked, const std::vector<int>& weekSort,
                                 const std::vector<bool>& marked, int lastPage) {
    const int count = static_cast<int>(unlocked.size());
    StoryPageOrder result;
    for (int week = 0; week < count; ++week) result.weeks.push_back(week);
    auto listed = [&weekSort](int week) { return std::find(weekSort.begin(), weekSort.end(), week) != weekSort.end(); };
    // Open weeks not on the list go to the front, in week order.
    for (int week = count - 1; week >= 0; --week) {
        if (unlocked[static_cast<std::size_t>(week)] && !listed(week)) MoveToFront(result.weeks, week);
    }
    // Listed weeks before them, the one listed last in front.
    for (int week : weekSort) MoveToFront(result.weeks, week);
    result.page = count > 0 ? std::clamp(lastPage, 0, count - 1) : 0;
    for (auto entry = weekSort.rbegin(); entry != weekSort.rend(); ++entry) {
        const int week = *entry;
        // The range is tested before `marked` is indexed.
        if (week < 0 || week >= count || !marked[static_cast<std::size_t>(week)]) continue;
        result.page =
            static_cast<int>(std::find(result.weeks.begin(), result.weeks.end(), week) - result.weeks.begin());
        result.jump = true;
        break;
    }
    return result;
}

// With no pages, page 0 gives neither arrow, as 0 < -1 is false.
StoryArrows ArrowsFor(int page, int pageCount) { return {page > 0, page < pageCount - 1}; }

}  // namespace Beatclash::UI::HomeUI
