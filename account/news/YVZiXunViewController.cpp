/*
 * Shows news columns as a strip of tabs above horizontally paged lists, one list per column, all
 * built from the "news/type" answer. Each column is keyed by its 1-based position n: its tab has
 * tag n, its list has tag n + kTableTagBase, and its entry in columns sends page requests back
 * through requestPage. Choosing a column, by tapping a tab, paging sideways or pulling down a
 * list, runs typeClick, which lays out the bars, asks for the banner or shows the cached comment
 * count, and restarts the first page. In article columns the first row becomes an inline web
 * article whose comment count goes through counts_, so stale answers are dropped; the bottom bar
 * writes, lists and shares that article.
 */
#include "account/news/YVZiXunViewController.h"

#include <cmath>

#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "account/news/YVCommentListViewController.h"
#include "account/news/YVLoadingRowCell.h"
#include "account/news/YVNewsArticleHTML.h"
#include "account/news/YVNewsShare.h"
#include "account/news/YVWritePinglunViewController.h"
#include "account/news/YVZiXunDetailViewController.h"
#include "account/news/YVZiXunTableViewCell.h"
#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/netimage/URLImage.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVZiXunViewController);

namespace {

// Each list's tag is its column's tag plus this, and the data source methods subtract it again to
// find the column: column 2 owns list 12.
constexpr long kTableTagBase = 10;

// Pages, lists and headers are laid out in multiples of this width, so page n of the paging view
// starts at width × (n − 1).
double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// Builds the dictionary sent as request parameters.
fnd::Value textParameters(std::initializer_list<std::pair<const std::string, fnd::Value>> entries) {
    fnd::Dictionary dictionary;
    for (const auto& [key, value] : entries) dictionary.set(key, value);
    return fnd::Value(std::move(dictionary));
}

}  // namespace

// Binds the storyboard's outlet names and action selectors to the members and methods that handle
// them.
void YVZiXunViewController::outlets(ui::OutletTable<YVZiXunViewController>& table) {
    table.outlet("top_scroll", &YVZiXunViewController::top_scroll)
        .outlet("top_bottomLine", &YVZiXunViewController::top_bottomLine)
        .outlet("bgScrollView", &YVZiXunViewController::bgScrollView)
        .outlet("bottomView", &YVZiXunViewController::bottomView)
        .outlet("commBtn", &YVZiXunViewController::commBtn)
        .outlet("shareBtn", &YVZiXunViewController::shareBtn)
        .action("pinglun:", &YVZiXunViewController::pinglun)
        .action("commList:", &YVZiXunViewController::commList)
        .action("share:", &YVZiXunViewController::share);
}

void YVZiXunViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::whiteColor());
    viewRect = view()->frame();
    // The paging view reports to this controller so that a finished swipe can select its column in
    // scrollViewDidEndDecelerating.
    if (auto paging = bgScrollView.lock()) paging->setDelegate(self<YVZiXunViewController>());
    // The contribution call is read on its own; only setHeaderHeight and gotodetail use it, and
    // only when it arrived as a dictionary.
    loadZhenggao();
    confirmNewsType();
    // After another login readForSession reads again whatever depends on the session.
    sessionReads_ = SessionReader::watch(self<YVZiXunViewController>(),
                                         fnd::bindToOwner<>(this, &YVZiXunViewController::readForSession));
}

// --- columns

void YVZiXunViewController::loadZhenggao() {
    // A failed answer leaves zhenggaoDic as it was, so an earlier contribution call stays shown.
    ServerRequest{"news/getContribute", fnd::Value(fnd::Dictionary{}), ServerRequest::Road::OldStyle,
                  ServerRequest::Data::Dictionary}
        .send(this, [this](const ServerAnswer& answer) {
            if (answer) zhenggaoDic = answer->data();
        });
}

