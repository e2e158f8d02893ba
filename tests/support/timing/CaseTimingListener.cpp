// Compiled into every test program (qd_test): with QD_TEST_TIMING=<file>, a
// GoogleTest listener appends each case's timing line (CaseTiming.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "tests/support/CaseTiming.h"

namespace {

class CaseTimingListener : public ::testing::EmptyTestEventListener {
public:
    explicit CaseTimingListener(const char* path) : path_(path) {}

    // The previous case's mark is cleared first, so setUpDoneAge reads 0 until this case's SetUp
    // marks it.
    void OnTestStart(const ::testing::TestInfo&) override {
        qd::test::timing::clearSetUpDone();
        started_ = qd::test::timing::processAge();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        double ended = qd::test::timing::processAge();
        double setUp = qd::test::timing::setUpDoneAge();
        // One line per case: name, start age, set-up end age (the start age again when SetUp never
        // marked it), end age and process id; the file is reopened in append mode for each line,
        // so lines already in it are kept.
        std::ofstream(path_, std::ios::app)
            << info.test_suite_name() << "." << info.name() << " " << started_ << " " << (setUp > 0 ? setUp : started_)
            << " " << ended << " " << ::getpid() << "\n";
    }

private:
    std::string path_;
    double started_ = 0;
};

const bool gInstalled = [] {
    const char* path = std::getenv("QD_TEST_TIMING");
    // Without the variable, or with it empty, no listener is installed and gInstalled is false.
    if (!path || !*path) return false;
    qd::test::timing::processAge();  // the process's start, read once
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseTimingListener(path));
    return true;
}();

}  // namespace
