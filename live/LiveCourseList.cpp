/*
 * Shows a paged list of course cards, one card per course. viewDidLoad styles the table and builds
 * `courses` from the Source's page request and from readCourses, which reads each reply, then
 * attaches it to the table. The row callbacks (count, cell, height, tap) all read models(), which
 * stays empty until viewDidLoad has made `courses`. A tap deselects the row and hands the course
 * to the subclass's courseSelected; pushLessons and onDismiss are navigation steps that subclasses
 * call.
 */
#include "live/LiveCourseList.h"

#include "core/ServerRequest.h"
#include "live/LiveCourseCell.h"
#include "live/LiveFields.h"
#include "live/QXLive_LessonListViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TemplateCellHeightCache.h"

namespace {

// Dequeuing and the height cache's template share this identifier, so a row's measured height
// comes from the same kind of cell it is shown in.
constexpr const char* kCardIdentifier = "QXLive_RootCell";

// The courses under `key` of "data": nothing when "data" is no object or
// the entry no list (a page that did not come); an object without the entry
// is a page without courses.
std::optional<std::size_t> readCourses(const ServerReply& reply, const char* key,
                                       std::vector<QXLiveListModelPtr>& rows) {
    // Example: data {"list": [a, 7, b]} with key "list" fills rows with whatever withDictionary
    // makes from each element, dropping those it makes nothing of, and returns that count. When
    // data is not a dictionary, rows is left untouched.
    const fnd::Value data = reply.data();
    if (!data.isDictionary()) return std::nullopt;
    const fnd::Value list = data[key];
    // A nil entry passes on to list(), which returns no records for a non-array, so the page
    // counts 0 rather than failing.
    if (!list.isNil() && !list.isArray()) return std::nullopt;
    rows = livefields::list<QXLiveListModel>(list, QXLiveListModel::withDictionary);
    return rows.size();
}

}  // namespace

void LiveCourseList::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    auto table = tableView();
    if (table) {
        table->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
        table->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
        table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    PagedList::Settings settings;
    settings.pageSize = kPageSize;
    settings.failureText = kLoadFailed;
    // The closures capture this copy of the Source (a function pointer and a key pointer), not the
    // controller.
    const Source source = source_;
    courses = PagedRows<QXLiveListModelPtr>::make(
        settings,
        PagedList::requesting([source](const PagedList::Ask& ask) { return source.request(ask.page, kPageSize); }),
        [source](const ServerReply& reply, std::vector<QXLiveListModelPtr>& rows) {
            return readCourses(reply, source.listKey, rows);
        });
    courses->attach(table, view());
}

const std::vector<QXLiveListModelPtr>& LiveCourseList::models() const {
    // A static empty vector, so the returned reference stays valid before viewDidLoad has made
    // `courses`.
    static const std::vector<QXLiveListModelPtr> none;
    return courses ? courses->rows() : none;
}

ui::TableViewCellPtr LiveCourseList::cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    // A dequeued cell that is not a LiveCourseCell is returned without a model. models().at throws
    // std::out_of_range if rowAt gives an index past the rows.
    auto cell = table->dequeueReusableCellWithIdentifier(kCardIdentifier, at);
    if (auto courseCell = std::dynamic_pointer_cast<LiveCourseCell>(cell))
        courseCell->setModel(models().at(static_cast<std::size_t>(rowAt(at))));
    return cell;
}

double LiveCourseList::heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    // The course is looked up before the closure, which captures the model itself; the template
    // cell is filled by the same setModel as in cellAt, so the cached height fits the shown card.
    auto course = models().at(static_cast<std::size_t>(rowAt(at)));
    return table->templateCellHeightCache().heightForCellWithIdentifier(
        kCardIdentifier, at, [course](const ui::TableViewCellPtr& cell) {
            if (auto courseCell = std::dynamic_pointer_cast<LiveCourseCell>(cell)) courseCell->setModel(course);
        });
}

void LiveCourseList::tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    table->deselectRowAtIndexPath(at, true);
    courseSelected(models().at(static_cast<std::size_t>(rowAt(at))));
}

void LiveCourseList::pushLessons(const QXLiveListModel& course) {
    auto lessons = std::make_shared<QXLive_LessonListViewController>();
    // _init runs before the id and title are set on the new controller.
    lessons->_init();
    lessons->setCourseId(course.id);
    lessons->setTitle(course.courseTitle);
    if (auto navigation = navigationController()) navigation->pushViewController(lessons, true);
}

void LiveCourseList::onDismiss() {
    // Ends any editing in the view before the screen is popped.
    view()->endEditing(true);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