void YVZiXunViewController::confirmNewsType() {
    // The bar stays hidden until a column is chosen: typeClick shows it only for article columns.
    if (auto bar = bottomView.lock()) bar->setHidden(true);
    showBusy("栏目加载中...");
    ServerRequest{"news/type", fnd::Value(fnd::Dictionary{}), ServerRequest::Road::OldStyle, ServerRequest::Data::Array}
        .send(this, &YVZiXunViewController::columnsArrived);
}

void YVZiXunViewController::readForSession() {
    loadZhenggao();
    // With no columns yet there is nothing to refresh inside one, so the whole column list is
    // asked again.
    if (columns.empty()) return confirmNewsType();
    YVNewsColumn* shown = column(currentTag);
    // Only a banner column asks anything here; an article column's count is asked again when its
    // first page arrives.
    if (shown && !shown->isArticleColumn()) requestImportant(currentTag);
}

void YVZiXunViewController::columnsArrived(const ServerAnswer& answer) {
    if (!answer) {
        hideBusy();
        // A refusal shows the server's own words and uncovers the bottom bar; any other failure
        // shows a network message instead.
        if (answer.error().refused()) {
            ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
            if (auto bar = bottomView.lock()) bar->setHidden(false);
        } else {
            ui::StatusHUD::showErrorWithStatus("网络异常,请检查网络");
        }
        return;
    }
    auto strip = top_scroll.lock();
    auto paging = bgScrollView.lock();
    if (!strip || !paging) return;
    const double width = screenWidth();
    const double height = viewRect.height();
    // Every tab and list reports to this controller; their tags alone tell apart which column an
    // event concerns.
    auto me = self<YVZiXunViewController>();
    const fnd::Array& list = answer->data().array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const long tag = static_cast<long>(i) + 1;
        auto tab = ui::Button::buttonWithType(ui::ButtonType::Custom);
        // Tabs sit side by side at kTabWidth each, so tab n starts at kTabWidth × (n − 1).
        tab->setFrame({YVNewsColumn::kTabWidth * static_cast<double>(i), 0, YVNewsColumn::kTabWidth, kStripHeight});
        tab->setTitle(textfields::textOrEmpty(list[i]["name"]), ui::ControlState::Normal);
        tab->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
        tab->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
        tab->tag = tag;
        tab->addTarget(me, &YVZiXunViewController::typeClick, ui::ControlEvent::TouchUpInside);
        strip->addSubview(tab);

        auto table = std::make_shared<MyTableView>(ui::Rect{width * static_cast<double>(i), 0, width, height - 100},
                                                   ui::TableViewStyle::Plain);
        table->tag = tag + kTableTagBase;
        table->setDataSource(me);
        table->setDelegate(me);
        table->myTable_delegate = me;
        table->setfreshHeaderView(true);
        paging->addSubview(table);
        // emplace leaves an existing entry untouched, so the erase lets a second arrival of the
        // list replace the column under the same tag.
        columns.erase(tag);
        columns.emplace(tag, YVNewsColumn(tag, list[i]["id"], textfields::textOrEmpty(list[i]["name"]),
                                          [this, tag](const PagedList::Ask& ask, PagedList::Reply reply) {
                                              requestPage(tag, ask, std::move(reply));
                                          }));
    }
    const double count = static_cast<double>(list.size());
    strip->setContentSize({YVNewsColumn::kTabWidth * count, kStripHeight});
    paging->setContentSize({width * count, paging->bounds().height()});

    // Column 1 is chosen unless pageSelectedId names another column's id; both ids are compared as
    // formatted text, so a number and a string holding the same digits match.
    long chosen = 1;
    if (!pageSelectedId.isNil()) {
        const std::string wanted = fnd::format("%@", pageSelectedId);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (fnd::format("%@", list[i]["id"]) != wanted) continue;
            chosen = static_cast<long>(i) + 1;
            strip->setContentOffset({YVNewsColumn::kTabWidth * static_cast<double>(i), 0});
            break;
        }
    }
    // typeClick shows the bottom bar for the article columns that have one.
    if (auto tab = tabOf(chosen)) typeClick(tab);
    else hideBusy();
}

