/*
 * Shows one article's comments. YVNewsPages decides which page to ask and calls loadData with it.
 * loadData sends "comment/list", hands the reply back to pages.received, and then pageArrived
 * reloads the rows and ends the pull-to-refresh state. MyTableView receives forwarded scroll
 * events and calls myTableViewLoadDataAgain when the user pulls to refresh. commentRowHeight sizes
 * both the row and its text label, so the two always agree. The analytics page view begins on
 * appearance and ends on disappearance.
 */
#include "account/news/YVCommentListViewController.h"

#include "core/QXSimpleAPI.h"
#include "core/ServerRequest.h"
#include "account/news/YVCommListTableViewCell.h"
#include "account/news/YVLoadingRowCell.h"
#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/netimage/URLImage.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "shell/HexColor.h"
#include "shell/YVTimeManager.h"

QD_REGISTER_UI_CLASS(YVCommentListViewController);

void YVCommentListViewController::outlets(ui::OutletTable<YVCommentListViewController>& table) {
    table.outlet("table", &YVCommentListViewController::table);
}

void YVCommentListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = "查看评论";
    if (auto list = table.lock()) {
        auto me = self<YVCommentListViewController>();
        list->setDataSource(me);
        list->setDelegate(me);
        list->myTable_delegate = me;
        list->setfreshHeaderView(true);
    }
    // The first page is asked at once. A session change restarts from page 1 in the same way.
    pages.restart();
    sessionReads_ = SessionReader::watch(self<YVCommentListViewController>(),
                                         fnd::bindToOwner<>(this, [this] { pages.restart(); }));
}

void YVCommentListViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void YVCommentListViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

void YVCommentListViewController::loadData(const PagedList::Ask& ask, PagedList::Reply reply) {
    // Page and size are sent as text, e.g. page 3 becomes "3" and size "10".
    fnd::Value parameters(fnd::Dictionary{{"page", fnd::format("%llu", static_cast<unsigned long long>(ask.page))},
                                          {"size", std::to_string(YVNewsPages::kPageSize)},
                                          {"newsInfoId", newsInfoId}});
    ServerRequest{"comment/list", parameters, ServerRequest::Road::OldStyle}.send(
        this, [this, reply = std::move(reply)](const ServerAnswer& answer) {
            // received reports whether this reply brought records for the current request.
            pageArrived(pages.received(reply, answer), answer);
        });
}

void YVCommentListViewController::pageArrived(bool brought, const ServerAnswer& answer) {
    // Only answers whose error says it failed are logged.
    if (!answer && answer.error().failed()) fnd::logWarning("Error: %@", answer.error().textOr(""));
    if (brought) {
        if (auto list = table.lock()) list->reloadData();
        return endFresh();
    }
    // Nothing new: the loading row that ending the refresh state makes again
    // asks nothing now; scrolled away and back, it asks the page again.
    endFresh();
}

// A pull to refresh asks for page 1 whatever is in flight.
void YVCommentListViewController::myTableViewLoadDataAgain() { pages.restart(); }

void YVCommentListViewController::endFresh() {
    if (auto list = table.lock()) list->doneLoadingTableViewData();
}

double YVCommentListViewController::commentRowHeight(const std::string& text) {
    ui::Size size =
        QXSimpleAPI::getContentSizeWithText(text, ui::Font::systemFontOfSize(kTextFontSize), {kTextWidth, 2000});
    // The text is measured at 16 points within 255 wide, with its height capped at 2000; e.g. a
    // 40-point text gives 40 + 12 + 40 = 92.
    return size.height + 12 + 40;
}

long YVCommentListViewController::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
    return pages.rowCount();
}

double YVCommentListViewController::tableView_heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                                      const ui::IndexPath& indexPath) {
    // The loading row is 30 tall; every other row is sized from its comment text.
    if (pages.isLoadingRow(indexPath.row)) return YVLoadingRowCell::kHeight;
    return commentRowHeight(textfields::textOrEmpty(pages.records().at(indexPath.row)["newsCommentText"]));
}

ui::TableViewCellPtr YVCommentListViewController::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    if (pages.isLoadingRow(indexPath.row)) {
        auto cell = YVLoadingRowCell::dequeue(tableView);
        // The pages decide whether showing the loading row asks for the next page.
        pages.next(tableView, indexPath);
        return cell;
    }
    const fnd::Value& record = pages.records().at(indexPath.row);
    auto cell = std::dynamic_pointer_cast<YVCommListTableViewCell>(
        tableView->dequeueReusableCellWithIdentifier("YVCommListTableViewCell", indexPath));
    if (!cell) return std::make_shared<ui::TableViewCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (auto picture = cell->ego.lock()) {
        // Rounds and clips the author picture; the default image shows until the picture at
        // "iconName" loads.
        picture->layer().setCornerRadius(19);
        picture->setClipsToBounds(true);
        netimage::setImageWithURL(picture, textfields::textOrEmpty(record["iconName"]),
                                  ui::Image::imageNamed("default_image.png"));
    }
    std::string text = textfields::textOrEmpty(record["newsCommentText"]);
    if (auto label = cell->content.lock()) {
        label->setNumberOfLines(0);
        label->setFont(ui::Font::systemFontOfSize(kTextFontSize));
        label->setText(text);
        // The label starts at x 55, y 40 and is commentRowHeight − 52 tall, i.e. the measured text
        // height, e.g. 92 − 52 = 40.
        label->setFrame({55, 40, kTextWidth, commentRowHeight(text) - 52});
    }
    if (auto label = cell->name.lock()) {
        label->setText(textfields::textOrEmpty(record["nickname"]));
        label->setTextColor(BgColor::hexStringToColor("#23ACC4"));
    }
    if (auto label = cell->date.lock()) label->setText(YVTimeManager::string2WithDate(record["createTime"]));
    return cell;
}

void YVCommentListViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    auto list = table.lock();
    // Only the comment table's own scrolling is forwarded.
    if (list && scrollView == list) list->myScrollViewDidScroll(scrollView);
}

void YVCommentListViewController::scrollViewDidEndDragging_willDecelerate(
    const std::shared_ptr<ui::ScrollView>& scrollView, bool decelerate) {
    // End of dragging is forwarded for whichever scroll view sends it.
    if (auto list = table.lock()) list->myScrollViewDidEndDragging(scrollView, decelerate);
}
