/*
 * Runs the lesson list of a course. A paged list asks for the lessons on every appearance and
 * keeps a single row, the lesson groups. A new group record rebuilds the tab strip from the
 * non-empty groups and reloads the table; the strip's first selection sets currentArray through
 * qxLiveSegmentSelectWithIndex. A tapped row acts by the chosen kind: a live lesson asks for its
 * enter-room record, a recording for its playback record, and either pushes a room.
 * roomRequestInFlight blocks a second request until the answer arrives.
 */
#include "live/QXLive_LessonListViewController.h"

#include "core/InAppWebPage.h"
#include "core/ServerRequest.h"
#include "live/QXLiveViewController.h"
#include "live/QXLive_LessonTableViewCell.h"
#include "live/QXLive_MyCourseListViewController.h"
#include "live/QXLive_ViewModel.h"
#include "platform/foundation/Format.h"
#include "platform/net/URL.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

QD_REGISTER_SCREEN(QXLive_LessonListViewController);

namespace {

constexpr const char* kCellIdentifier = "courseList";

// An address the room can open: a text with a scheme and a host or path.
bool isAddress(const std::string& text) { return !text.empty() && net::parseURL(text).has_value(); }

// Kind 0 gives the live lessons, 1 the recordings, any other value the lessons not yet started.
const std::vector<QXLiveLessonModelPtr>& lessonsOfKind(const QXLiveLessonListModel& lessons, long kind) {
    switch (kind) {
    case 0: return lessons.livingLesson;
    case 1: return lessons.playBackLesson;
    default: return lessons.notStartLesson;
    }
}

// The lessons under "lessonsData" of "data"; accepted data that is no list
// of lessons is a failure as much as a refusal is.
std::optional<std::size_t> readLessons(const ServerReply& reply, std::vector<QXLiveLessonListModelPtr>& rows) {
    // Always at most one row; a missing or unmappable "lessonsData" returns nothing, which the
    // list treats as a failure.
    auto lessons = QXLiveLessonListModel::withDictionary(reply.data()["lessonsData"]);
    if (!lessons) return std::nullopt;
    rows.push_back(lessons);
    return 1;
}

}  // namespace

void QXLive_LessonListViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    // The tab strip sits under the navigation bar, not behind it.
    edgesForExtendedLayout = ui::RectEdge::None;
    if (!title.empty()) navigationItem()->title = title;
    view()->setBackgroundColor(ui::Color::whiteColor());
    PagedList::Settings settings;
    // A single page with no footer: the whole answer arrives at once.
    settings.more = PagedList::More::Never;
    settings.footer = false;
    settings.failureText = kLoadFailed;
    // The course id is copied so the request closure holds no reference to the screen.
    const std::string course = courseId;
    list = PagedRows<QXLiveLessonListModelPtr>::make(settings, PagedList::requesting([course](const PagedList::Ask&) {
                                                         return QXLive_ViewModel::lessonsRequest(course);
                                                     }),
                                                     readLessons);
    list->settled = fnd::bindToOwner<>(this, &QXLive_LessonListViewController::lessonsSettled);
    list->attach(tableView(), view(), view());
    // Done once, when the view loads.
    if (isFromWebView) replaceWebPageInStack();
}

void QXLive_LessonListViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    // Every appearance asks for the lessons again; lessonsSettled ignores an unchanged record.
    list->refresh();
}

void QXLive_LessonListViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    list->endRefreshing();
}

ui::TableViewPtr QXLive_LessonListViewController::tableView() {
    // The table is made on first use and held by the view; the screen keeps only a weak reference.
    if (auto existing = tableView_.lock()) return existing;
    const ui::Rect bounds = view()->bounds();
    auto table = std::make_shared<ui::TableView>(
        ui::Rect{0, kStripHeight, bounds.width(), bounds.height() - kStripHeight}, ui::TableViewStyle::Grouped);
    table->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 8}));
    table->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    table->accessibilityIdentifier = "lessonTable";
    // Each lesson a card: 1 point above it, 10 below.
    setListLook({.shape = ListLook::Shape::Cards, .gapAbove = 1, .gapBelow = 10});
    auto screen = self<QXLive_LessonListViewController>();
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));
    view()->addSubview(table);
    tableView_ = table;
    return table;
}

// The list reloads the table and says why lessons did not come; a page taken shows its groups.
// Lessons shown already stay as they are with the tab chosen: an ended
// session's answer takes no page and changes nothing.
void QXLive_LessonListViewController::lessonsSettled() {
    // The row is compared by pointer, so only a fresh record rebuilds the strip.
    if (list->failure() || list->rows().empty() || list->rows().front() == model) return;
    model = list->rows().front();
    currentTableHeadView(model);
    tableView()->reloadData();
}

