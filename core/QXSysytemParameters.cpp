/*
 * Produces the device and network texts used in complaint reports. Most cur functions read one
 * platform value and turn it into display text, falling back to kCannotObtain or kCannotObtainNow
 * when nothing is known. The lookup helpers for machine chips, cellular generation, carrier code
 * and memory text depend only on their arguments and static tables. curNetSpeed is the only
 * asynchronous one: it samples the interface byte counters, waits one second and reports the
 * difference.
 */
#include "core/QXSysytemParameters.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/net/ReachabilityManager.h"

namespace {

const char* const kCannotObtain = "无法获取";
const char* const kCannotObtainNow = "暂时无法获取";

// An empty text becomes kCannotObtain; any other text passes through unchanged.
std::string orCannotObtain(std::string text) { return text.empty() ? kCannotObtain : text; }

struct MachineRow {
    std::vector<std::string_view> machines;
    QXSysytemParameters::Chips chips;
};

// Rows are searched in order for an exact machine identifier; a machine in no row is answered by
// chipsForMachine's "Unknown" pair.
const std::vector<MachineRow>& machineTable() {
    static const std::vector<MachineRow> table = {
        {{"iPhone1,1", "iPhone1,2"}, {"ARM 1176JZ", "PowerVR MBX Lite"}},
        {{"iPhone2,1"}, {"ARM Cortex-A8", "PowerVR SGX535"}},
        {{"iPhone3,1", "iPhone3,3"}, {"Apple A4", "PowerVR SGX535"}},
        {{"iPhone4,1"}, {"Apple A5", "PowerVR SGX543"}},
        {{"iPhone5,1", "iPhone5,2", "iPhone5,3", "iPhone5,4"}, {"Apple A6", "PowerVR SGX543MP3"}},
        {{"iPhone6,1", "iPhone6,2"}, {"Apple A7", "PowerVR G6430"}},
        {{"iPhone7,1", "iPhone7,2"}, {"Apple A8", "PowerVR GX6450"}},
        {{"iPhone8,1", "iPhone8,2"}, {"Apple A9", "PowerVR GT6700"}},
        {{"iPod1,1", "iPod2,1"}, {"ARM 1176JZ", "PowerVR MBX Lite"}},
        {{"iPod3,1", "iPod4,1"}, {"ARM Cortex-A8", "PowerVR MBX Lite"}},
        {{"iPod5,1"}, {"Apple A5", "PowerVR MBX Lite"}},
        {{"iPad1,1"}, {"ARM Cortex-A8", "PowerVR SGX535"}},
        {{"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4", "iPad2,5", "iPad2,6", "iPad2,7"},
         {"ARM Cortex-A9", "PowerVR SGX543MP2"}},
        {{"iPad3,1", "iPad3,2", "iPad3,3"}, {"ARM Cortex-A9", "PowerVR SGX543MP4"}},
        {{"iPad3,4", "iPad3,5", "iPad3,6"}, {"Apple Swift", "PowerVR SGX554MP4"}},
        {{"iPad4,1", "iPad4,2", "iPad4,4", "iPad4,5", "iPad4,7", "iPad4,8"}, {"Apple A7", "PowerVR G6430"}},
        {{"iPad5,3", "iPad5,4"}, {"Apple A8X", "PowerVR GXA6850"}},
        {{"iPad6,8"}, {"Apple A9X", "PowerVR Series 7XT"}},
    };
    return table;
}

net::ReachabilityStatus currentReachability() {
    auto manager = net::ReachabilityManager::sharedManager();
    // A status forced on the reachability manager wins over the one read from the interfaces.
    if (auto forced = manager->overrideStatus()) return *forced;
    return net::statusForInterfaces(net::interfaces::list());
}

}  // namespace

