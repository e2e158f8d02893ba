// What a tab of the review centre may ask of the screen that shows it
// (YVFuXiViewController). The screen owns its tabs and hands each a weak
// pointer to itself as its host; a tab checks it before use.
#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class YVFuXiTab;

class YVFuXiHost {
public:
    virtual ~YVFuXiHost() = default;

    // Ends the table's pull-down refresh, which also reloads the table.
    virtual void endFresh() = 0;
    // The tab's rows changed. When it is the tab on show, the empty view
    // follows its isEmpty() (with its emptyText()) and the table reloads; a
    // tab not on show changes nothing on screen.
    virtual void tabDidChange(const YVFuXiTab& tab) = 0;
    // Reloads the tab on show from its first page, as a tap on its button.
    virtual void reloadCurrentTab() = 0;
    // Pushes a screen, animated, on the review centre's navigation controller.
    virtual void push(const std::shared_ptr<ui::ViewController>& screen) = 0;
    // The screen itself, for segues and alerts presented over it.
    virtual std::shared_ptr<ui::ViewController> hostViewController() = 0;
    // The one table every tab fills.
    virtual std::shared_ptr<ui::TableView> hostTable() = 0;
    // Whether `tab` is the one on show.
    virtual bool isCurrentTab(const YVFuXiTab& tab) const = 0;
};
