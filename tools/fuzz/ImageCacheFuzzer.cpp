// A file in the picture cache's folder holding anything (a damaged entry, a
// stray file, an entry written for another address): reading it gives the
// picture stored under that address or nothing, and the start's pruning
// removes it or keeps it, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/FileUtil.h"
#include "platform/net/ImageCache.h"

namespace {

constexpr std::string_view kKey = "http://127.0.0.1/home/picture/banner1.jpg";

std::shared_ptr<net::ImageCache> cache() {
    static const auto instance = std::make_shared<net::ImageCache>(
        std::filesystem::temp_directory_path() / ("qd-fuzz-imagecache-" + std::to_string(::getpid())));
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto images = cache();
    const auto file = images->defaultCachePathForKey(kKey);
    if (!fnd::writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size), true)) return 0;
    images->clearMemory();
    if (auto picture = images->imageDataFromDiskCache(kKey)) {
        // What it gives lies within the file.
        if (picture->size() > size) __builtin_trap();
    }
    (void)images->imageDataFromDiskCache("http://127.0.0.1/other.jpg");
    images->cleanDisk();
    (void)images->diskSize();
    return 0;
}