std::string QXSysytemParameters::cellularGenerationText(std::string_view technology) {
    static const std::array<std::pair<std::string_view, std::string_view>, 11> table = {{
        {"GPRS", "GPRS"},
        {"Edge", "2.75G EDGE"},
        {"WCDMA", "3G"},
        {"HSDPA", "3.5G HSDPA"},
        {"HSUPA", "3.5G HSUPA"},
        {"CDMA1x", "2G"},
        {"CDMAEVDORev0", "3G"},
        {"CDMAEVDORevA", "3G"},
        {"CDMAEVDORevB", "3G"},
        {"eHRPD", "HRPD"},
        {"LTE", "4G"},
    }};
    // The match is exact, so an unlisted or empty technology name gives kCannotObtainNow.
    for (const auto& [name, text] : table)
        if (name == technology) return std::string(text);
    return kCannotObtainNow;
}

std::string QXSysytemParameters::curNetStatus() {
    switch (currentReachability()) {
    case net::ReachabilityStatus::NotReachable: return "no network";
    case net::ReachabilityStatus::ReachableViaWiFi: return "Wifi";
    // This machine has no telephony to name the radio technology.
    case net::ReachabilityStatus::ReachableViaWWAN: return cellularGenerationText("");
    // Any other reachability status gives kCannotObtainNow.
    default: return kCannotObtainNow;
    }
}

fnd::Value QXSysytemParameters::netBandData() {
    auto counts = net::interfaces::byteCounts();
    // When the counters cannot be read, the result is an empty Value; otherwise it is the array
    // [received, sent].
    if (!counts) return {};
    return fnd::Array{fnd::Value(static_cast<long long>(counts->received)),
                      fnd::Value(static_cast<long long>(counts->sent))};
}

void QXSysytemParameters::curNetSpeed(SpeedBlock block) {
    // Unreadable counters start from zero.
    auto before = net::interfaces::byteCounts().value_or(net::interfaces::ByteCounts{});
    fnd::dispatchAfter(1.0, [before, block = std::move(block)] {
        // If the second sample cannot be read, it equals the first, so both speeds come out as 0
        // B/s.
        auto after = net::interfaces::byteCounts().value_or(before);
        // Counters wrap or reset: a sample that went backwards counts as nothing.
        auto delta = [](std::uint64_t from, std::uint64_t to) { return to > from ? double(to - from) : 0.0; };
        // The byte counts over one second are bytes per second. An empty block means nothing is
        // reported.
        if (block)
            block(humanReadableSpeedFromSpeed(delta(before.received, after.received)),
                  humanReadableSpeedFromSpeed(delta(before.sent, after.sent)));
    });
}

std::string QXSysytemParameters::humanReadableSpeedFromSpeed(double speed) {
    static const std::array<const char*, 4> units = {"B/s", "KB/s", "MB/s", "GB/s"};
    std::size_t unit = 0;
    // The value is divided by 1024 while it exceeds 900, up to GB/s: 500 stays "500 B/s", and
    // 1000000 becomes 976.56 KB/s and then 0.95 MB/s, shown as "1 MB/s".
    while (speed > 900.0 && unit + 1 < units.size()) {
        speed /= 1024;
        ++unit;
    }
    // "%.f" rounds to a whole number.
    return fnd::format("%.f %s", speed, units[unit]);
}

std::string QXSysytemParameters::carrierForNetworkCode(std::string_view country, std::string_view code) {
    // Any country but "cn" gives "" without a lookup.
    if (country != "cn") return {};
    static const std::array<std::pair<std::string_view, std::string_view>, 11> table = {{
        {"00", "中国移动"},
        {"02", "中国移动"},
        {"07", "中国移动"},
        {"01", "中国联通"},
        {"06", "中国联通"},
        {"09", "中国联通"},
        {"03", "中国电信"},
        {"05", "中国电信"},
        {"11", "中国电信"},
        {"20", "中国铁通"},
        {"04", "全球卫星电话"},
    }};
    // A code must match one of the two-digit entries exactly; any other code gives "".
    for (const auto& [mnc, name] : table)
        if (mnc == code) return std::string(name);
    return {};
}

