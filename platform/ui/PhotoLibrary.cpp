/*
 * Finds the Pictures folder under the sandbox home and lists the picture files in it by extension.
 * When the folder does not exist, it is created and the bundled sample pictures are copied into
 * it. Errors from opening folders, creating them and copying files come back as error codes and
 * are logged.
 */
#include "platform/ui/PhotoLibrary.h"

#include <algorithm>
#include <system_error>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

namespace ui {

namespace {

void seed(const std::filesystem::path& folder) {
    std::filesystem::path samples = fnd::Bundle::main().resourcesPath() / "SamplePictures";
    std::error_code error;
    // If the samples folder cannot be opened, the loop runs zero times and the error is logged
    // below.
    for (const auto& entry : std::filesystem::directory_iterator(samples, error)) {
        if (!PhotoLibrary::isPictureFile(entry.path())) continue;
        // skip_existing leaves a picture that is already in the folder untouched.
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::skip_existing, error);
    }
    if (error) fnd::logWarning("photo library: sample pictures not copied: %@", error.message());
}

}  // namespace

std::filesystem::path PhotoLibrary::folder() {
    std::filesystem::path folder = fnd::sandbox::home() / "Pictures";
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        // Seeding happens only when this call made the directory, so a folder that is already
        // there, even an empty one, is not filled again.
        if (std::filesystem::create_directories(folder, error)) seed(folder);
        if (error) fnd::logWarning("photo library: %@", error.message());
    }
    return folder;
}

bool PhotoLibrary::isPictureFile(const std::filesystem::path& path) {
    std::string extension = fnd::text::lowercased(path.extension().string());
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

std::vector<std::filesystem::path> PhotoLibrary::pictures() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
        // Directories and other entries that are not regular files are skipped, even with a
        // picture extension.
        if (entry.is_regular_file(error) && isPictureFile(entry.path())) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace ui
