#include "live/LiveCourseList.h"

#include "live/LiveCourseCell.h"
#include "live/QXLive_LessonListViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TemplateCellHeightCache.h"

namespace livelist {

void prepareTable(const ui::TableViewPtr& table) {
    if (!table) return;
    table->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
    table->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
}

bool takePage(std::vector<QXLiveListModelPtr>& models, std::uint64_t page,
              const std::shared_ptr<QXHttpObject>& envelope) {
    if (!envelope->isValid() || !envelope->data.isArray()) return false;
    if (page == 0) models.clear();
    for (const auto& entry : envelope->data.array()) {
        if (auto course = entry.objectAs<QXLiveListModel>()) models.push_back(course);
    }
    return true;
}

void showFailure(QXUTableViewController& screen, std::shared_ptr<YVKongView>& note, bool listed,
                 const QXHttpObject& envelope, std::function<void()> retry) {
    const std::string text = envelope.textOr(kLoadFailed);
    if (listed) return screen.showHUDWithText(text);
    auto table = screen.tableView();
    if (!table) return;
    // At the top of the rows, whatever the pull left the offset at.
    const ui::Rect frame{0, 0, table->bounds().width(), table->bounds().height()};
    if (auto shown = YVKongView::over(note, table, frame)) shown->showFailure(text, std::move(retry));
}

void settle(const ui::TableViewPtr& table, const std::weak_ptr<ui::RefreshHeader>& header,
            const std::weak_ptr<ui::RefreshFooter>& footer, std::size_t count, std::size_t pageSize) {
    if (table) table->reloadData();
    if (auto strong = header.lock()) strong->endRefreshing();
    if (auto strong = footer.lock()) {
        strong->endRefreshing();
        strong->setHidden(true);
        if (count >= pageSize) strong->setHidden(false);
    }
}

ui::TableViewCellPtr card(const ui::TableViewPtr& table, const ui::IndexPath& indexPath,
                          const QXLiveListModelPtr& course) {
    auto cell = table->dequeueReusableCellWithIdentifier(kCardIdentifier, indexPath);
    if (auto courseCell = std::dynamic_pointer_cast<LiveCourseCell>(cell)) courseCell->setModel(course);
    return cell;
}

double cardHeight(const ui::TableViewPtr& table, const ui::IndexPath& indexPath, const QXLiveListModelPtr& course) {
    return table->templateCellHeightCache().heightForCellWithIdentifier(
        kCardIdentifier, indexPath, [course](const ui::TableViewCellPtr& cell) {
            if (auto courseCell = std::dynamic_pointer_cast<LiveCourseCell>(cell)) courseCell->setModel(course);
        });
}

void pushLessons(ui::ViewController& from, const QXLiveListModel& course) {
    auto lessons = std::make_shared<QXLive_LessonListViewController>();
    lessons->_init();
    lessons->setCourseId(course.id);
    lessons->setTitle(course.courseTitle);
    if (auto navigation = from.navigationController()) navigation->pushViewController(lessons, true);
}

}  // namespace livelist