// Returns null for a tag with no column, which every caller checks before use.
YVNewsColumn* YVZiXunViewController::column(long tag) {
    auto it = columns.find(tag);
    return it == columns.end() ? nullptr : &it->second;
}

std::shared_ptr<MyTableView> YVZiXunViewController::tableOf(long tag) const {
    auto paging = bgScrollView.lock();
    if (!paging) return nullptr;
    // Only the pages themselves: the views inside a table carry tags of their
    // own (a banner's pictures are numbered 1, 2, … and may reach 11 and on).
    for (const auto& view : paging->subviews()) {
        auto table = std::dynamic_pointer_cast<MyTableView>(view);
        if (table && table->tag == tag + kTableTagBase) return table;
    }
    return nullptr;
}

// Tabs are found by their tag among the strip's buttons.
std::shared_ptr<ui::Button> YVZiXunViewController::tabOf(long tag) const {
    auto strip = top_scroll.lock();
    if (!strip) return nullptr;
    for (const auto& view : strip->subviews()) {
        if (auto tab = std::dynamic_pointer_cast<ui::Button>(view); tab && tab->tag == tag) return tab;
    }
    return nullptr;
}

std::string YVZiXunViewController::pageViewName() const {
    auto it = columns.find(currentTag);
    if (it == columns.end()) return {};
    // Only type ids 1 to 5 have an analytics page name; for any other type the empty name makes
    // callers skip logging.
    switch (it->second.typeId()) {
    case 1: return "HotPolitics_List";
    case 2: return "Argument_List";
    case 3: return "MianBa_List";
    case 4: return "ExperienceSharing_List";
    case 5: return "ShiXiao_List";
    default: return {};
    }
}

void YVZiXunViewController::typeClick(const std::shared_ptr<ui::Button>& tab) {
    YVNewsColumn* selected = column(tab->tag);
    if (!selected) return;
    const long tag = tab->tag;
    // lastTag records the selection so that scrollViewDidEndDecelerating can tell whether a swipe
    // actually changed the column.
    currentTag = lastTag = tag;
    const double width = screenWidth();
    const double height = viewRect.height();
    if (auto line = top_bottomLine.lock()) {
        // The underline is 2 points high at y 34, under tab n at kTabWidth × (n − 1).
        line->setFrame({YVNewsColumn::kTabWidth * static_cast<double>(tag - 1), 34, YVNewsColumn::kTabWidth, 2});
    }
    // Every tab is reset to black before the chosen one is coloured, so only one tab is ever
    // highlighted.
    for (const auto& [other, unused] : columns) {
        if (auto button = tabOf(other)) button->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
    }
    if (auto strip = top_scroll.lock()) {
        // stripOffsetFor gives no value when the strip may stay where it is; otherwise the strip
        // scrolls so the chosen tab is in view.
        if (auto offset = YVNewsColumn::stripOffsetFor(tag, strip->contentOffset().x, width)) {
            strip->setContentOffset({*offset, 0}, true);
        }
    }
    tab->setTitleColor(BgColor::hexStringToColor("#23ACC4"), ui::ControlState::Normal);
    auto paging = bgScrollView.lock();
    if (paging) paging->setContentOffset({width * static_cast<double>(tag - 1), 0});
    if (auto name = pageViewName(); !name.empty()) services::AnalyticsService::shared().beginLogPageView(name);

    const bool article = selected->isArticleColumn();
    // Article columns leave 50 more points for the bottom bar: with a 600-point view the list is
    // 450 points high instead of 500.
    const double listHeight = height - (article ? 150 : 100);
    if (auto button = shareBtn.lock()) button->setHidden(!article);
    // The bar (count, write, list, share) belongs to the article columns.
    if (auto bar = bottomView.lock()) bar->setHidden(!article);
    if (paging) paging->setFrame({0, kStripHeight, width, listHeight});
    auto table = tableOf(tag);
    if (table) {
        table->setFrame({width * static_cast<double>(tag - 1), 0, width, listHeight});
        table->reloadData();
    }
    // An article column shows the count it already holds and asks for a fresh one when its first
    // page arrives; other columns ask for their banner.
    if (article) showCount(tag);
    else requestImportant(tag);
    requestFirstPage(tag);
}

