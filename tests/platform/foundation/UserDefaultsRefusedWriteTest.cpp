// A write of the user defaults that the file refuses (no room, or no right
// to write) is told to whoever asked at launch, with the store's file, every
// key whose value waits for the file, and why: on the thread that wrote,
// once the write has failed, outside the store's lock (the one told may
// read the store). A write that commits tells nothing, nor does an inner
// batch's end, which writes nothing, nor the last write as a store goes away.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

using fnd::UserDefaults;
using fnd::Value;
using fnd::WriteRefusal;

class UserDefaultsRefusedWriteTest : public qd::test::PlatformTest {
protected:
    void TearDown() override {
        UserDefaults::onRefusedWrite(nullptr);
        PlatformTest::TearDown();
    }
};

struct Told {
    std::filesystem::path file;
    std::vector<std::string> keys;
    WriteRefusal why;
    std::thread::id thread;
    Value readInside;  // the setting as the one told read it from the store
};

TEST_F(UserDefaultsRefusedWriteTest, ARefusedWriteIsToldWithTheKeysWaitingAndWhy) {
    const auto preferences = fnd::sandbox::preferences();
    int round = 0;
    for (const auto why : {WriteRefusal::NoRoom, WriteRefusal::NotWritable}) {
        SCOPED_TRACE(fnd::describe(why));
        const auto file = preferences / ("store-" + std::to_string(round++) + ".defaults");
        std::vector<Told> told;
        UserDefaults* store = nullptr;
        UserDefaults::onRefusedWrite([&](const UserDefaults::RefusedWrite& refused) {
            told.push_back({refused.file, refused.keys, refused.why, std::this_thread::get_id(),
                            store ? store->objectForKey("ISEnableChooseCollectField") : Value()});
        });
        {
            UserDefaults earlier(file);
            earlier.setObject("token", "UserLoginTokenKey");
            ASSERT_TRUE(earlier.synchronize());
        }
        EXPECT_TRUE(told.empty()) << "a write that commits tells nothing";

        // Opened while it cannot be written, as at a start, on a thread of its own.
        std::thread::id writer;
        bool held = true;
        std::thread([&] {
            writer = std::this_thread::get_id();
            qd::test::CannotBeWritten fault(why, preferences);
            if (!(held = fault.holds())) return;
            UserDefaults opened(file);
            store = &opened;
            opened.setObject("1", "ISEnableChooseCollectField");
            EXPECT_FALSE(opened.synchronize());
            EXPECT_EQ(told.size(), 1u) << "told once the write has failed";
            {
                UserDefaults::Batch batch(opened);
                opened.setObject("answers", "kaoshiPlist");
                {
                    UserDefaults::Batch inner(opened);
                    opened.setObject("600", "kaoshiTimePlist");
                }
                EXPECT_EQ(told.size(), 1u) << "an inner batch's end writes nothing";
                EXPECT_FALSE(batch.commit());
            }
            store = nullptr;
        }).join();
        if (!held) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";

        ASSERT_EQ(told.size(), 2u) << "the store's last write as it goes away tells nothing";
        const std::vector<std::vector<std::string>> keys{
            {"ISEnableChooseCollectField"}, {"ISEnableChooseCollectField", "kaoshiPlist", "kaoshiTimePlist"}};
        for (std::size_t i = 0; i < told.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(told[i].file, file);
            EXPECT_EQ(told[i].keys, keys[i]) << "every key waiting for the file";
            EXPECT_EQ(told[i].why, why);
            EXPECT_EQ(told[i].thread, writer) << "on the thread that wrote";
            EXPECT_EQ(told[i].readInside, Value("1")) << "the store could be read";
        }
        EXPECT_EQ(UserDefaults(file).objectForKey("UserLoginTokenKey"), Value("token")) << "the file is as it was";
    }
}

}  // namespace
