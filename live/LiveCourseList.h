// What the course list and my courses share: a screen of course cards,
// twenty a page (`PagedList`: pulled down for the first page, pulled up for
// the page after the last received; the footer shows while 20 courses or
// more are listed, whatever the last page held; a page that does not come
// says why, the server's text else "网络不给力啊!"), and opening a course's
// lessons. Each screen names its path and the key of its list under "data",
// and what a tap on a course does.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "live/QXLiveListModel.h"
#include "shell/PagedList.h"
#include "shell/QXUTableViewController.h"

class LiveCourseList : public QXUTableViewController {
public:
    static constexpr std::size_t kPageSize = 20;
    static constexpr const char* kLoadFailed = "网络不给力啊!";

    // The courses' path, sent the page from 1 and the size; the key of the courses under "data".
    struct Source {
        const char* path;
        const char* listKey;
    };
    explicit LiveCourseList(Source source) : source_(source) {}

    void viewDidLoad() override;

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;

    void onDismiss();

    const std::vector<QXLiveListModelPtr>& models() const;

    std::shared_ptr<PagedRows<QXLiveListModelPtr>> courses;

protected:
    virtual void courseSelected(const QXLiveListModelPtr& course) = 0;
    // Pushes the course's lesson list (its id, its title as the list's title), animated.
    void pushLessons(const QXLiveListModel& course);

private:
    Source source_;
};