// --- requests, each answered into the column that asked

void YVZiXunViewController::requestImportant(long tag) {
    YVNewsColumn* asking = column(tag);
    if (!asking) return;
    ServerRequest{"news/important", textParameters({{"newsType", asking->id()}}), ServerRequest::Road::Client}.send(
        this, [this, tag](const ServerAnswer& answer) {
            // The pull-down state ends whatever the answer, so a failed banner never leaves the
            // list stuck refreshing.
            endFresh(tag);
            if (!answer) return;
            hideBusy();
            auto table = tableOf(tag);
            if (!table) return;
            fnd::Value items = answer->data();
            // With no banner items the old banner header is removed rather than kept.
            if (!items.isArray() || items.array().empty()) {
                table->setTableHeaderView(nullptr);
                return;
            }
            auto banner = YVTableHeaderView::fromNib();
            if (!banner) return;
            banner->setFrame({0, 0, screenWidth(), kBannerHeight});
            banner->delegate = self<YVZiXunViewController>();
            banner->createUIForYVTableHeaderView(items.array());
            table->setTableHeaderView(banner);
            // tabHeaderView tracks the banner of the column on screen only; a banner arriving for
            // a column left meanwhile still goes into that column's list.
            if (tag == currentTag) tabHeaderView = banner;
        });
}

void YVZiXunViewController::requestFirstPage(long tag) {
    YVNewsColumn* asking = column(tag);
    if (!asking) return;
    // The indicator stays up until page 1 answers in pageArrived.
    showBusy("加载中...");
    // restart() starts the column's paging over; the column sends its page requests through the
    // callback set up in columnsArrived, which calls requestPage.
    asking->pages.restart();
}

void YVZiXunViewController::requestPage(long tag, const PagedList::Ask& ask, PagedList::Reply reply) {
    YVNewsColumn* asking = column(tag);
    if (!asking) return;
    fnd::Value parameters = textParameters({{"newsType", asking->id()},
                                            {"page", fnd::format("%llu", static_cast<unsigned long long>(ask.page))},
                                            {"size", std::to_string(YVNewsPages::kPageSize)}});
    ServerRequest{"news/noImportant", parameters, ServerRequest::Road::Client}.send(
        this, [this, tag, page = ask.page, reply = std::move(reply)](const ServerAnswer& answer) {
            // The column is looked up again because it may have been replaced while the request
            // was under way.
            YVNewsColumn* asked = column(tag);
            if (!asked) return;
            // received() reports whether the answer brought rows; pageArrived decides from that
            // what to redraw.
            pageArrived(tag, page, asked->pages.received(reply, answer), answer);
        });
}

void YVZiXunViewController::pageArrived(long tag, std::uint64_t page, bool brought, const ServerAnswer& answer) {
    YVNewsColumn* asked = column(tag);
    if (!asked) return;
    // Only page 1 owns the busy indicator and the error message; a failed later page fails
    // quietly.
    if (page == 1) hideBusy();
    if (!answer) {
        // A refusal says the server's words where it gave some, as the other lists do.
        if (page == 1) ui::StatusHUD::showErrorWithStatus(answer.error().textOr("加载异常"));
    } else if (brought) {
        // In an article column the first row of page 1 becomes the inline article, so it is
        // rebuilt only when page 1 arrives.
        if (page == 1 && asked->isArticleColumn()) buildArticleHeader(tag);
        if (auto table = tableOf(tag)) table->reloadData();
        return endFresh(tag);
    }
    // Nothing new: the loading row that ending the refresh state makes again
    // asks nothing now; scrolled away and back, it asks the page again.
    endFresh(tag);
}

