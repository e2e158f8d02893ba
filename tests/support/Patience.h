// How many times their time-outs the tests' waits may take: a wait ends as
// soon as its condition holds, so a larger bound costs a passing case
// nothing, and lets a case pass on a machine whose cores are all taken (a
// reply or a screen that takes 2 s alone can take 20 s beside thirty other
// sanitized processes). QD_TEST_PATIENCE sets it (default 4, from 1 to 100).
#pragma once

#include <algorithm>
#include <cstdlib>

namespace qd::test {

inline double patience() {
    const char* given = std::getenv("QD_TEST_PATIENCE");
    double factor = given && *given ? std::atof(given) : 4.0;
    return std::clamp(factor > 0 ? factor : 4.0, 1.0, 100.0);
}

}  // namespace qd::test
