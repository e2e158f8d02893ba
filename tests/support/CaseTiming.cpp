#include "tests/support/CaseTiming.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace qd::test::timing {

namespace {
double gSetUpDone = 0;

// The start time field of /proc/self/stat (the 22nd), in clock ticks since boot.
double startTicks() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold blanks; the fields after it start with the 3rd.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {}
    return std::stod(field);
}
}  // namespace

double processAge() {
    static const double started = startTicks() / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started;
}

void markSetUpDone() { gSetUpDone = processAge(); }

double setUpDoneAge() { return gSetUpDone; }

void clearSetUpDone() { gSetUpDone = 0; }

}  // namespace qd::test::timing