void YVZiXunViewController::buildArticleHeader(long tag) {
    YVNewsColumn* owner = column(tag);
    auto table = tableOf(tag);
    if (!owner || !table) return;
    // With no first item there is no article to show, and the old header stays.
    auto first = owner->firstItem();
    if (!first) return;
    auto article = YVZiXunWebHeaderView::fromNib();
    if (!article) return;
    const double width = screenWidth();
    article->delegate = self<YVZiXunViewController>();
    if (auto label = article->timeLabel.lock()) {
        label->setText(YVNewsArticleHTML::dateOf(textfields::textOrEmpty((*first)["createDateTime"])));
    }
    if (auto label = article->titlelabel.lock()) label->setText(textfields::textOrEmpty((*first)["newsTitle"]));
    if (auto label = article->sourceLabel.lock())
        label->setText(YVNewsArticleHTML::sourceText(textfields::textOrEmpty((*first)["dataSource"])));
    // The header starts at kArticleHeight; setHeaderHeight sizes it again once the web view
    // reports its own height.
    article->setFrame({0, 0, width, kArticleHeight});
    article->loadWebWithDic(*first, tag);
    // Kept by tag so that each column holds its own article header.
    webHeaderViews[tag] = article;
    auto container = std::make_shared<ui::View>(ui::Rect{0, 0, width, kArticleHeight});
    container->addSubview(article);
    table->setTableHeaderView(container);
    // Every new first page asks the count again, which is how a comment made in the editor shows
    // up after coming back.
    requestCount(tag, (*first)["newsId"]);
}

// The call for contributions under the inline article of column 5.
static std::shared_ptr<ui::View> contributionView(const fnd::Value& call,
                                                  const std::shared_ptr<YVZiXunViewController>& owner, double top) {
    const double width = screenWidth();
    auto view = std::make_shared<ui::View>(ui::Rect{0, top, width, YVZiXunViewController::kContributionHeight});
    view->setBackgroundColor(ui::Color::whiteColor());
    view->setClipsToBounds(true);
    auto title = std::make_shared<ui::Label>(ui::Rect{12, 4, width - 24, 28});
    title->setFont(ui::Font::systemFontOfSize(15));
    title->setTextColor(BgColor::hexStringToColor("#23ACC4"));
    title->setText(textfields::textOrEmpty(call["newsTitle"]));
    view->addSubview(title);
    // The picture fills the width minus 12-point margins, below the 36 points taken by the title,
    // and 8 points short of the view's bottom.
    const ui::Rect frame{12, 36, width - 24, YVZiXunViewController::kContributionHeight - 44};
    auto picture = std::make_shared<ui::ImageView>(frame);
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    netimage::setImageWithURL(picture, textfields::textOrEmpty(call["newIcon"]),
                              ui::Image::imageNamed("image_advert_default-640.png"));
    view->addSubview(picture);
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // A clear button sized like the picture makes the picture open the contribution through
    // gotodetail.
    button->setFrame(frame);
    button->accessibilityIdentifier = "newsContribution";
    button->addTarget(owner, &YVZiXunViewController::gotodetail, ui::ControlEvent::TouchUpInside);
    view->addSubview(button);
    return view;
}

