// Every test case starts from a clean platform: a fresh temporary application
// home (user defaults, caches, documents), the main run loop on a manual
// clock with nothing scheduled, the default notification centre empty, no
// store noted as set aside and the settings as shipped. The home is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Clock.h"

namespace qd::test {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps the main run loop's manual clock.
    void advance(double seconds);
    fnd::ManualClock& clock() { return *clock_; }
    const std::filesystem::path& home() const { return home_; }

private:
    std::filesystem::path home_;
    fnd::ManualClock* clock_ = nullptr;
};

}  // namespace qd::test
