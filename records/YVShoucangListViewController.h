// The favourites filed in one of the candidate's folders (storyboard
// "Main", scene "YVShoucangListViewController", titled "收藏"), opened from
// the review centre's favourites by the segue "fuxitoshoucanglist" with the
// folder's id (`setId1`). The whole folder comes in one reply of
// "remember/listRemeByFId"; rows are 50 high, a question's or a lesson's
// icon beside the entry's name. A tap opens the lesson (typ 1) or else the
// question (YVFavouriteOpener, silent); an entry the server refuses shows
// its words and the folder is read again, so the gone entry leaves. A
// swipe's "删除" cancels the favourite ("remember/addOrCancelReme" with its
// typ and id), shows the server's words, takes the entry's row away and
// reads the folder again. The folder is read when the screen loads, after
// each removal or refused tap, and each time the screen comes back on
// screen (from an entry's page, where its favourite may have been
// cancelled): the rows stay on show until the answer, and stay when it
// does not come. A reading is dropped when it was sent before a removal
// answered since or is older than the reading shown (ReadingOrder), so a
// late one never lists a removed entry again; nothing waits on a reading.
#pragma once

#include <memory>
#include <string>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "records/YVFavouriteOpener.h"
#include "shell/ListSource.h"

class YVShoucangListViewController : public ui::ViewController, public ListSource<> {
public:
    static constexpr double kRowHeight = 50;
    static constexpr const char* kTitle = "收藏";

    void setId1(const std::string& value) { id1 = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Reads the folder and shows it.
    void loadData();

    // A swipe offers "删除" on every entry.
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

protected:
    // A row an entry of the folder.
    long rowCount() override { return static_cast<long>(collectData.size()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) override;

private:
    // The folder's readings are of the whole list.
    static constexpr const char* kWholeFolder = "";

    void listArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer);
    void removed(const fnd::Value& entry, const ServerAnswer& answer);
    fnd::Value entryAt(const ui::IndexPath& indexPath) const;

    std::shared_ptr<YVFavouriteOpener> opener_;
    ReadingOrder readings_;
    // Whether the screen has been on screen before: its first appearance shows what viewDidLoad asked.
    bool appeared_ = false;
};
