// The question search (storyboard "QXSearch", made by `newThis`, shown
// without the navigation bar, pushed by the home screen after its login
// gate). The field opens with the keyboard; its return key searches the
// text as typed from page 0; a list of 20 rows or more offers the load-more
// footer, which asks the next page of the keyword of the list shown, never
// the edited field, so rows of two keywords never mix (`PagedList`; a late
// page of an earlier search is dropped). No
// hits show the panel "没有找到与 “%@” 相关的题目" in place of the table; a
// search that fails says why (the server's text, else "网络不给力啊!"): over
// the rows it keeps for two seconds, in their place with "重新加载" when
// there are none. A search asked under a login session that has ended
// (where the service is on the API's own origin) only ends its wait: the
// rows or the panel stay as they were. A
// row opens the question's analysis, the "Main" scene
// "YVFuXiNoteDetailViewController", with the hit's kind as its layout, its
// id and the title "题目解析". Leaving drops everything.
#pragma once

#include <memory>
#include <string>

#include "home/QXSearchModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/ListSource.h"
#include "shell/PagedList.h"
#include "shell/QXUViewController.h"

class QXSearch_RootViewController : public QXUViewController, public ListSource<>, public ui::TextFieldDelegate {
public:
    void viewDidLoad() override;

    void onDismiss(const fnd::ObjectPtr& sender);
    bool textFieldShouldReturn(const std::shared_ptr<ui::TextField>& textField) override;

    static void outlets(ui::OutletTable<QXSearch_RootViewController>& table);

    static constexpr std::size_t kPageSize = 20;

    // The hits, 20 a page from 0 (the service is sent page + 1).
    std::shared_ptr<PagedRows<QXSearchModelPtr>> list;

    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::TextField> searchBar;
    std::shared_ptr<ui::ImageView> searchBarIcon;
    std::weak_ptr<ui::View> noDataView;
    std::weak_ptr<ui::Label> noDataTitleLabel;

    static constexpr const char* kLoadFailed = "网络不给力啊!";

protected:
    // A row a hit; a tap opens the question's analysis.
    long rowCount() override { return static_cast<long>(list->rows().size()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

private:
    void setUpField();
    void setUpTable();
    void requestGetSearch(const PagedList::Ask& ask, PagedList::Reply reply);
    void updateUserInterface();
    std::string fieldText() const;

    // The answer being handed to the list is an ended session's.
    bool endedSessionAnswer_ = false;
};
