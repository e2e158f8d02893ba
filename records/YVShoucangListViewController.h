// The favourites filed in one of the candidate's folders (storyboard
// "Main", scene "YVShoucangListViewController", titled "收藏"), opened from
// the review centre's favourites by the segue "fuxitoshoucanglist" with the
// folder's id (`setId1`). The whole folder comes in one reply of
// "remember/listRemeByFId"; rows are 50 high, a question's or a lesson's
// icon beside the entry's name. A tap opens the lesson (typ 1) or else the
// question (YVFavouriteOpener, silent); a swipe's "删除" cancels the
// favourite ("remember/addOrCancelReme" with its typ and id), shows the
// server's words and reads the folder again. The folder is read when the
// screen loads and after each removal, not on coming back to it.
#pragma once

#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "records/YVFavouriteOpener.h"

class YVShoucangListViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 50;
    static constexpr const char* kTitle = "收藏";

    void setId1(const std::string& value) { id1 = value; }

    void viewDidLoad() override;
    // Reads the folder and shows it.
    void loadData();

    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    bool tableView_canEditRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void tableView_commitEditingStyle_forRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                        ui::TableViewCellEditingStyle style,
                                                        const ui::IndexPath& indexPath) override;

    // The folder's id, as text.
    std::string id1;
    // The folder's entries, in the server's order.
    fnd::Array collectData;
    std::weak_ptr<ui::TableView> table;

    static void outlets(ui::OutletTable<YVShoucangListViewController>& outletTable) {
        outletTable.outlet("table", &YVShoucangListViewController::table);
    }

private:
    void listArrived(const ServerAnswer& answer);
    void removed(const ServerAnswer& answer);
    fnd::Value entryAt(const ui::IndexPath& indexPath) const;

    std::shared_ptr<YVFavouriteOpener> opener_;
};
