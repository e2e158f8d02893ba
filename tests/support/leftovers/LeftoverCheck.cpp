// Compiled into every test program (qd_test): after each case, the
// process-wide state it left behind is named and cleared
// (tests/support/Leftovers.h), so the next case of the batch starts clean.
// What is left fails the case; with QD_LEFTOVERS=report it is only reported
// as a "[ LEFTOVER ]" line (for surveying a program's cases while mending them).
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
        if (mode && std::strcmp(mode, "report") == 0) {
            std::cout << "[ LEFTOVER ] " << info.test_suite_name() << "." << info.name() << ": " << left << std::flush;
        } else {
            ADD_FAILURE() << "the case left process-wide state behind:\n" << left;
        }
    }
};

const bool gInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
    return true;
}();

}  // namespace
