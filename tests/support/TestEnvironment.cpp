/*
 * Gives each case its own platform: SetUp makes a unique temporary home, reloads the settings and
 * then sets the time zone and credential store over them, points the sandbox at the home, and
 * clears defaults, store notes, notifications and the run loop before putting the loop on a manual
 * clock; TearDown resets the loop and defaults, then deletes the home.
 */
#include "tests/support/TestEnvironment.h"

#include <stdlib.h>

#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ReadOnlyStores.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/CaseTiming.h"
#include "tests/support/Patience.h"

namespace qd::test {

void PlatformTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qd-test-XXXXXX").string();
    // mkdtemp replaces the six X's inside the pattern's own buffer, which is why pattern is a
    // writable string rather than a literal.
    home_ = ::mkdtemp(pattern.data());
    fnd::Settings::shared().reload();
    fnd::Settings::shared().set("device.timeZone", "Asia/Shanghai");
    // Secrets go to the home's private file: a desktop keyring is never touched by tests.
    fnd::Settings::shared().set("security.credentialStore", "file");
    fnd::sandbox::setHome(home_);
    fnd::UserDefaults::resetStandard();
    fnd::brokenstores::forget();
    fnd::readonlystores::forget();
    fnd::NotificationCenter::defaultCenter().reset();
    fnd::RunLoop::main().reset();
    clock_ = &fnd::RunLoop::main().useManualClock();
    fnd::RunLoop::setWaitPatience(patience());
    timing::markSetUpDone();
}

void PlatformTest::TearDown() {
    fnd::RunLoop::main().reset();
    fnd::UserDefaults::resetStandard();
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(home_, error);
}

void PlatformTest::advance(double seconds) { fnd::RunLoop::main().advance(seconds); }

}  // namespace qd::test
