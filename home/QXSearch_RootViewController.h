// The question search (storyboard "QXSearch", made by `newThis`, shown
// without the navigation bar, pushed by the home screen after its login
// gate). The field opens with the keyboard; its return key searches the
// text as typed from page 0; a list of 20 rows or more offers the load-more
// footer, which asks the next page of the list shown (QXSearchPaging). No
// hits show the panel "没有找到与 “%@” 相关的题目" in place of the table; a
// search that fails says why (the server's text, else "网络不给力啊!"): over
// the rows it keeps for two seconds, in their place with "重新加载" when
// there are none. A
// row opens the question's analysis, the "Main" scene
// "YVFuXiNoteDetailViewController", with the hit's kind as its layout, its
// id and the title "题目解析". Leaving drops everything.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "home/QXSearchPaging.h"
#include "shell/YVKongView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/QXUViewController.h"

class QXSearch_RootViewController : public QXUViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::TextFieldDelegate {
public:
    void viewDidLoad() override;

    void onDismiss(const fnd::ObjectPtr& sender);
    bool textFieldShouldReturn(const std::shared_ptr<ui::TextField>& textField) override;
    // The footer's action.
    void refresFooterRereshing();

    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;

    static void outlets(ui::OutletTable<QXSearch_RootViewController>& table);

    const QXSearchPaging& paging() const { return paging_; }

    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::TextField> searchBar;
    std::shared_ptr<ui::ImageView> searchBarIcon;
    std::weak_ptr<ui::View> noDataView;
    std::weak_ptr<ui::Label> noDataTitleLabel;
    std::weak_ptr<ui::RefreshFooter> footer;

    static constexpr const char* kLoadFailed = "网络不给力啊!";

private:
    void setUpField();
    void setUpTable();
    void requestGetSearch(const std::optional<QXSearchPaging::Ask>& ask);
    void receive(const QXSearchPaging::Ask& ask, const std::shared_ptr<QXHttpObject>& envelope);
    void updateUserInterface();
    void tryAgain();
    std::string fieldText() const;

    QXSearchPaging paging_;
    // The word of a first page that failed while no rows were shown; nothing once a page came.
    std::optional<std::string> failedWord_;
    std::string failureText_;
    std::shared_ptr<YVKongView> failureNote_;
};
