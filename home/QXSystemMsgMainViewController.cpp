#include "home/QXSystemMsgMainViewController.h"

#include "core/MessageDetailPage.h"
#include "core/ScreenFactory.h"
#include "core/WQClient.h"
#include "home/QXSystemMessageProxy.h"
#include "home/QXSystemMessageViewCell.h"
#include "home/QXSystemMsgDetailViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TemplateCellHeightCache.h"
#include "platform/ui/Toast.h"
#include "shell/YVKongView.h"

QD_REGISTER_SCREEN(QXSystemMsgMainViewController);
QD_REGISTER_OUTLETS(QXSystemMsgMainViewController);

namespace {

constexpr const char* kNoticeSegue = "QXSystemMsgDetailViewController";
constexpr long kNoticeType = 10;

std::shared_ptr<QXSystemMessageProxy> messageProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXSystemMessageProxy>("QXSystemMessageProxy");
}

}  // namespace

void QXSystemMsgMainViewController::outlets(ui::OutletTable<QXSystemMsgMainViewController>& table) {
    table.outlet("tableView", &QXSystemMsgMainViewController::tableView);
}

void QXSystemMsgMainViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    fd_interactivePopDisabled = true;
    _mpDataArray.reserve(16);
    if (auto table = tableView.lock()) {
        auto me = self<QXSystemMsgMainViewController>();
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
        table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    setRefresFooter();
    setRefresHeader();
}

void QXSystemMsgMainViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    if (auto control = header.lock()) control->beginRefreshing();
}

void QXSystemMsgMainViewController::setRefresHeader() {
    auto table = tableView.lock();
    if (!table) return;
    auto control = std::make_shared<ui::RefreshHeader>();
    control->setRefreshingTarget(self<QXSystemMsgMainViewController>(), &QXSystemMsgMainViewController::refreshHeader);
    control->setAutomaticallyChangeAlpha(true);
    table->addSubview(control);
    header = control;
}

void QXSystemMsgMainViewController::setRefresFooter() {
    auto table = tableView.lock();
    if (!table) return;
    auto control = std::make_shared<ui::RefreshFooter>();
    control->setRefreshingTarget(self<QXSystemMsgMainViewController>(), &QXSystemMsgMainViewController::refreshFooter);
    control->setAutomaticallyChangeAlpha(true);
    table->addSubview(control);
    footer = control;
}

void QXSystemMsgMainViewController::refreshHeader() {
    auto proxy = messageProxy();
    if (!proxy) return;
    proxy->requestMsgListData(0, fnd::bindToOwner<const std::optional<fnd::Array>&, const std::string&>(
                                     this, [this](const std::optional<fnd::Array>& page, const std::string& text) {
                                         pageArrived(true, page, text);
                                     }));
}

void QXSystemMsgMainViewController::refreshFooter() {
    auto proxy = messageProxy();
    if (!proxy) return;
    proxy->requestMsgListData(1, fnd::bindToOwner<const std::optional<fnd::Array>&, const std::string&>(
                                     this, [this](const std::optional<fnd::Array>& page, const std::string& text) {
                                         pageArrived(false, page, text);
                                     }));
}

void QXSystemMsgMainViewController::pageArrived(bool replaces, const std::optional<fnd::Array>& page,
                                                const std::string& text) {
    if (page) loadFailure_.reset();
    else if (replaces) loadFailure_ = text;
    if (page) {
        if (replaces) _mpDataArray = *page;
        else _mpDataArray.insert(_mpDataArray.end(), page->begin(), page->end());
        if (auto table = tableView.lock()) {
            table->templateCellHeightCache().invalidate();
            table->reloadData();
        }
    }
    if (auto navigation = navigationController()) {
        ui::makeToast(navigation->view(), text, kToastSeconds, ui::ToastPosition::Bottom);
    }
    if (replaces) {
        if (auto control = header.lock()) control->endRefreshing();
    } else if (auto control = footer.lock()) {
        control->endRefreshing();
    }
    if (!page && replaces) showEmptyState(_mpDataArray.empty());
}

void QXSystemMsgMainViewController::tryAgain() {
    if (auto control = header.lock()) control->beginRefreshing();
    else refreshHeader();
}

long QXSystemMsgMainViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return std::max<long>(1, static_cast<long>(_mpDataArray.size()));
}

long QXSystemMsgMainViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) { return 1; }

void QXSystemMsgMainViewController::showEmptyState(bool empty) {
    auto found = view()->viewWithTag(kEmptyViewTag);
    if (!empty) {
        if (found) found->setHidden(true);
        return;
    }
    auto kong = std::dynamic_pointer_cast<YVKongView>(found);
    if (!kong) {
        kong = YVKongView::loadWithText(kEmptyText);
        if (!kong) return;
        kong->setFrame(view()->bounds());
        kong->tag = kEmptyViewTag;
        view()->addSubview(kong);
    }
    if (loadFailure_)
        kong->showFailure(*loadFailure_, fnd::bindToOwner<>(this, &QXSystemMsgMainViewController::tryAgain));
    else kong->showText(kEmptyText);
}

ui::TableViewCellPtr QXSystemMsgMainViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                                    const ui::IndexPath& indexPath) {
    showEmptyState(_mpDataArray.empty());
    if (_mpDataArray.empty()) {
        auto cell = std::make_shared<ui::TableViewCell>();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QXSystemMessageViewCell>(
        table->dequeueReusableCellWithIdentifier(QXSystemMessageViewCell::kIdentifier, indexPath));
    if (!cell) return std::make_shared<ui::TableViewCell>();
    cell->setDictModel(_mpDataArray.at(static_cast<std::size_t>(indexPath.section)));
    return cell;
}

double QXSystemMsgMainViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                        const ui::IndexPath& indexPath) {
    if (_mpDataArray.empty()) return ui::Screen::mainScreen().bounds().height();
    const fnd::Value message = _mpDataArray.at(static_cast<std::size_t>(indexPath.section));
    return table->templateCellHeightCache().heightForCellWithIdentifier(
        QXSystemMessageViewCell::kIdentifier, indexPath, [message](const ui::TableViewCellPtr& cell) {
            if (auto row = std::dynamic_pointer_cast<QXSystemMessageViewCell>(cell)) row->setDictModel(message);
        });
}

double QXSystemMsgMainViewController::tableView_heightForHeaderInSection(const ui::TableViewPtr&, long) { return 0; }

double QXSystemMsgMainViewController::tableView_heightForFooterInSection(const ui::TableViewPtr&, long) { return 3.0; }

// A small pull keeps the rows against the top; a pull down is left to the header.
void QXSystemMsgMainViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    const double y = scrollView->contentOffset().y;
    if (y < 0 || (header.lock() && header.lock()->isRefreshing())) return;
    ui::EdgeInsets insets = scrollView->contentInset();
    insets.top = y < 5 ? -y : -5;
    scrollView->setContentInset(insets);
}

void QXSystemMsgMainViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                      const ui::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    // The empty-state row stands for no message.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= _mpDataArray.size()) return;
    const fnd::Value message = _mpDataArray.at(static_cast<std::size_t>(indexPath.section));
    checkMsgStatus(message);
    if (message.safeObjectForKey("type").integerValue() == kNoticeType) {
        performSegueWithIdentifier(kNoticeSegue, ui::IndexPath::make(indexPath.row, indexPath.section));
        return;
    }
    auto detail = screens::instantiateScene("Main", "YVMessageDetailViewController");
    auto page = std::dynamic_pointer_cast<MessageDetailPage>(detail);
    if (!page) return;
    page->setDic(message);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void QXSystemMsgMainViewController::checkMsgStatus(const fnd::Value& message) {
    if (message.safeObjectForKey("isRead").boolValue()) return;
    if (auto proxy = messageProxy())
        proxy->requestEditReadMsgWithId(message.safeObjectForKey("id").integerValue(), nullptr);
}

void QXSystemMsgMainViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                                    const fnd::ObjectPtr& sender) {
    auto notice = std::dynamic_pointer_cast<QXSystemMsgDetailViewController>(segue->destinationViewController());
    auto tapped = std::dynamic_pointer_cast<ui::IndexPath>(sender);
    if (!notice || !tapped || tapped->section < 0 || static_cast<std::size_t>(tapped->section) >= _mpDataArray.size()) {
        return;
    }
    const fnd::Value& message = _mpDataArray.at(static_cast<std::size_t>(tapped->section));
    notice->messageId = static_cast<std::uint64_t>(message.safeObjectForKey("id").integerValue());
}
