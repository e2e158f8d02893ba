// The mock-exam main screen "模拟考试", opened from the home screen by plain
// creation (its view, tab buttons and paged scroll view from the nib named
// after the class): three list pages side by side under the tab buttons,
// page 0 past papers, page 1 mock papers, page 2 online mocks.
//
// A tap on a tab or a swipe selects its page and moves the underline. Each
// time the screen is shown all three pages reload from their first server
// page, and the proxy "QXMocksProxy" holds the screen as the one on show.
// A sign-up paid for reloads the online mocks, on top or not.
//
// Page views go to the analytics service by page name: the page shown is
// begun as the screen appears and ended as it disappears; selecting another
// page ends the page left and begins the one shown (pages 1 and 2 share
// one name, so that switch ends and begins the same name once each).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/EasyMediator.h"
#include "mocks/lists/QXMocksListView.h"
#include "platform/ui/Button.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

class QXMocksMainTabViewController : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    static constexpr int kPageCount = 3;
    // The tab bar and the navigation bar above the pages.
    static constexpr double kTabBarHeight = 38;
    static constexpr double kNavigationBarHeight = 64;

    ~QXMocksMainTabViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Starts the payment listener once.
    void checkMediator();
    void onOldExams(const fnd::ObjectPtr& sender);
    void onMocks(const fnd::ObjectPtr& sender);
    void onOnlineMocks(const fnd::ObjectPtr& sender);
    void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;

    long mIndex = 0;
    std::weak_ptr<ui::Button> _mpOldExamsBtn;
    std::weak_ptr<ui::Button> _mpOfflineMocksBtn;
    std::weak_ptr<ui::Button> _mpOnlineMocksBtn;
    std::weak_ptr<ui::ScrollView> _mpTabScrollView;
    std::array<std::shared_ptr<QXMocksListView>, kPageCount> _mpListView{};
    std::vector<std::weak_ptr<ui::Button>> _mpButtonArray;
    std::vector<std::string> _mpUMMessageArray;

    static void outlets(ui::OutletTable<QXMocksMainTabViewController>& table);

private:
    void selectPage(long page, bool report);
    void showPage(long page);
    void pageFromOffset(const ui::ScrollView& scrollView);
    void setUMMessage(long pageLeft, long pageShown);
    void handlePayNotification(const mvc::Notification& notification);
    void showLists();

    std::shared_ptr<EasyMediator> _mpMediator;
};
