// The developer commands against the sample server: the encode path's reply
// decrypts to the posted object, the decode path's object is logged, a
// failed request does nothing, and the picture command logs each of its four
// arrivals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXDebugDecodeCommand.h"
#include "core/QXDebugDownloadImageCommand.h"
#include "core/QXDebugEncodeCommand.h"
#include "core/QXSimpleAPI.h"
#include "platform/foundation/Log.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/Image.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ServerAccessTest.h"

namespace {

using qd::test::SampleReply;

// A single list shared by the whole test binary, held in a function-local static so that the log
// sink can reach it without capturing anything. The list outlives every test, so each test must
// clear it before use.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Each test starts with an empty captured log and a sink that copies every log line into it.
// TearDown removes the sink before the base fixture's own teardown, so logging goes back to normal
// afterwards.
class QXDebugCommandsTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        // The list is cleared before the sink is installed, so lines left by an earlier test
        // cannot satisfy this test's counts.
        logLines().clear();
        fnd::setLogSink([](std::string_view line) { logLines().emplace_back(line); });
    }
    void TearDown() override {
        fnd::setLogSink(nullptr);
        ServerAccessTest::TearDown();
    }

    // Counts lines, not occurrences: the comparison adds 0 or 1 per line, so a line that holds the
    // text twice still adds one.
    static std::size_t linesContaining(std::string_view text) {
        std::size_t count = 0;
        for (const auto& line : logLines()) count += line.find(text) != std::string::npos;
        return count;
    }
    // Waits until every transfer has handed its reply over (the session
    // managers count a transfer until its completion block has run).
    static bool waitForTransfersToEnd() {
        return waitFor([] { return net::NetworkActivityIndicator::shared().activityCount() == 0; });
    }
};

// The bundled sample that the encode command posts must be a dictionary whose subject entry holds
// the expected text. The encode test compares against this same object.
TEST_F(QXDebugCommandsTest, TheSampleFileIsAnObject) {
    fnd::Value sample = QXDebugEncodeCommand::sampleObject();
    ASSERT_TRUE(sample.isDictionary());
    EXPECT_EQ(sample["subject"].stringValue(), "行政职业能力测验");
}

TEST_F(QXDebugCommandsTest, EncodeGetsThePostedObjectBackThroughTheReplyDecryption) {
    // The command is held in a shared_ptr and polled through its public decoded field, which stays
    // nil until the decrypted reply arrives. Both sides are then compared as JSON text.
    auto command = std::make_shared<QXDebugEncodeCommand>();
    command->execute(mvc::Notification("debug"));
    ASSERT_TRUE(waitFor([&] { return !command->decoded.isNil(); }));
    EXPECT_EQ(QXSimpleAPI::objectConvertJson(command->decoded),
              QXSimpleAPI::objectConvertJson(QXDebugEncodeCommand::sampleObject()));
    // The reply really travelled encrypted.
    EXPECT_TRUE(lastRequest("api/appInfo/encode")["data"].isDictionary());
}

TEST_F(QXDebugCommandsTest, DecodeLogsTheObjectTheServerDecrypted) {
    // A temporary command is enough here, because the test observes only the log, looking for the
    // sample's subject text.
    QXDebugDecodeCommand().execute(mvc::Notification("debug"));
    ASSERT_TRUE(waitFor([] { return linesContaining("行政职业能力测验") > 0; }));
    fnd::Value request = lastRequest("api/appInfo/decode");
    // The body went encrypted, without the shared client's headers.
    EXPECT_FALSE(request["fields"]["data"].stringValue().starts_with("{"));
    EXPECT_TRUE(request["headers"]["device_id"].isNil());
    EXPECT_TRUE(request["headers"]["platform"].isNil());
}

