// The page-rest rules of the sideways pagers, from the offsets a move passes
// through: forward, back, by code, a spring-back, offsets below 0 and a stop
// between pages.
#include "mocks/hall/QXPageRestTracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Rest = QXPageRestTracker::Rest;

// Picks the call that ends a move: didStopAfterSwipe for Swipe, didEndScrollingByCode for Code.
enum class End { Swipe, Code };

// The offsets are fed one by one to didScroll. The end call then gets restsAt, and its result is
// compared with rest (nullopt for no rest).
struct Move {
    std::vector<double> offsets;
    End end;
    double restsAt;
    std::optional<Rest> rest;
};

// With 320-point pages, going 960 to 1280 is page 3 to page 4, giving Rest{4, true}. The second
// field is true for forward and false for back. A case's moves share one tracker, so a move that
// does not rest shapes the next.
TEST(QXPageRestTrackerTest, APageRestsForwardOrBackOnlyAtAWholePageAfterATurnOrAScrollByCode) {
    struct Case {
        const char* name;
        std::vector<Move> moves;
    } cases[] = {
        {"swipe from page 3 to page 4", {{{960, 1000, 1150, 1280}, End::Swipe, 1280, Rest{4, true}}}},
        {"swipe back from 4 to 3", {{{1280, 1200, 1000, 960}, End::Swipe, 960, Rest{3, false}}}},
        {"a jump by code backwards is still forward", {{{1280, 900, 320}, End::Code, 320, Rest{1, true}}}},
        {"a drag short of half a page springs back", {{{960, 1050, 1100, 1000, 960}, End::Swipe, 960, std::nullopt}}},
        {"after a spring-back the next swipe is measured from its start",
         {{{960, 1100, 960}, End::Swipe, 960, std::nullopt}, {{1000, 1280}, End::Swipe, 1280, Rest{4, true}}}},
        {"a bounce before the first page", {{{-40, -10, -30}, End::Code, 0, Rest{0, true}}}},
        {"a bounce back past the first page", {{{320, 100, -20, 0}, End::Swipe, 0, Rest{0, false}}}},
        {"a turn that stops between pages rests nowhere",
         {{{960, 1280, 1300}, End::Swipe, 1300, std::nullopt}, {{1280}, End::Code, 1280, Rest{4, true}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pages of 320 points, fresh for each case.
        QXPageRestTracker tracker(320);
        for (const auto& move : c.moves) {
            for (double offset : move.offsets) tracker.didScroll(offset);
            auto rest = move.end == End::Swipe ? tracker.didStopAfterSwipe(move.restsAt)
                                               : tracker.didEndScrollingByCode(move.restsAt);
            EXPECT_EQ(rest, move.rest);
        }
    }
}

// Offsets 960, 1100, 960 stop where they began, so nothing rests and all three samples stay. One
// more sample at 1280 counts as a turn, and the rest that follows empties the samples and the
// turn.
TEST(QXPageRestTrackerTest, ASpringBackKeepsItsSamplesAndARestClearsThem) {
    QXPageRestTracker tracker(320);
    for (double offset : {960.0, 1100.0, 960.0}) tracker.didScroll(offset);
    EXPECT_FALSE(tracker.didStopAfterSwipe(960));
    EXPECT_EQ(tracker.samples().size(), 3u);
    tracker.didScroll(1280);
    EXPECT_TRUE(tracker.turnedAPage());
    EXPECT_TRUE(tracker.didStopAfterSwipe(1280));
    EXPECT_TRUE(tracker.samples().empty());
    EXPECT_FALSE(tracker.turnedAPage());
}

}  // namespace
