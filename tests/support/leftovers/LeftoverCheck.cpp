// Compiled into every test program (qd_test): after each case, the
// process-wide state it left behind fails it (tests/support/Leftovers.h).
#include <gtest/gtest.h>

#include "tests/support/Leftovers.h"

namespace {

class LeftoverCheck : public ::testing::EmptyTestEventListener {
public:
    // Called after the fixture is destroyed and, as end events go to the
    // listeners last added first, before the result printer: a failure
    // added here is the case's own.
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::string left = qd::test::leftovers::findAndClear();
        if (!left.empty()) ADD_FAILURE() << "the case left process-wide state behind:\n" << left;
    }
};

const bool gInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
    return true;
}();

}  // namespace