void YVZiXunViewController::setHeaderHeight(float reported, long tag,
                                            const std::shared_ptr<YVZiXunWebHeaderView>& view) {
    YVNewsColumn* owner = column(tag);
    auto table = tableOf(tag);
    // Only article columns take a reported height; any other column, or a tag whose column or list
    // is gone, is ignored.
    if (!owner || !table || !owner->isArticleColumn()) return;
    const double width = screenWidth();
    const double h = reported;
    // The article is taken out of its current container before it is placed in the new header.
    view->removeFromSuperview();
    // Column type 5 stacks the contribution call below the article: for a reported 300 points the
    // header is 300 + kContributionHeight high, with the call starting at y 300.
    if (owner->typeId() == 5 && zhenggaoDic.isDictionary()) {
        auto container = std::make_shared<ui::View>(ui::Rect{0, 0, width, h + kContributionHeight});
        view->setFrame({0, 0, width, h});
        container->addSubview(view);
        container->addSubview(contributionView(zhenggaoDic, self<YVZiXunViewController>(), h));
        table->setTableHeaderView(container);
    } else if (owner->typeId() == 5) {
        // Without a contribution call, type 5 ignores the reported height and uses
        // kLoneArticleHeight.
        view->setFrame({0, 0, width, kLoneArticleHeight});
        table->setTableHeaderView(view);
    } else {
        view->setFrame({0, 0, width, h});
        table->setTableHeaderView(view);
    }
}

void YVZiXunViewController::requestCount(long tag, const fnd::Value& newsId) {
    ServerRequest{"comment/count", textParameters({{"newsInfoId", newsId}}), ServerRequest::Road::OldStyle}.send(
        this, [this, tag, ticket = counts_.sending(std::to_string(tag))](const ServerAnswer& answer) {
            // A failed answer leaves the count as it was.
            if (!hasReply(answer)) return;
            YVNewsColumn* owner = column(tag);
            if (!owner) return;
            if (!counts_.take(ticket)) return;  // older than the count shown or the comment sent
            owner->count = textfields::countOrEmpty(replyOf(answer)["data"]["count"]);
            // A column off screen keeps its count for showCount when it is chosen again.
            if (tag == currentTag) showCount(tag);
        });
}

void YVZiXunViewController::showCount(long tag) {
    YVNewsColumn* owner = column(tag);
    if (auto button = commBtn.lock(); button && owner) {
        // Before any count arrives the title is the column's stored count followed by "评论".
        button->setTitle(owner->count + "评论", ui::ControlState::Normal);
    }
}

void YVZiXunViewController::endFresh(long tag) {
    if (auto table = tableOf(tag)) table->doneLoadingTableViewData();
}

void YVZiXunViewController::showBusy(const std::string& text) {
    // Any earlier indicator is removed first, so only one is ever on screen.
    hideBusy();
    auto hud = ui::ProgressHUD::showHUDAddedTo(view(), true);
    hud->setLabelText(text);
}

void YVZiXunViewController::hideBusy() { ui::ProgressHUD::hideAllHUDsForView(view(), false); }

// --- lists

long YVZiXunViewController::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long) {
    // rowCount decides the number of rows; an unknown tag gives 0 rows.
    YVNewsColumn* owner = column(tableView->tag - kTableTagBase);
    return owner ? owner->rowCount() : 0;
}

double YVZiXunViewController::tableView_heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                                const ui::IndexPath& indexPath) {
    YVNewsColumn* owner = column(tableView->tag - kTableTagBase);
    if (owner && owner->isLoadingRow(indexPath.row)) return YVLoadingRowCell::kHeight;
    return YVNewsColumn::kRowHeight;
}

ui::TableViewCellPtr YVZiXunViewController::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    const long tag = tableView->tag - kTableTagBase;
    YVNewsColumn* owner = column(tag);
    if (!owner) return std::make_shared<ui::TableViewCell>();
    // Displaying the loading row is what asks for the next page: next() is called each time that
    // row's cell is made.
    if (owner->isLoadingRow(indexPath.row)) {
        auto cell = YVLoadingRowCell::dequeue(tableView);
        owner->pages.next(tableView, indexPath);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<YVZiXunTableViewCell>(
        tableView->dequeueReusableCellWithIdentifier(YVZiXunTableViewCell::kIdentifier));
    // When no cell can be reused a new one is made, which registers under kIdentifier for later
    // reuse.
    if (!cell) cell = std::make_shared<YVZiXunTableViewCell>();
    if (auto item = owner->itemAt(indexPath.row)) cell->setValueForYVZiXunTableViewCellWithDic(*item);
    return cell;
}

