// What the course list and my courses share: the table's look, the pull
// controls, taking a page into the list, settling the controls after a
// reply (the footer shows while 20 courses or more are listed, whatever the
// last page held), saying why a page did not come, the cards, and opening a
// course's lessons.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/QXHttpObject.h"
#include "live/QXLiveListModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "shell/QXUTableViewController.h"
#include "shell/YVKongView.h"

namespace livelist {

inline constexpr const char* kCardIdentifier = "QXLive_RootCell";

// 1 × 1 empty header and footer, no separator lines.
void prepareTable(const ui::TableViewPtr& table);

struct RefreshControls {
    std::weak_ptr<ui::RefreshHeader> header;
    std::weak_ptr<ui::RefreshFooter> footer;
};
// A fading header without its time label, and a footer the user pulls, hidden at first.
template <class Screen>
RefreshControls addRefreshControls(const ui::TableViewPtr& table, const std::shared_ptr<Screen>& screen,
                                   void (Screen::*headerAction)(), void (Screen::*footerAction)()) {
    RefreshControls controls;
    if (!table) return controls;
    auto header = std::make_shared<ui::RefreshHeader>();
    header->setRefreshingTarget(screen, headerAction);
    header->setAutomaticallyChangeAlpha(true);
    header->lastUpdatedTimeLabel()->setHidden(true);
    table->addSubview(header);
    auto footer = std::make_shared<ui::RefreshFooter>();
    footer->setRefreshingTarget(screen, footerAction);
    footer->automaticallyRefresh = false;
    footer->setHidden(true);
    table->addSubview(footer);
    controls.header = header;
    controls.footer = footer;
    return controls;
}

// The 30 × 30 button with "my_course_icon".
template <class Screen>
std::shared_ptr<ui::Button> myCourseButton(const std::shared_ptr<Screen>& screen,
                                           void (Screen::*action)(const fnd::ObjectPtr&)) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, 30, 30});
    button->setImage(ui::Image::imageNamed("my_course_icon"), ui::ControlState::Normal);
    button->accessibilityIdentifier = "myCourseButton";
    button->addTarget(screen, action, ui::ControlEvent::TouchUpInside);
    return button;
}

inline constexpr const char* kLoadFailed = "网络不给力啊!";

// A page the envelope brings (accepted, a list in "data"): page 0 replaces
// the list, a later page is appended; true. Anything else (a refusal, a
// failure on the way, "data" of another kind) changes nothing: false.
bool takePage(std::vector<QXLiveListModelPtr>& models, std::uint64_t page,
              const std::shared_ptr<QXHttpObject>& envelope);
// A page that did not come: its text (the server's, else "网络不给力啊!")
// over the courses kept for two seconds, or with none in their place, with
// "重新加载" calling `retry`.
void showFailure(QXUTableViewController& screen, std::shared_ptr<YVKongView>& note, bool listed,
                 const QXHttpObject& envelope, std::function<void()> retry);
// Reloads, ends both controls' refreshing, shows the footer only from `pageSize` courses.
void settle(const ui::TableViewPtr& table, const std::weak_ptr<ui::RefreshHeader>& header,
            const std::weak_ptr<ui::RefreshFooter>& footer, std::size_t count, std::size_t pageSize);

ui::TableViewCellPtr card(const ui::TableViewPtr& table, const ui::IndexPath& indexPath,
                          const QXLiveListModelPtr& course);
double cardHeight(const ui::TableViewPtr& table, const ui::IndexPath& indexPath, const QXLiveListModelPtr& course);

// Pushes the course's lesson list (its id, its title as the list's title), animated.
void pushLessons(ui::ViewController& from, const QXLiveListModel& course);

}  // namespace livelist
