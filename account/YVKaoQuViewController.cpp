/*
 * Runs the exam-region chooser. loadData reads both lists in one request. listsLoaded keeps only a
 * current reading and redraws through createUI, which rebuilds every region button from
 * userProvList and systemProvList. A tap on an offered button and a tap on a delete badge send the
 * same toggle request. While that request is out, the region's id sits in waiting_. An accepted
 * change edits the lists locally, redraws, marks readings_ and reads again. An add also flies a
 * copy of the region into its new slot.
 */
#include "account/YVKaoQuViewController.h"

#include <algorithm>

#include "account/KaoQuButton.h"
#include "account/KaoQuLayout.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_CLASS(YVKaoQuViewController);

namespace {

// This name is compared with a chosen button's label and with a region's provinceName to refuse
// removal.
constexpr const char* kNational = "国考";
constexpr const char* kChosenImage = "考区已添加.png";
constexpr const char* kOfferedImage = "考区未添加.png";
// The one item of the lists' readings: both lists come in one reply.
constexpr const char* kLists = "";

std::shared_ptr<ui::Label> heading(const std::string& text) {
    auto label = std::make_shared<ui::Label>(ui::Rect{15, 12, 290, 20});
    label->setText(text);
    label->setFont(ui::Font::systemFontOfSize(14));
    label->setTextColor(ui::Color::hex(0x888888));
    return label;
}

// Iterates a copy of the subviews, because removing a button changes the list being walked.
// Captions and other views stay.
void removeRegionButtons(const std::shared_ptr<ui::View>& parent) {
    for (const auto& view : std::vector<ui::ViewPtr>(parent->subviews()))
        if (std::dynamic_pointer_cast<KaoQuButton>(view)) view->removeFromSuperview();
}

// A missing or non-array entry reads as an empty list, so a partial answer draws an empty area.
fnd::Array listOf(const fnd::Value& data, const char* key) {
    fnd::Value list = data.safeObjectForKey(key);
    return list.isArray() ? list.array() : fnd::Array{};
}

std::string nameOf(const fnd::Value& region) {
    return textfields::textOrEmpty(region.safeObjectForKey("provinceName"));
}

}  // namespace

void YVKaoQuViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    fd_prefersNavigationBarHidden = false;
    // Swipe-back stays off while the chooser is on top; the back button leaves.
    fd_interactivePopDisabled = true;
    const ui::Rect bounds = view()->bounds();
    bgScrollView = std::make_shared<ui::ScrollView>(bounds);
    bgScrollView->accessibilityIdentifier = "kaoquScroll";
    bgScrollView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    view()->addSubview(bgScrollView);
    view1 = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.width(), kaoqulayout::upperHeight(0)});
    view1->setBackgroundColor(ui::Color::whiteColor());
    view1->addSubview(heading("我的考区（长按可删除）"));
    view2 =
        std::make_shared<ui::View>(ui::Rect{0, view1->frame().height(), bounds.width(), kaoqulayout::lowerHeight(0)});
    view2->setBackgroundColor(ui::Color::hex(0xF7F7F7));
    view2->addSubview(heading("可选考区（点击添加）"));
    bgScrollView->addSubview(view1);
    bgScrollView->addSubview(view2);
    loadData();
    // After a new login, the session watcher calls loadData so the lists are read again.
    sessionReads_ =
        SessionReader::watch(self<YVKaoQuViewController>(), fnd::bindToOwner<>(this, &YVKaoQuViewController::loadData));
}

void YVKaoQuViewController::loadData() {
    ui::StatusHUD::showWithStatus("加载中...");
    // The ticket is taken before the request goes out, so a change answered in between makes this
    // reading stale.
    auto reading = readings_.sending(kLists);
    ServerRequest{"province/loadProv", fnd::Dictionary{}, ServerRequest::Road::OldStyle}.send(
        this, [this, reading](const ServerAnswer& answer) { listsLoaded(reading, answer); });
}

void YVKaoQuViewController::listsLoaded(const ReadingOrder::Ticket& reading, const ServerAnswer& answer) {
    // A transport failure gets the fixed message here; a refusal falls through to show its own
    // description next.
    if (!answer && answer.error().failed()) return ui::StatusHUD::showErrorWithStatus("请求异常！");
    // A refusal keeps the areas as they were rather than emptying them.
    if (!answer) return ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    // Older than what the last accepted change or a newer reading left: the
    // lists stay, and so does whatever the newer answer shows.
    if (!readings_.take(reading)) return;
    ui::StatusHUD::dismiss();
    const fnd::Value data = answer->data();
    fnd::Array offered = listOf(data, "systemProvList");
    fnd::Array chosen = listOf(data, "userProvList");
    // The lists as the last answer left them on screen already: the buttons
    // stay, so a finger on one while the reading was out keeps its tap.
    if (offered == systemProvList && chosen == userProvList) return;
    systemProvList = std::move(offered);
    userProvList = std::move(chosen);
    createUI();
}