// serverDown makes the next reply on each path a failure. Each path must be asked exactly once,
// and neither the decoded field nor the log may gain the sample.
TEST_F(QXDebugCommandsTest, AFailedRequestDoesNothing) {
    server().setNextReply("api/appInfo/encode", serverDown());
    server().setNextReply("api/appInfo/decode", serverDown());
    auto encode = std::make_shared<QXDebugEncodeCommand>();
    encode->execute(mvc::Notification("debug"));
    QXDebugDecodeCommand().execute(mvc::Notification("debug"));
    // The test waits on the activity count rather than on a result, because a failed request
    // yields no result to wait for.
    ASSERT_TRUE(waitForTransfersToEnd());
    EXPECT_EQ(server().requests("api/appInfo/encode").count(), 1u);
    EXPECT_EQ(server().requests("api/appInfo/decode").count(), 1u);
    EXPECT_TRUE(encode->decoded.isNil());
    EXPECT_EQ(linesContaining("行政职业能力测验"), 0u);
}

// Two bad replies: the encode reply arrives unencrypted with a plain string in data, and the
// decode reply is accepted but carries a broken percent-escaped data value.
TEST_F(QXDebugCommandsTest, ARefusedOrUnreadableReplyDoesNothing) {
    SampleReply plainData = SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", fnd::Value("not encrypted")}}));
    plainData.encrypt = false;
    server().setNextReply("api/appInfo/encode", plainData);
    server().setNextReply("api/appInfo/decode", SampleReply::withBody(fnd::Value(fnd::Dictionary{
                                                    {"respCode", fnd::Value("000")}, {"data", fnd::Value("%E4%")}})));
    auto encode = std::make_shared<QXDebugEncodeCommand>();
    encode->execute(mvc::Notification("debug"));
    QXDebugDecodeCommand().execute(mvc::Notification("debug"));
    ASSERT_TRUE(waitForTransfersToEnd());
    EXPECT_EQ(server().requests("api/appInfo/encode").count(), 1u);
    EXPECT_EQ(server().requests("api/appInfo/decode").count(), 1u);
    EXPECT_TRUE(encode->decoded.isNil());
    // This is stricter than the failure test: not a single log line may appear, so neither command
    // logs anything for these replies.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(QXDebugCommandsTest, DownloadImageLogsEachOfItsFourArrivals) {
    // The sample server's picture is SVG, which the image decoder does not read.
    qd::test::LoopbackHttpServer pictures;
    // A separate loopback server serves a 4 by 3 red PNG made by the test itself, so the logged
    // size can be checked exactly.
    fnd::Data png = ui::Image::imageWithColor(ui::Color::redColor(), {4, 3})->pngData();
    pictures.setReply("/pic.png", {200, "image/png", std::string(png.begin(), png.end()), {}, 0});
    std::string url = pictures.urlFor("/pic.png");

    QXDebugDownloadImageCommand().execute(mvc::Notification("debug", fnd::Value(url)));
    // The wait ends once four size lines have arrived. Draining the main queue afterwards lets any
    // line still queued behind them land, so the exact counts below would catch a fifth.
    ASSERT_TRUE(waitFor([] { return linesContaining("width = ") == 4; }));
    drainMainQueue();
    // The size is logged with six decimals, so 4 by 3 reads as 4.000000 and 3.000000. Each of the
    // four lines also names the URL.
    EXPECT_EQ(linesContaining("width = 4.000000 height = 3.000000"), 4u);
    EXPECT_EQ(linesContaining(url), 4u);
}

// A 404 still costs exactly one request and logs no size line. The main queue is drained after the
// transfers end so that a late line would still be caught.
TEST_F(QXDebugCommandsTest, DownloadImageOfAMissingPictureLogsNothing) {
    qd::test::LoopbackHttpServer pictures;
    pictures.setReply("/missing.png", {404, "text/plain", "no", {}, 0});
    QXDebugDownloadImageCommand().execute(mvc::Notification("debug", fnd::Value(pictures.urlFor("/missing.png"))));
    ASSERT_TRUE(waitForTransfersToEnd());
    drainMainQueue();
    EXPECT_EQ(pictures.requestCount(), 1u);
    EXPECT_EQ(linesContaining("width = "), 0u);
}

}  // namespace
