// The order of the story carousel's week pages each time the screen is shown, and the page
// it opens on: weeks just completed come first (the one completed last in front) and the
// latest still marked "new" is shown; otherwise the page last looked at.
#pragma once

#include <vector>

namespace Beatclash::UI::HomeUI {

struct StoryPageOrder {
    std::vector<int> weeks;  // idWeek of each page, front first
    int page = 0;            // the page on screen
    bool jump = false;       // placed at once on a newly completed week, else slid to
};

// `unlocked[w]` and `marked[w]` per week index; `weekSort` the stored completion order;
// `lastPage` the page looked at before.
StoryPageOrder ArrangeStoryPages(const std::vector<bool>& unlocked, const std::vector<int>& weekSort,
                                 const std::vector<bool>& marked, int lastPage);

// The arrows from the page shown: back when not on the first page, next when not on the last.
struct StoryArrows {
    bool back = false;
    bool next = false;
    bool operator==(const StoryArrows&) const = default;
};
StoryArrows ArrowsFor(int page, int pageCount);

}  // namespace Beatclash::UI::HomeUI
