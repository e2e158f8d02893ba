// The repeating block timer on the manual clock, and the older Base64 encoder.
#include <gtest/gtest.h>

#include "core/EasyTime.h"
#include "core/YVEncode.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Each test gets a fresh timer owned through a shared_ptr, so one test can drop the last owner
// with reset(); a and b count how often each block has run.
class EasyTimeTest : public qd::test::PlatformTest {
protected:
    std::shared_ptr<EasyTime> timer = std::make_shared<EasyTime>();
    int a = 0, b = 0;
};

TEST_F(EasyTimeTest, NegativeIntervalTicksEverySecondUntilStopped) {
    // A negative interval falls back to one second. After 3.5 s the block has run at 1, 2 and 3.
    // After stop(), three more seconds add nothing.
    timer->runWithTimeInterval(-5, [&] { ++a; });
    advance(3.5);
    EXPECT_EQ(a, 3);
    timer->stop();
    advance(3);
    EXPECT_EQ(a, 3);
}

TEST_F(EasyTimeTest, AskingAgainWhileRunningReplacesTheBlockAndKeepsTheRhythm) {
    timer->runWithTimeInterval(2, [&] { ++a; });
    advance(2);
    // This call comes while the 2 s timer is running. Only the block is swapped for the b counter;
    // the 0.5 s interval is ignored, so a keeps its single run at 2 s.
    timer->runWithTimeInterval(0.5, [&] { ++b; });
    advance(4);  // still every 2 s: at 4 and 6
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(EasyTimeTest, GoingAwayStopsTheTimer) {
    timer->runWithTimeInterval(1, [&] { ++a; });
    // Releasing the last owner must also take the timer off the main run loop, which the
    // timerCount check confirms.
    timer.reset();
    advance(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(fnd::RunLoop::main().timerCount(), 0u);
}

TEST(YVEncodeTest, EncodesAsStandardBase64AndKeepsLongTextsWhole) {
    YVEncode& encoder = YVEncode::encode();
    EXPECT_EQ(encoder.encode("abc"), "YWJj");
    EXPECT_EQ(encoder.encode(""), "");
    EXPECT_EQ(encoder.encode("考试"), "6ICD6K+V");
    // "abc" -> "YWJj" -> "WJjY" -> Base64 of that.
    EXPECT_EQ(encoder.resultEncodeStr("abc"), encoder.encode("WJjY"));
    // 50 000 characters check that splitLines hands a long text back unchanged rather than
    // breaking it into lines.
    std::string longText(50'000, 'x');
    EXPECT_EQ(encoder.splitLines(longText), longText);
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    // newbyte copies only the first 3 bytes of the 4-byte buffer.
    EXPECT_EQ(encoder.newbyte(3, bytes), (fnd::Data{1, 2, 3}));
}

}  // namespace
