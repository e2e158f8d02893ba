// The first-run guide: whether it is due, the guide pages over the window
// with their two ways out, and the record that it was left. The desktop and
// the home screen both show it through this class.
//
// "isFirst" absent means a first run: the guide is due, and the favourite
// folder choice ("ISEnableChooseCollectField") starts switched on when the
// key is absent; a choice already stored (the candidate may have used the
// settings before leaving the guide) is never overwritten. Builds without
// the guide stored "isFirst" at the first appearance of the home screen, so
// "isFirst" alone does not prove the guide was seen: leaving the guide also
// stores the marker "guideSeen", and an installation with "isFirst" but
// without the marker sees the guide once more.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "shell/YVYinDaoTuView.h"

class YVFirstRunGuide : public fnd::Object {
public:
    // Whether the guide is to be shown now; on a first run also stores the
    // folder choice's default when no choice is stored (written at once).
    static bool beginIfDue();
    // Whether the guide is due, without changing anything.
    static bool isDue();
    // The guide was left by its login or register button: stores "isFirst"
    // ({"11": "11"}) and the marker, written at once.
    static void finish();

    // Covers the application's window below the status bar with the guide pages. Their
    // login button takes the pages away and records the first run as over;
    // their register button does the same, then calls `registration` (the
    // owner opens the registration screen). Nothing without a window or
    // without the guide's nib; the guide already on the window when one is
    // (its own registration kept).
    static std::shared_ptr<YVFirstRunGuide> show(std::function<void()> registration);

    // The login button.
    void login();
    // The register button.
    void regist();
    // Whether the pages are on the window (not yet left).
    bool isShowing() const;
    const std::shared_ptr<YVYinDaoTuView>& pages() const { return pages_; }

    static constexpr const char* kFirstRunKey = "isFirst";
    static constexpr const char* kSeenKey = "guideSeen";
    static constexpr const char* kFolderChoiceKey = "ISEnableChooseCollectField";
    static constexpr double kStatusBarHeight = 20;

private:
    std::shared_ptr<YVYinDaoTuView> pages_;
    std::function<void()> registration_;
};
