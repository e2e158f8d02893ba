// A storyboard many features add to is written as several files:
// resources/storyboards/<name>.json (if any) and every
// resources/storyboards/<name>/*.json, read together as one storyboard (a
// scene identifier once across them, at most one initial scene, segues and
// stacks from one file into another), so each feature edits its own file.
// Storyboard::storyboardWithName and Storyboard::exists read the parts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/InterfaceLoader.h"

namespace ui::interface {

// One file of a storyboard: its name as errors give it ("Main/account.json") and its parsed JSON.
struct StoryboardPart {
    std::string file;
    fnd::Value json;
};

// The files of the storyboard's folder, in name order, so a storyboard reads
// the same on every machine; none when there is no folder.
std::vector<std::filesystem::path> storyboardPartFiles(const std::string& name);

// The parts' scenes as one storyboard named `file`; a fault names the part it is in.
std::shared_ptr<const StoryboardDescription> parseStoryboard(const std::string& file,
                                                             const std::vector<StoryboardPart>& parts);

}  // namespace ui::interface
