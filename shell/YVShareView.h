// The full-screen share picker: five platform buttons (tags 1 QQ friends,
// 2 WeChat friends, 3 Sina Weibo, 4 Qzone, 5 WeChat Moments) over a dimmed
// background. The opener is its delegate: a button sends shareWithType with
// the button's tag, a tap on the background shareClose; the delegate removes
// the picker in both. Made from the nib "YVShareView" and laid over the
// application window so that it covers the navigation bar too.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/View.h"

class YVShareViewDelegate {
public:
    virtual ~YVShareViewDelegate() = default;
    virtual void shareWithType(long type) = 0;
    virtual void shareClose() = 0;
};

class YVShareView : public ui::View {
public:
    using View::View;

    // A new picker from its nib with the delegate, covering the key window
    // (nothing when there is no window).
    static std::shared_ptr<YVShareView> showOnWindow(const std::shared_ptr<YVShareViewDelegate>& delegate);

    void btnClick(const std::shared_ptr<ui::Button>& sender);
    void bgControl(const std::shared_ptr<ui::Control>& sender);

    std::shared_ptr<fnd::Object> VC;
    std::weak_ptr<YVShareViewDelegate> delegate;

    static void outlets(ui::OutletTable<YVShareView>& table) {
        table.action("btnClick:", &YVShareView::btnClick).action("bgControl:", &YVShareView::bgControl);
    }
};
