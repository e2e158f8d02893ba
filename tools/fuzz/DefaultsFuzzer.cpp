// A user-defaults file of any content: the store opens it (starting empty,
// the file kept aside, when it is damaged), answers reads and writes it back.
// Each input starts in an empty folder: the files kept aside go with it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/UserDefaults.h"

namespace {

std::filesystem::path storeFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qd-fuzz-defaults-" + std::to_string(::getpid())) / "fuzz.defaults";
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = storeFile();
    std::error_code error;
    std::filesystem::remove_all(file.parent_path(), error);
    if (!fnd::writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    fnd::UserDefaults defaults(file);
    for (const auto& [key, value] : defaults.dictionaryRepresentation()) {
        (void)defaults.stringForKey(key);
        (void)defaults.integerForKey(key);
        (void)defaults.doubleForKey(key);
        (void)value.description();
    }
    defaults.setObject("fuzz", "UserID");
    (void)defaults.synchronize();
    return 0;
}