void YVKaoQuViewController::createUI() {
    // The flying copy is dropped as well, so a redraw during an animation leaves no stray copy.
    // That animation's completion then finds copy_ changed and leaves it alone.
    if (copy_) copy_->removeFromSuperview();
    copy_ = nullptr;
    // Buttons are cleared from all three parents, including the scroll view, which is where flying
    // copies live.
    removeRegionButtons(bgScrollView);
    removeRegionButtons(view1);
    removeRegionButtons(view2);
    const double width = view()->bounds().width();
    const long chosen = static_cast<long>(userProvList.size());
    const long offered = static_cast<long>(systemProvList.size());
    view1->setFrame({0, 0, width, kaoqulayout::upperHeight(chosen)});
    view2->setFrame({0, view1->frame().height(), width, kaoqulayout::lowerHeight(offered)});
    bgScrollView->setContentSize({width, view1->frame().height() + view2->frame().height()});
    for (long k = 0; k < chosen; ++k) makeButton(view1, userProvList[static_cast<std::size_t>(k)], k, true);
    for (long k = 0; k < offered; ++k) makeButton(view2, systemProvList[static_cast<std::size_t>(k)], k, false);
}

std::shared_ptr<KaoQuButton> YVKaoQuViewController::makeButton(const std::shared_ptr<ui::View>& area,
                                                               const fnd::Value& region, long index, bool chosen) {
    auto button = std::make_shared<KaoQuButton>();
    button->setFrame(kaoqulayout::slotFrame(index, view()->bounds().width()));
    button->addGestureRecognizer(chosen, self<YVKaoQuViewController>(), region, index);
    button->setBackgroundImage(ui::Image::imageNamed(chosen ? kChosenImage : kOfferedImage), ui::ControlState::Normal);
    button->label->setTextColor(chosen ? ui::Color::whiteColor() : ui::Color::darkGrayColor());
    // Chosen buttons are tagged kChosenTagBase plus their index, and offered ones their index plus
    // one. The third offered region gets tag 3 and the first chosen one gets 1000. click and
    // editWithtag find buttons by these tags.
    button->tag = chosen ? kChosenTagBase + index : index + 1;
    button->accessibilityIdentifier = std::string(chosen ? "kaoquChosen." : "kaoquOffered.") + nameOf(region);
    // Only offered buttons get the tap action; chosen ones get none here.
    if (!chosen) {
        button->addTarget(self<YVKaoQuViewController>(), "click:", &YVKaoQuViewController::click,
                          ui::ControlEvent::TouchUpInside);
    }
    area->addSubview(button);
    return button;
}

std::string YVKaoQuViewController::idOf(const fnd::Value& region) {
    return textfields::textOrEmpty(region.safeObjectForKey("provinceId"));
}

bool YVKaoQuViewController::isWaiting(const fnd::Value& region) const { return waiting_.count(idOf(region)) > 0; }

void YVKaoQuViewController::click(const std::shared_ptr<KaoQuButton>& button) {
    // The tag maps back to an index in systemProvList. A tag below 1 or past the end of the list
    // is ignored.
    const std::size_t at = static_cast<std::size_t>(button->tag - 1);
    if (button->tag < 1 || at >= systemProvList.size()) return;
    const fnd::Value region = systemProvList[at];
    if (isWaiting(region)) return;
    waiting_.insert(idOf(region));
    // The button looks added at once; added restores the offered look when the answer comes,
    // whatever it says.
    button->setBackgroundImage(ui::Image::imageNamed(kChosenImage), ui::ControlState::Normal);
    button->showWaiting();
    ServerRequest{"province/addOrDelProv", fnd::Dictionary{{"provinceId", region.safeObjectForKey("provinceId")}},
                  ServerRequest::Road::OldStyle}
        .send(ServerRequest::answeredEvenIfLost(fnd::bindToOwner<const ServerAnswer&>(
            this, [this, button](const ServerAnswer& answer) { added(button, answer); })));
}

void YVKaoQuViewController::added(const std::shared_ptr<KaoQuButton>& button, const ServerAnswer& answer) {
    // The region leaves waiting_ first, so a failed add can be tapped again right away.
    waiting_.erase(idOf(button->dic));
    button->showRest();
    button->setBackgroundImage(ui::Image::imageNamed(kOfferedImage), ui::ControlState::Normal);
    if (!answer) {
        ui::StatusHUD::showErrorWithStatus(answer.error().failed() ? "请求异常！" : answer.error().respDesc());
        return;
    }
    ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
    // Marks the change as answered, so readings already in flight no longer apply.
    readings_.changeAnswered(kLists);
    // Where the region was offered, before the lists are drawn again without it.
    ui::Rect start = button->frame();
    // The button's frame is in view2, which sits view1's height down the scroll view. A button at
    // y 40 under a view1 100 high starts at 140.
    start.origin.y += view1->frame().height();
    // start is taken before regionAdded redraws, because the redraw takes this button out of view2
    // and resizes view1.
    flyCopy(button->dic, start, regionAdded(button->dic));
}

