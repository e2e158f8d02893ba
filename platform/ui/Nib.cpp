/*
 * Reads each nib description from disk once per name into a process-wide cache. Each load then
 * builds fresh top-level objects from the cached description, until clearCache empties the cache.
 */
#include "platform/ui/Nib.h"

#include <map>

#include "platform/ui/InterfaceLoader.h"

namespace ui {

namespace {

std::map<std::string, std::shared_ptr<const NibDescription>>& cache() {
    static std::map<std::string, std::shared_ptr<const NibDescription>> nibs;
    return nibs;
}

}  // namespace

bool Nib::exists(const std::string& name) { return interface::descriptionExists("nibs", name); }

std::shared_ptr<const NibDescription> Nib::description(const std::string& name) {
    // A cached name is answered without reading the file again, so edits show only after
    // clearCache.
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    std::string file = name + ".json";
    auto nib = interface::parseNib(file, interface::readFile(interface::descriptionPath("nibs", name).string(), file));
    // If reading or parsing throws, this line is never reached, so nothing is cached and the next
    // call retries.
    cache()[name] = nib;
    return nib;
}

std::vector<fnd::ObjectPtr> Nib::loadNibNamed(const std::string& name, const fnd::ObjectPtr& owner) {
    return interface::instantiate(*description(name), owner).topLevelObjects;
}

void Nib::clearCache() { cache().clear(); }

}  // namespace ui