double YVZiXunViewController::tableView_heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                                 long) {
    YVNewsColumn* owner = column(tableView->tag - kTableTagBase);
    // Only article columns have a section header, 25 points high.
    return owner && owner->isArticleColumn() ? 25 : 0;
}

ui::ViewPtr YVZiXunViewController::tableView_viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                                    long) {
    YVNewsColumn* owner = column(tableView->tag - kTableTagBase);
    if (!owner || !owner->isArticleColumn()) return nullptr;
    const double width = screenWidth();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 25});
    header->setBackgroundColor(ui::Color::clearColor());
    // The picture is 27 points high inside the 25-point header, so it overhangs the bottom by 2
    // points.
    auto image = std::make_shared<ui::ImageView>(ui::Rect{0, 0, width, 27});
    image->setImage(ui::Image::imageNamed("22"));
    header->addSubview(image);
    auto label = std::make_shared<ui::Label>(ui::Rect{10, 0, 200, 25});
    label->setFont(ui::Font::systemFontOfSize(15));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText(owner->sectionTitle());
    header->addSubview(label);
    return header;
}

void YVZiXunViewController::tableView_didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                              const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    YVNewsColumn* owner = column(tableView->tag - kTableTagBase);
    if (!owner) return;
    // The article screen is titled with the column's name.
    if (auto item = owner->itemAt(indexPath.row)) openArticle((*item)["newsId"], owner->name());
}

void YVZiXunViewController::scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) {
    auto paging = bgScrollView.lock();
    // Only the paging view selects columns; the lists also report here, and they must not.
    if (!paging || scrollView != paging) return;
    // The page is the offset divided by the width, truncated: at offset 750 with a 375-point width
    // it is page 2, column 3.
    const long page = static_cast<long>(std::trunc(paging->contentOffset().x / screenWidth()));
    if (auto strip = top_scroll.lock())
        strip->setContentOffset({YVNewsColumn::kTabWidth * static_cast<double>(page), 0}, true);
    // currentTag follows the page even when typeClick does not run, while lastTag only changes
    // inside typeClick.
    currentTag = page + 1;
    if (currentTag != lastTag) {
        if (auto tab = tabOf(currentTag)) typeClick(tab);
    }
}

void YVZiXunViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // A list drives its own pull-down header; the paging area does not.
    if (auto table = std::dynamic_pointer_cast<MyTableView>(scrollView)) table->myScrollViewDidScroll(scrollView);
}

void YVZiXunViewController::scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                                    bool decelerate) {
    if (auto table = std::dynamic_pointer_cast<MyTableView>(scrollView)) {
        // Forwarded so that releasing a pulled list can start its refresh, which comes back
        // through myTableViewLoadDataAgain.
        table->myScrollViewDidEndDragging(scrollView, decelerate);
    }
}

void YVZiXunViewController::myTableViewLoadDataAgain() {
    // A pull-down refresh selects the current column again, which asks for the banner or count and
    // page 1 again.
    if (auto tab = tabOf(currentTag)) typeClick(tab);
}

// --- appearance

void YVZiXunViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // On a 480-point screen the bottom bar is put at y 366 and 50 points high, whatever the
    // storyboard says.
    if (ui::Screen::mainScreen().bounds().height() == 480) {
        if (auto bar = bottomView.lock()) bar->setFrame({0, 366, screenWidth(), 50});
    }
    if (column(currentTag)) {
        // On each appearance the current column reloads page 1, and with it the article's count,
        // so returning from the editor or the comment list shows fresh figures.
        requestFirstPage(currentTag);
        if (auto table = tableOf(currentTag)) table->reloadData();
    }
}

void YVZiXunViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // Ends the page view that typeClick began, named after the current column's type.
    if (auto name = pageViewName(); !name.empty()) services::AnalyticsService::shared().endLogPageView(name);
}

// --- ways out

void YVZiXunViewController::openArticle(const fnd::Value& newsId, const std::string& name) {
    // Does nothing when the scene cannot be made or there is no navigation controller.
    auto article = screens::instantiate<YVZiXunDetailViewController>("Main", "YVZiXunDetailViewController");
    if (!article) return;
    article->setNewsId(textfields::textOrEmpty(newsId));
    article->setName(name);
    if (auto navigation = navigationController()) navigation->pushViewController(article, true);
}

void YVZiXunViewController::egoClick(const fnd::Value& item) {
    YVNewsColumn* selected = column(currentTag);
    // A banner item opens under the current column's name, or an empty name when no column is
    // selected.
    openArticle(item["newsId"], selected ? selected->name() : std::string());
}

void YVZiXunViewController::gotodetail(const fnd::ObjectPtr&) {
    // The contribution opens under its own title, and only when the call arrived as a dictionary.
    if (zhenggaoDic.isDictionary())
        openArticle(zhenggaoDic["newsId"], textfields::textOrEmpty(zhenggaoDic["newsTitle"]));
}

void YVZiXunViewController::pinglun(const fnd::ObjectPtr&) {
    YVNewsColumn* selected = column(currentTag);
    // The editor, the comment list and the share are all about the current column's first item,
    // the inline article; without one they do nothing.
    auto first = selected ? selected->firstItem() : std::nullopt;
    if (!first) return;
    auto editor = screens::instantiate<YVWritePinglunViewController>("Main", "YVWritePinglunViewController");
    if (!editor) return;
    editor->setNewsInfoId(textfields::textOrEmpty((*first)["newsId"]));
    // The tag is fixed when the editor opens, so an accepted comment marks that column's count:
    // counts asked earlier are then dropped by take() in requestCount.
    editor->commented =
        fnd::bindToOwner(this, [this, tag = currentTag] { counts_.changeAnswered(std::to_string(tag)); });
    if (auto navigation = navigationController()) navigation->pushViewController(editor, true);
}

void YVZiXunViewController::commList(const fnd::ObjectPtr&) {
    YVNewsColumn* selected = column(currentTag);
    auto first = selected ? selected->firstItem() : std::nullopt;
    if (!first) return;
    auto list = screens::instantiate<YVCommentListViewController>("Main", "YVCommentListViewController");
    if (!list) return;
    list->setNewsInfoId(textfields::textOrEmpty((*first)["newsId"]));
    if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void YVZiXunViewController::share(const fnd::ObjectPtr&) {
    // Any picker already shown is removed first, so only one is on the window.
    removeShareView();
    shareView = YVShareView::showOnWindow(self<YVZiXunViewController>());
}

void YVZiXunViewController::shareWithType(long type) {
    // The picker goes away before sharing, even when there turns out to be nothing to share.
    removeShareView();
    YVNewsColumn* selected = column(currentTag);
    auto first = selected ? selected->firstItem() : std::nullopt;
    if (!first) return;
    // The share carries the article's title and id and the column's name.
    YVNewsShare::share(type, textfields::textOrEmpty((*first)["newsTitle"]), selected->name(),
                       textfields::textOrEmpty((*first)["newsId"]), self<YVZiXunViewController>(),
                       YVNewsShare::Sina::OnlySuccessShown);
}

void YVZiXunViewController::shareClose() { removeShareView(); }

void YVZiXunViewController::removeShareView() {
    // A no-op when no picker is shown, so close and share can both call it.
    if (!shareView) return;
    shareView->removeFromSuperview();
    shareView = nullptr;
}
