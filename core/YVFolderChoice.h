// The settings switch "选择收藏夹": whether a new favourite goes through the
// folder chooser or straight into the default folder. Every favourite
// button reads it here, so that all of them agree on what the stored text
// means (the settings screen writes "1" and "0", the first run "1").
#pragma once

class YVFolderChoice {
public:
    static constexpr const char* kSwitchKey = "ISEnableChooseCollectField";

    // True when the switch's integer value is 1.
    static bool opensChooser();
};
