/*
 * Reads machine facts each time they are asked: uname fields, the DMI product name, sysconf,
 * sysinfo and /proc/meminfo memory figures, and this process's processor share from getrusage and
 * /proc/self/stat. A failed read yields an empty string or 0.
 */
#include "platform/foundation/DeviceInfo.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fnd::device {

namespace {

utsname names() {
    utsname result{};
    // Zeroed on failure, so the name functions return empty strings.
    if (::uname(&result) != 0) result = {};
    return result;
}

std::string firstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// A "Key:   123 kB" line of /proc/meminfo, in bytes; 0 when absent.
std::uint64_t meminfoBytes(const std::string& key) {
    std::ifstream file("/proc/meminfo");
    std::string line;
    while (std::getline(file, line)) {
        // Only a match at the start of the line with the colon counts, so a key is not matched by
        // a longer key beginning with it; "MemAvailable:  2048 kB" gives 2097152.
        if (line.rfind(key + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(key.size() + 1));
        std::uint64_t kilobytes = 0;
        fields >> kilobytes;
        return kilobytes * 1024;
    }
    return 0;
}

double seconds(const timeval& value) { return static_cast<double>(value.tv_sec) + value.tv_usec / 1e6; }

}  // namespace

std::string systemName() { return names().sysname; }
std::string systemVersion() { return names().release; }
std::string machine() { return names().machine; }
std::string model() { return firstLine("/sys/class/dmi/id/product_name"); }

unsigned processorCount() {
    long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<unsigned>(count) : 0;
}

std::uint64_t physicalMemory() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) return 0;
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
}

std::uint64_t memoryInUse() {
    std::uint64_t total = meminfoBytes("MemTotal");
    std::uint64_t available = meminfoBytes("MemAvailable");
    // A missing MemAvailable reads as 0 and gives the total; available above total gives 0.
    return total > available ? total - available : 0;
}

double processorUsage() {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    double used = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // The process's age: its start time in clock ticks after boot.
    std::istringstream stat(firstLine("/proc/self/stat"));
    std::string field;
    // Stops on field 22, the start time; a command name with blanks is read on until a token ends
    // in ')', keeping later fields aligned.
    for (int index = 1; index <= 22 && stat >> field; ++index) {
        if (index == 2 && field.back() != ')') {  // the command name may hold blanks
            while (stat >> field && field.back() != ')') {}
        }
    }
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    // Ticks divided by ticks per second, subtracted from time since boot, give the age; 2.0 s used
    // over a 4.0 s age returns 0.5.
    double startedAt = std::stod(field.empty() ? "0" : field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    double age = static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - startedAt;
    return age > 0 ? used / age : 0;
}

}  // namespace fnd::device
