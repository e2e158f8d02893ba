// The live player's retry on the run loop's manual clock: each failure
// brings a fresh player after its wait (1 s, doubling, never past 15 s),
// a player that plays brings the wait back to 1 s, and a retry gone before
// its wait is over brings nothing.
#include "live/LivePlayerRetry.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestEnvironment.h"

namespace {

class LivePlayerRetryTest : public qd::test::PlatformTest {
protected:
    // The seconds until the retry runs, stepping by a quarter second (at most 20 s).
    double waitForRetry() {
        const int before = retries;
        double waited = 0;
        while (retries == before && waited < 20) {
            advance(0.25);
            waited += 0.25;
        }
        return waited;
    }

    int retries = 0;
};

TEST_F(LivePlayerRetryTest, EachFailureWaitsLongerUpToFifteenSecondsUntilAPlayerPlays) {
    auto retry = LivePlayerRetry::make([this] { ++retries; });
    std::vector<double> waits;
    for (int failure = 0; failure < 6; ++failure) {
        retry->failed();
        waits.push_back(waitForRetry());
    }
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 15, 15}));
    EXPECT_EQ(retries, 6);

    retry->played();
    EXPECT_EQ(retry->nextDelay(), LivePlayerRetry::kFirstDelay);
    retry->failed();
    EXPECT_EQ(waitForRetry(), 1) << "back to a short wait once a player plays";
}

TEST_F(LivePlayerRetryTest, ARetryGoneBeforeItsWaitBringsNothing) {
    auto retry = LivePlayerRetry::make([this] { ++retries; });
    retry->failed();
    retry.reset();
    advance(2);
    EXPECT_EQ(retries, 0);
}

}  // namespace
