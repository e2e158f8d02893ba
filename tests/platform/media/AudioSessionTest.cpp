// The audio session keeps the category a screen asks for, and refuses a
// name that is no category without losing the one it had.
#include <gtest/gtest.h>

#include "platform/media/AudioSession.h"
#include "tests/support/TestEnvironment.h"

namespace {

class AudioSessionTest : public qd::test::PlatformTest {
protected:
    void TearDown() override {
        media::AudioSession::sharedInstance().reset();
        PlatformTest::TearDown();
    }
};

TEST_F(AudioSessionTest, KeepsAKnownCategoryAndRefusesAnyOther) {
    auto& session = media::AudioSession::sharedInstance();
    EXPECT_EQ(session.category(), media::AVAudioSessionCategorySoloAmbient);
    ASSERT_TRUE(session.setCategory(media::AVAudioSessionCategoryPlayback));
    EXPECT_EQ(session.category(), media::AVAudioSessionCategoryPlayback);
    auto refused = session.setCategory("AVAudioSessionCategoryKaraoke");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("Karaoke"), std::string::npos);
    EXPECT_EQ(session.category(), media::AVAudioSessionCategoryPlayback);
}

}  // namespace