void QXLive_LessonListViewController::currentTableHeadView(const QXLiveLessonListModelPtr& lessons) {
    // Any earlier strip is removed, so rebuilding never stacks strips.
    if (auto previous = headSegView.lock()) previous->removeFromSuperview();
    const double width = view()->bounds().width();
    auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, width, kStripHeight});
    strip->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    view()->addSubview(strip);
    headSegView = strip;
    // Without lessons the strip stays empty.
    if (!lessons) return;

    std::vector<std::string> titles;
    // The tab order is live, recordings, not started, so the first tab selected is the first
    // non-empty group in that order.
    if (!lessons->livingLesson.empty()) titles.emplace_back("直播中");
    if (!lessons->playBackLesson.empty()) titles.emplace_back("回放");
    if (!lessons->notStartLesson.empty()) titles.emplace_back("未开始");
    if (titles.empty()) return;

    // Building the bar selects its first tab, and this screen is told synchronously, so
    // currentArray is filled before lessonsSettled reloads the table.
    auto bar = QXLiveSegmentView::initWithFrame(
        strip->bounds(), titles,
        std::static_pointer_cast<QXLiveSegmentTarget>(self<QXLive_LessonListViewController>()));
    bar->setBackgroundColor(ui::Color::whiteColor());
    bar->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    strip->addSubview(bar);
    // With two or three groups the bar alone is shown.
    if (titles.size() != 1) return;

    // With one group the bar hides its tab and this label shows the group and its count, for
    // example three recordings give "  回放（3节）".
    auto label = std::make_shared<ui::Label>(ui::Rect{0, 5, width, kStripHeight - 10});
    label->setBackgroundColor(ui::Color::whiteColor());
    label->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    label->accessibilityIdentifier = "lessonGroupTitle";
    if (!lessons->playBackLesson.empty())
        label->setText(fnd::format("  回放（%ld节）", static_cast<long>(lessons->playBackLesson.size())));
    else if (!lessons->livingLesson.empty())
        label->setText(fnd::format("  直播中（%ld节）", static_cast<long>(lessons->livingLesson.size())));
    else label->setText(fnd::format("  未开始（%ld节）", static_cast<long>(lessons->notStartLesson.size())));
    strip->addSubview(label);
}

void QXLive_LessonListViewController::qxLiveSegmentSelectWithIndex(long kind) {
    tabSelectType = kind;
    // An unknown kind (-1) leaves the current lessons as they are, but the table is still
    // reloaded.
    if (model && kind >= 0 && kind <= 2) currentArray = lessonsOfKind(*model, kind);
    tableView()->reloadData();
}

ui::TableViewCellPtr QXLive_LessonListViewController::cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QXLive_LessonTableViewCell>(
        table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = QXLive_LessonTableViewCell::initWithStyle(kCellIdentifier);
    // at() throws when the row is past the current group's end.
    cell->setModel(currentArray.at(static_cast<std::size_t>(rowAt(at))));
    return cell;
}

double QXLive_LessonListViewController::heightAt(const ui::TableViewPtr&, const ui::IndexPath&) {
    return QXLive_LessonTableViewCell::kRowHeight;
}

void QXLive_LessonListViewController::tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    table->deselectRowAtIndexPath(at, true);
    const auto lesson = currentArray.at(static_cast<std::size_t>(rowAt(at)));
    // The chosen tab's kind, not the lesson, decides what a tap does.
    switch (tabSelectType) {
    case 0: enterLiveRoom(lesson); break;
    case 1: openPlayback(lesson); break;
    case 2: showHUDWithText("该课程未开始"); break;
    default: break;
    }
}

void QXLive_LessonListViewController::enterLiveRoom(const QXLiveLessonModelPtr& lesson) {
    // A second tap while a request is out is ignored.
    if (roomRequestInFlight) return;
    roomRequestInFlight = true;
    QXLive_ViewModel::sharedViewModel()->requestLessonLiveInfo(
        lesson->id, fnd::bindToOwner<const ServerAnswer&>(this, &QXLive_LessonListViewController::roomArrived));
}

void QXLive_LessonListViewController::roomArrived(const ServerAnswer& answer) {
    // Cleared first so every return path below lets the next tap through.
    roomRequestInFlight = false;
    if (!answer) {
        showHUDWithText(QXLive_ViewModel::failureText(answer.error()));
        return;
    }
    auto play = QXLive_ViewModel::livePlayOf(answer->data());
    // An explicit refusal gets an alert; a missing record falls through to the no-address message.
    if (play && play->allow == 0) {
        ui::AlertView::make("系统提示", "当前不允许进入直播房间", nullptr, "好的")->show();
        return;
    }
    // The room opens only when the stream address parses as a URL.
    if (!play || !isAddress(play->livePlayerUrl)) {
        showHUDWithText("播放地址不存在");
        return;
    }
    // The room is given the live record so it can open the chat session and show the lesson title.
    auto room = QXLiveViewController::initWithLiveUrl(play->livePlayerUrl);
    room->setPlayModel(play);
    if (auto navigation = navigationController()) navigation->pushViewController(room, true);
}

void QXLive_LessonListViewController::openPlayback(const QXLiveLessonModelPtr& lesson) {
    if (roomRequestInFlight) return;
    roomRequestInFlight = true;
    QXLive_ViewModel::sharedViewModel()->requestLessonPlayBack(
        lesson->id, fnd::bindToOwner<const ServerAnswer&>(this, &QXLive_LessonListViewController::playbackArrived));
}

void QXLive_LessonListViewController::playbackArrived(const ServerAnswer& answer) {
    roomRequestInFlight = false;
    if (!answer) {
        showHUDWithText(QXLive_ViewModel::failureText(answer.error()));
        return;
    }
    auto playback = QXLive_ViewModel::playbackOf(answer->data());
    // A recording needs its record, its lesson and a parseable playback address.
    if (!playback || !playback->lesson || !isAddress(playback->lesson->playbakUrl)) {
        showHUDWithText("播放地址不存在");
        return;
    }
    auto room = QXLiveViewController::initWithLiveUrl(playback->lesson->playbakUrl);
    room->setPlayBackModel(playback);
    if (auto navigation = navigationController()) navigation->pushViewController(room, true);
}

void QXLive_LessonListViewController::replaceWebPageInStack() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto screens = navigation->viewControllers();
    for (auto& screen : screens) {
        // Only the first in-app web page in the stack is replaced by a course list; if none can be
        // made, the stack stays as it is.
        if (!dynamic_cast<InAppWebPage*>(screen.get())) continue;
        auto courses = newThis<QXLive_MyCourseListViewController>();
        if (!courses) return;
        screen = courses;
        // The swap is not animated.
        navigation->setViewControllers(screens, false);
        return;
    }
}