// carrierForNetworkCode with an empty country gives "", so this always returns kCannotObtain.
std::string QXSysytemParameters::curNetworkOperators() {
    // No SIM and no telephony service on this machine: there is no carrier to name.
    return orCannotObtain(carrierForNetworkCode("", ""));
}

std::string QXSysytemParameters::curClientVersion() {
    fnd::Value version = fnd::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    // A missing or null version becomes "" and therefore kCannotObtain.
    std::string text = version.isNil() || version.isNull() ? std::string() : version.stringValue();
    return orCannotObtain(text);
}

std::string QXSysytemParameters::curIOSVersion() {
    std::string name = fnd::device::systemName(), version = fnd::device::systemVersion();
    // When only one of the two texts is empty, the other is still joined with a space.
    if (name.empty() && version.empty()) return kCannotObtain;
    return name + " " + version;
}

// The unsigned count is returned unchanged as a long.
long QXSysytemParameters::reportedProcessorCount(unsigned count) { return static_cast<long>(count); }

long QXSysytemParameters::curCPUCount() { return reportedProcessorCount(fnd::device::processorCount()); }

QXSysytemParameters::Chips QXSysytemParameters::chipsForMachine(std::string_view machine) {
    for (const auto& row : machineTable())
        if (std::find(row.machines.begin(), row.machines.end(), machine) != row.machines.end()) return row.chips;
    // "Unknown" is not empty, so curCPUModel and curPhoneGPUName pass it through instead of
    // kCannotObtain.
    return {"Unknown", "Unknown"};
}

std::string QXSysytemParameters::curCPUModel() {
    return orCannotObtain(chipsForMachine(fnd::device::machine()).processor);
}

std::string QXSysytemParameters::curCPUUsageForApp() {
    // The usage is multiplied by 100 and kept to two decimals: 0.1234 gives "12.34".
    return fnd::format("%.2f", fnd::device::processorUsage() * 100.0);
}

std::string QXSysytemParameters::curPhoneMemorySize() {
    // Shifting by 20 gives whole megabytes: 2147483648 bytes gives "2048MB".
    return fnd::format("%ldMB", static_cast<long>(fnd::device::physicalMemory() >> 20));
}

std::string QXSysytemParameters::memoryUsageText(std::uint64_t usedBytes, std::uint64_t totalBytes) {
    long usedMB = static_cast<long>(usedBytes >> 20);
    long totalMB = static_cast<long>(totalBytes >> 20);
    // Less than 1 MB in use, or no known total, gives kCannotObtain.
    if (usedMB < 1 || totalMB <= 0) return kCannotObtain;
    long percent = usedMB * 100 / totalMB;  // whole numbers, as the text has always shown
    // With 300 MB in use out of 2048 MB, 30000 / 2048 gives 14, shown as 14.00.
    return fnd::format("当前手机使用内存为%ldMB，占总内存%.2f", usedMB, static_cast<double>(percent));
}

std::string QXSysytemParameters::curMemoryUsageForApp() {
    return memoryUsageText(fnd::device::memoryInUse(), fnd::device::physicalMemory());
}

std::string QXSysytemParameters::curPhoneGPUModel() {
    // No graphics context is made just to ask for a driver version.
    return kCannotObtain;
}

std::string QXSysytemParameters::curPhoneGPUName() {
    // Uses the same machine table lookup as curCPUModel, taking the graphics chip.
    return orCannotObtain(chipsForMachine(fnd::device::machine()).graphics);
}

// Always kCannotObtainNow.
std::string QXSysytemParameters::curPhoneGPUSize() { return kCannotObtainNow; }

std::string QXSysytemParameters::curPhoneBrand() {
    std::string model = fnd::device::model();
    // An empty device model falls back to the fixed brand text.
    return model.empty() ? "苹果" : model;
}

// The raw machine identifier, the same one used for the chip lookups.
std::string QXSysytemParameters::curPhoneModel() { return orCannotObtain(fnd::device::machine()); }
