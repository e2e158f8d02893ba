// What the machine says about itself: system name and version (uname), the
// machine identifier, the hardware model (DMI product name where the kernel
// offers it), processor count, memory, and this process's processor usage.
// Each answer is read when asked; an empty text or 0 means unknown.
#pragma once

#include <cstdint>
#include <string>

namespace fnd::device {

std::string systemName();        // e.g. "Linux"
std::string systemVersion();     // the kernel release
std::string machine();           // uname's machine field, e.g. "x86_64"
std::string model();             // e.g. the DMI product name; "" when unknown
unsigned processorCount();       // online processors
std::uint64_t physicalMemory();  // bytes
std::uint64_t memoryInUse();     // bytes: total less what is available
// The share of one processor this process used since it started (0.0–n).
double processorUsage();

}  // namespace fnd::device