long YVKaoQuViewController::regionAdded(const fnd::Value& region) {
    const std::string id = idOf(region);
    auto sameRegion = [&id](const fnd::Value& other) { return idOf(other) == id; };
    // Removing every offered entry with this id, and appending to the chosen list only when the id
    // is absent, keeps the region in exactly one list.
    std::erase_if(systemProvList, sameRegion);
    // Last among the candidate's, as the server keeps them, unless a reading
    // taken meanwhile shows it there already.
    auto at = std::find_if(userProvList.begin(), userProvList.end(), sameRegion);
    if (at == userProvList.end()) at = userProvList.insert(userProvList.end(), region);
    // The slot is the region's index among the chosen ones: with two chosen regions, a new one
    // lands in slot 2.
    const long slot = static_cast<long>(at - userProvList.begin());
    createUI();
    return slot;
}

void YVKaoQuViewController::regionRemoved(const fnd::Value& region) {
    const std::string id = idOf(region);
    std::erase_if(userProvList, [&id](const fnd::Value& other) { return idOf(other) == id; });
    createUI();
}

void YVKaoQuViewController::flyCopy(const fnd::Value& region, ui::Rect start, long slot) {
    if (copy_) copy_->removeFromSuperview();
    copy_ = std::make_shared<KaoQuButton>();
    copy_->accessibilityIdentifier = "kaoquFlying";
    copy_->setFrame(start);
    copy_->addGestureRecognizer(false, self<YVKaoQuViewController>(), region, slot);
    copy_->setBackgroundImage(ui::Image::imageNamed(kOfferedImage), ui::ControlState::Normal);
    bgScrollView->addSubview(copy_);
    const ui::Point target = kaoqulayout::copyTarget(slot, view()->bounds().width());
    // The region is drawn in its slot already; it shows when the copy lands there.
    auto landing = view1->viewWithTag(kChosenTagBase + slot);
    if (landing) landing->setHidden(true);
    auto flying = copy_;
    // Over 0.3 s the copy's centre moves to the slot's target; the completion then unhides the
    // real button and cleans up.
    ui::View::animateWithDuration(
        0.3, [flying, target] { flying->setCenter(target); },
        fnd::bindToOwner<bool>(this, [this, flying, landing](bool) {
            if (landing) landing->setHidden(false);
            // A later add may have replaced copy_ with its own copy, or a redraw may have cleared
            // it, so only this animation's own copy is removed.
            if (copy_ == flying) {
                copy_->removeFromSuperview();
                copy_ = nullptr;
            }
            // Every finished flight starts a fresh reading of both lists.
            loadData();
        }));
}

void YVKaoQuViewController::longPressed(KaoQuButton& button) {
    // The national region is refused here by its label text, and in Delete by its provinceName.
    if (button.label->text() == kNational) return ui::StatusHUD::showErrorWithStatus("该考区不能删除");
    editWithtag(button.tag);
}

// Shows the delete badge on each chosen button with this tag. Chosen tags are unique within a
// redraw, so this reaches one button.
void YVKaoQuViewController::editWithtag(long tag) {
    for (const auto& view : view1->subviews()) {
        auto button = std::dynamic_pointer_cast<KaoQuButton>(view);
        if (button && button->tag == tag) button->showBadge();
    }
}

void YVKaoQuViewController::Delete(const std::shared_ptr<ui::Button>& badge) {
    // The badge is a subview of the region button it deletes. If its parent is anything else, the
    // tap does nothing.
    auto button = std::dynamic_pointer_cast<KaoQuButton>(badge ? badge->superview() : nullptr);
    if (!button) return;
    if (nameOf(button->dic) == kNational) return ui::StatusHUD::showErrorWithStatus("该考区不能删除");
    if (isWaiting(button->dic)) return;
    waiting_.insert(idOf(button->dic));
    button->showWaiting();
    ServerRequest{"province/addOrDelProv", fnd::Dictionary{{"provinceId", button->dic.safeObjectForKey("provinceId")}},
                  ServerRequest::Road::OldStyle}
        .send(ServerRequest::answeredEvenIfLost(fnd::bindToOwner<const ServerAnswer&>(
            this, [this, button](const ServerAnswer& answer) { removed(button, answer); })));
}

void YVKaoQuViewController::removed(const std::shared_ptr<KaoQuButton>& button, const ServerAnswer& answer) {
    // Unlike added, this method leaves the button's look alone on failure, because a chosen button
    // never changed it.
    waiting_.erase(idOf(button->dic));
    button->showRest();
    if (!answer) {
        ui::StatusHUD::showErrorWithStatus(answer.error().failed() ? "请求异常" : answer.error().respDesc());
        return;
    }
    ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
    readings_.changeAnswered(kLists);
    // The region leaves the chosen area at once. loadData then brings back both lists, with the
    // region among the offered ones if the server lists it there.
    regionRemoved(button->dic);
    loadData();
}
