// The exam-region chooser, the scene "YVKaoQuViewController" of the
// storyboard "Main": the candidate's regions in the upper area (a 1.0 s
// press shows a region's delete badge; "国考" can never be removed) and the
// regions on offer in the lower area (a tap adds one, and a copy of it flies
// to its place above). Every change goes to the server, after which both
// lists are fetched again; nothing is stored on the device.
//
// It lives in account/ because every screen of "Main" must be linked
// wherever "Main" is loaded, and the login screen is.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/ServerAnswer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class ScrollView;
class View;
}  // namespace ui

class KaoQuButton;

class YVKaoQuViewController : public ui::ViewController {
public:
    static constexpr long kChosenTagBase = 1000;

    void viewDidLoad() override;

    void loadData();
    void createUI();
    void click(const std::shared_ptr<KaoQuButton>& button);
    void editWithtag(long tag);
    void Delete(const std::shared_ptr<ui::Button>& badge);
    // A region button's long press has begun.
    void longPressed(KaoQuButton& button);

    std::shared_ptr<ui::ScrollView> bgScrollView;
    std::shared_ptr<ui::View> view1;
    std::shared_ptr<ui::View> view2;
    fnd::Array userProvList;
    fnd::Array systemProvList;

private:
    void listsLoaded(const ServerAnswer& answer);
    std::shared_ptr<KaoQuButton> makeButton(const std::shared_ptr<ui::View>& area, const fnd::Value& region, long index,
                                            bool chosen);
    void added(const std::shared_ptr<KaoQuButton>& button, long chosenBefore, const ServerAnswer& answer);
    void removed(const std::shared_ptr<KaoQuButton>& button, const ServerAnswer& answer);
    void flyCopy(const std::shared_ptr<KaoQuButton>& button, long chosenBefore);
    // The regions whose change is with the server take no taps: the server
    // toggles, so a second tap would undo the first.
    bool isWaiting(const fnd::Value& region) const;
    static std::string idOf(const fnd::Value& region);

    std::set<std::string> waiting_;
    std::shared_ptr<KaoQuButton> copy_;
};
