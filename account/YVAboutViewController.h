// The about screen, the scene "YVAboutViewController" of the storyboard
// "Main" (the settings' segue "gotoabout"): the application's name and
// version, "QuorexDurel v<client version>", in `_mpVersionNOLabel`; its
// showing is the analytics page "About".
#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ViewController.h"

class YVAboutViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::weak_ptr<ui::Label> _mpVersionNOLabel;

    static void outlets(ui::OutletTable<YVAboutViewController>& table) {
        table.outlet("_mpVersionNOLabel", &YVAboutViewController::_mpVersionNOLabel);
    }
};
