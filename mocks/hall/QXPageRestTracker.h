// When a sideways pager has come to rest on a page, and in which direction
// it moved, from the offsets it passed through.
//
// While the pager moves every offset of 0 or more is sampled; the move turns
// a page once the last sample lies half a page or more from the first. A
// rest is reported when the deceleration after a drag ends on a turned page
// (or a drag ends without decelerating there), and whenever a scroll by code
// ends: only at a whole page, with the row, and forward when the last sample
// lies beyond the first or the scroll was by code. A drag that springs back
// short of half a page reports nothing and keeps its samples, so the next
// move is measured from where this one began.
#pragma once

#include <optional>
#include <vector>

class QXPageRestTracker {
public:
    struct Rest {
        long row = 0;
        bool forward = false;
        bool operator==(const Rest&) const = default;
    };

    explicit QXPageRestTracker(double pageWidth = 0) : pageWidth_(pageWidth) {}
    void setPageWidth(double width) { pageWidth_ = width; }

    void didScroll(double offset);
    // The pager stopped after a swipe (its deceleration ended, or the drag
    // ended without one).
    std::optional<Rest> didStopAfterSwipe(double offset);
    // A scroll made by code ended.
    std::optional<Rest> didEndScrollingByCode(double offset);

    // Forgets the samples: the pager was put on a page without a move.
    void reset() {
        samples_.clear();
        turned_ = false;
    }

    bool turnedAPage() const { return turned_; }
    const std::vector<double>& samples() const { return samples_; }

private:
    std::optional<Rest> rest(double offset, bool byCode);

    double pageWidth_;
    std::vector<double> samples_;
    bool turned_ = false;
};
