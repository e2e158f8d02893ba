// Ready-to-show texts about the device and its network, for the lesson
// complaint report, the request headers and the about screen. Answers that
// the machine cannot give read "无法获取" (or "暂时无法获取" for now).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

class QXSysytemParameters {
public:
    using SpeedBlock = std::function<void(const std::string& download, const std::string& upload)>;

    // "no network", "Wifi", a cellular generation, else "暂时无法获取".
    static std::string curNetStatus();
    // [bytes received, bytes sent] over the interfaces; nothing when they cannot be read.
    static fnd::Value netBandData();
    // Returns at once; about 1 s later, on the UI thread, the block gets the
    // download and upload speed texts of that second.
    static void curNetSpeed(SpeedBlock block);
    // 900 → "900 B/s", 901 → "1 KB/s", 2,000,000 → "2 MB/s".
    static std::string humanReadableSpeedFromSpeed(double bytesPerSecond);
    static std::string curNetworkOperators();
    static std::string curClientVersion();
    static std::string curIOSVersion();
    static long curCPUCount();
    static std::string curCPUModel();
    static std::string curCPUUsageForApp();
    static std::string curPhoneMemorySize();
    static std::string curMemoryUsageForApp();
    static std::string curPhoneGPUModel();
    static std::string curPhoneGPUName();
    static std::string curPhoneGPUSize();
    static std::string curPhoneBrand();
    static std::string curPhoneModel();

    // --- the tables behind the texts, answerable without a device
    // The generation text of a radio access technology ("LTE" → "4G").
    static std::string cellularGenerationText(std::string_view radioAccessTechnology);
    // The carrier for a Chinese mobile network code; "" for others.
    static std::string carrierForNetworkCode(std::string_view isoCountryCode, std::string_view networkCode);
    struct Chips {
        std::string processor;
        std::string graphics;
    };
    static Chips chipsForMachine(std::string_view machine);
    // The processor count as reported: 0 for none, the count otherwise.
    static long reportedProcessorCount(unsigned count);
    // "当前手机使用内存为%ldMB，占总内存%.2f", or "无法获取" unless used ≥ 1 MB and total > 0.
    static std::string memoryUsageText(std::uint64_t usedBytes, std::uint64_t totalBytes);
};
