// The system messages (scene "QXSystemMsgMainViewController" of the
// storyboard "QXSystemMsgMain", opened by the user centre's row "系统消息"):
// one card per message, reloaded from page 1 each time the screen comes
// into view (even while an earlier reload is on its way, which is then
// dropped), further pages through the footer as the end comes into view.
// The paging is the screen's PagedList (pages of ten from 1, more while
// the last page was full), over the proxy's request and reading of a page.
// Each reply's text shows as a short toast at the bottom ("刷新成功!", or
// why it failed), and a footer reached with no more to come says
// "没有更多消息了!". "系统消息为空" only for an accepted empty list: a first
// page that fails says why over the list, with "重新加载" (a pull does the
// same). A live-lesson notice (type 10) opens the notice screen; every
// other message the older detail. Opening an unread message reports it
// read; its dot goes with the next reload.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "shell/ListSource.h"
#include "shell/PagedList.h"
#include "shell/QXUViewController.h"

class QXSystemMsgMainViewController : public QXUViewController, public ListSource<> {
public:
    static constexpr long kEmptyViewTag = 11355503;
    static constexpr const char* kEmptyText = "系统消息为空";
    static constexpr double kToastSeconds = 1.0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Page one again (what the header's pull does).
    void refreshHeader();
    // The next page, or "没有更多消息了!" when none may come (what the footer does).
    void refreshFooter();

    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // Reports the message read when it is not yet.
    void checkMsgStatus(const fnd::Value& message);

    // The messages listed, in the order of their cards.
    const fnd::Array& messages() const { return list_->rows(); }
    const PagedList& paging() const { return *list_; }

    std::weak_ptr<ui::TableView> tableView;

    static void outlets(ui::OutletTable<QXSystemMsgMainViewController>& table);

protected:
    // An empty list keeps one card, as high as the screen, under the empty state.
    long rowCount() override;
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

private:
    void makeList();
    void replied();
    void settled();
    void toast(const std::string& text);
    void sayNoMore();
    void showEmptyState(bool empty);
    void tryAgain();
    // The message of a card; nothing for the empty list's card.
    const fnd::Value* messageAt(long row) const;

    std::shared_ptr<PagedRows<fnd::Value>> list_;
    // Why the last refresh failed, while no message is shown; nothing once a page came.
    std::optional<std::string> loadFailure_;
};
