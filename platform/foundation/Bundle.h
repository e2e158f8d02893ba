// The application bundle: resources found by name and type under resources/
// (the installed copy, or the source tree's when running from a build), and
// the information dictionary (resources/Info.json).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace fnd {

class Bundle {
public:
    static Bundle& main();

    // The resources folder: $QD_RESOURCES, else share/quorexdurel/resources
    // beside the executable's folder, else the source tree's.
    const std::filesystem::path& resourcesPath() const { return root_; }
    void setResourcesPath(std::filesystem::path root);

    // `pathForResource:ofType:` — the first file named "<name>.<type>" (or
    // "<name>" when the type is empty) anywhere under the resources folder,
    // shallower folders first. Nothing when there is none.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type) const;

    const Value& infoDictionary() const { return info_; }
    Value objectForInfoDictionaryKey(std::string_view key) const { return info_[key]; }

private:
    Bundle();
    void load();

    std::filesystem::path root_;
    Value info_;
    struct Index;
    std::shared_ptr<Index> index_;
};

}  // namespace fnd
