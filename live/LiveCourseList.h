// What the course list and my courses share: a screen of course cards,
// twenty a page (`PagedList`: pulled down for the first page, pulled up for
// the page after the last received; the footer shows while 20 courses or
// more are listed, whatever the last page held; a page that does not come
// says why, the server's text else "网络不给力啊!"), and opening a course's
// lessons. Each screen names its request and the key of its list under "data",
// and what a tap on a course does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ServerRequest.h"
#include "live/QXLiveListModel.h"
#include "shell/ListSource.h"
#include "shell/PagedList.h"
#include "shell/QXUTableViewController.h"

class LiveCourseList : public ListSource<QXUTableViewController> {
public:
    static constexpr std::size_t kPageSize = 20;
    static constexpr const char* kLoadFailed = "网络不给力啊!";

    // The request of a page of courses (the page from 0 as the list counts, and the size);
    // the key of the courses under "data".
    struct Source {
        ServerRequest (*request)(std::uint64_t page, std::uint64_t size);
        const char* listKey;
    };
    explicit LiveCourseList(Source source) : source_(source) { setListLook({.shape = ListLook::Shape::Cards}); }

    void viewDidLoad() override;

    void onDismiss();

    const std::vector<QXLiveListModelPtr>& models() const;

    std::shared_ptr<PagedRows<QXLiveListModelPtr>> courses;

protected:
    // One card a course.
    long rowCount() override { return static_cast<long>(models().size()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

    virtual void courseSelected(const QXLiveListModelPtr& course) = 0;
    // Pushes the course's lesson list (its id, its title as the list's title), animated.
    void pushLessons(const QXLiveListModel& course);

private:
    Source source_;
};
