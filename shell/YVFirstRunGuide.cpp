#include "shell/YVFirstRunGuide.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// The guide on the window, if one is: the shell lays it before its home tab
// exists, and the home tab asks again when it first appears.
std::weak_ptr<YVFirstRunGuide>& guideShown() {
    static std::weak_ptr<YVFirstRunGuide> guide;
    return guide;
}

}  // namespace

bool YVFirstRunGuide::isDue() {
    auto& defaults = fnd::UserDefaults::standard();
    return defaults.objectForKey(kFirstRunKey).isNil() || defaults.objectForKey(kSeenKey).isNil();
}

bool YVFirstRunGuide::beginIfDue() {
    auto& defaults = fnd::UserDefaults::standard();
    if (defaults.objectForKey(kFirstRunKey).isNil()) {
        // Every screen that asks calls this, before and after the candidate
        // may have set the switch: only a missing choice gets the default.
        if (defaults.objectForKey(kFolderChoiceKey).isNil()) {
            defaults.setObject("1", kFolderChoiceKey);
            defaults.synchronize();
        }
        return true;
    }
    return defaults.objectForKey(kSeenKey).isNil();
}

void YVFirstRunGuide::finish() {
    auto& defaults = fnd::UserDefaults::standard();
    // Both or neither: a marker without "isFirst" would read as a first run again.
    fnd::UserDefaults::Batch batch(defaults);
    defaults.setObject(fnd::Value(fnd::Dictionary{{"11", "11"}}), kFirstRunKey);
    defaults.setObject("1", kSeenKey);
}

std::shared_ptr<YVFirstRunGuide> YVFirstRunGuide::show(std::function<void()> registration) {
    if (auto shown = guideShown().lock(); shown && shown->isShowing()) return shown;
    auto delegate = ui::Application::sharedApplication()->delegate();
    auto window = delegate ? delegate->window : nullptr;
    auto pages = YVYinDaoTuView::loadMainNib();
    if (!pages || !window) {
        fnd::log("first-run guide: no guide view or no window");
        return nullptr;
    }
    auto guide = std::make_shared<YVFirstRunGuide>();
    guide->pages_ = pages;
    guide->registration_ = std::move(registration);
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    pages->setFrame({0, kStatusBarHeight, screen.width(), screen.height() - kStatusBarHeight});
    window->addSubview(pages);
    pages->createScroll();
    if (auto button = pages->loginBtn.lock())
        button->addTarget(guide, &YVFirstRunGuide::login, ui::ControlEvent::TouchUpInside);
    if (auto button = pages->registBtn.lock())
        button->addTarget(guide, &YVFirstRunGuide::regist, ui::ControlEvent::TouchUpInside);
    guideShown() = guide;
    return guide;
}

void YVFirstRunGuide::login() {
    if (pages_) pages_->removeFromSuperview();
    pages_ = nullptr;
    finish();
}

void YVFirstRunGuide::regist() {
    login();
    if (registration_) registration_();
}

bool YVFirstRunGuide::isShowing() const { return pages_ && pages_->superview(); }
