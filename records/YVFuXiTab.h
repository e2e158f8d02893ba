// One tab of the review centre: the rows it shows in the screen's one table,
// what a tap or a swipe-delete on them does, and how it loads.
//
// The screen makes its tabs by class name from the class registry
// (YVFuXiNotesTab, YVFuXiFavouritesTab, YVFuXiWrongBookTab,
// YVFuXiHistoryTab, each registered with QD_REGISTER_CLASS in its .cpp),
// then attaches itself as host. A tab is therefore default-constructible;
// what it needs of the host it reads in didAttach() or later. The screen
// keeps the network guard ("网络异常,请稍后再试") and the deselection to
// itself: didSelectRow and deleteRow run only when the network is reachable.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TableView.h"
#include "records/YVFuXiHost.h"

class YVFuXiTab : public fnd::Object {
public:
    static constexpr double kInsetLimit = 105;
    // What a tab shows while it loads, and when a load failed on the way.
    static constexpr const char* kLoadingText = "加载中...";
    static constexpr const char* kFailedText = "加载异常";

    // Called once by the screen right after it makes the tab.
    void attach(std::weak_ptr<YVFuXiHost> host) {
        host_ = std::move(host);
        didAttach();
    }

    // The analytics page name of the tab ("Review_NoteList", …).
    virtual std::string pageName() const = 0;
    // The empty view's text when the tab has no rows ("无笔记数据", …).
    virtual std::string emptyText() const = 0;
    // How far the table's top inset follows the scroll (44 on favourites).
    virtual double insetLimit() const { return kInsetLimit; }
    // The table's separators while the tab is on show.
    virtual ui::TableViewCellSeparatorStyle separatorStyle() const {
        return ui::TableViewCellSeparatorStyle::SingleLine;
    }
    // Whether the screen coming back on screen on this tab reloads it (and begins its page view again).
    virtual bool reloadsOnAppear() const { return false; }

    // Loads the tab from its first page (a tap on its button, a pull, a reload after a delete).
    virtual void reload() = 0;
    virtual bool isEmpty() const = 0;

    virtual long numberOfSections() const { return 1; }
    virtual long numberOfRows(long section) const = 0;
    virtual double heightForRow(const ui::IndexPath& indexPath) const = 0;
    virtual double heightForHeader(long /*section*/) const { return 0; }
    virtual ui::ViewPtr viewForHeader(long /*section*/) { return nullptr; }
    virtual ui::TableViewCellPtr cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) = 0;

    // A tap on a row, after the network guard and the deselection.
    virtual void didSelectRow(const ui::IndexPath& /*indexPath*/) {}
    // Whether the row shows "删除" when swiped.
    virtual bool canDeleteRow(const ui::IndexPath& /*indexPath*/) const { return false; }
    // The confirmed delete, after the network guard.
    virtual void deleteRow(const ui::IndexPath& /*indexPath*/) {}
    // A segue the tab performed on the host (hostViewController()->performSegueWithIdentifier).
    virtual void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& /*segue*/,
                                 const fnd::ObjectPtr& /*sender*/) {}

    // The screen showing the tab; nothing once it is gone.
    std::shared_ptr<YVFuXiHost> host() const { return host_.lock(); }

protected:
    virtual void didAttach() {}

private:
    std::weak_ptr<YVFuXiHost> host_;
};
