// Compiled into every test program (qd_test): after each case, the
// process-wide state it left behind is named and cleared
// (tests/support/Leftovers.h), so the next case of the batch starts clean.
// With QD_LEFTOVERS=fail what is left fails the case; by default it is
// reported as a "[ LEFTOVER ]" line, until the cases that still leave
// observers or windows behind are mended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tests/support/Leftovers.h"

namespace {

class LeftoverCheck : public ::testing::EmptyTestEventListener {
public:
    // Called after the fixture is destroyed and, as end events go to the
    // listeners last added first, before the result printer: a failure
    // added here is the case's own.
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::string left = qd::test::leftovers::findAndClear();
        if (left.empty()) return;
        const char* mode = std::getenv("QD_LEFTOVERS");
        if (mode && std::strcmp(mode, "fail") == 0) {
            ADD_FAILURE() << "the case left process-wide state behind:\n" << left;
        } else {
            std::cout << "[ LEFTOVER ] " << info.test_suite_name() << "." << info.name() << ": " << left << std::flush;
        }
    }
};

const bool gInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
    return true;
}();

}  // namespace
