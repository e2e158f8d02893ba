#include "account/QXUserCenter_RootViewController.h"

#include "core/WQClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

QD_REGISTER_SCREEN(QXUserCenter_RootViewController);

long QXUserCenter_RootViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(titles.size());
}

long QXUserCenter_RootViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long section) {
    return section >= 0 && section < static_cast<long>(titles.size())
               ? static_cast<long>(titles[static_cast<std::size_t>(section)].size())
               : 0;
}

ui::TableViewCellPtr QXUserCenter_RootViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr&,
                                                                                      const ui::IndexPath& indexPath) {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "menu");
    cell->textLabel()->setText(titles[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)]);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void QXUserCenter_RootViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                        const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::string& title = titles[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
    if (title == "退出登录") WQClient::getInstance()->sendNotification("kUserActiveLogoutNotification");
}
