// The exam-region chooser, the scene "YVKaoQuViewController" of the
// storyboard "Main": the candidate's regions in the upper area (a 1.0 s
// press shows a region's delete badge; "国考" can never be removed) and the
// regions on offer in the lower area (a tap adds one, and a copy of it flies
// to its place above). Every change goes to the server; an accepted one
// shows at once (an added region among the candidate's, a removed one out of
// them), and both lists are fetched again. A reading of the lists sent
// before the latest accepted change was answered, or older than the lists
// shown, is dropped: it would offer a chosen region again, and a tap on it
// would remove it. Nothing is stored on the device. The lists are the
// candidate's: after another login (a login screen pushed over the chooser)
// they are read again for the new session.
//
// It lives in account/ because every screen of "Main" must be linked
// wherever "Main" is loaded, and the login screen is.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/ReadingOrder.h"
#include "core/SessionReader.h"
#include "core/ServerAnswer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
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
    void listsLoaded(const ReadingOrder::Ticket& reading, const ServerAnswer& answer);
    std::shared_ptr<KaoQuButton> makeButton(const std::shared_ptr<ui::View>& area, const fnd::Value& region, long index,
                                            bool chosen);
    void added(const std::shared_ptr<KaoQuButton>& button, const ServerAnswer& answer);
    void removed(const std::shared_ptr<KaoQuButton>& button, const ServerAnswer& answer);
    // What an accepted toggle left, drawn at once: an added region among the
    // candidate's (its slot there is returned), a removed one out of them;
    // where a removed region goes among those on offer, the reading says.
    long regionAdded(const fnd::Value& region);
    void regionRemoved(const fnd::Value& region);
    // A copy of the added region flies from where it was offered (`start`,
    // in the scroll view) to its slot among the candidate's.
    void flyCopy(const fnd::Value& region, ui::Rect start, long slot);
    // The regions whose change is with the server take no taps: the server
    // toggles, so a second tap would undo the first.
    bool isWaiting(const fnd::Value& region) const;
    static std::string idOf(const fnd::Value& region);

    std::set<std::string> waiting_;
    // The readings of the lists, both one item.
    ReadingOrder readings_;
    std::shared_ptr<KaoQuButton> copy_;
    std::shared_ptr<SessionReader> sessionReads_;
};
