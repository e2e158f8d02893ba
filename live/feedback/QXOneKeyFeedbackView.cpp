/*
 * Builds the one-key complaint panel and keeps its list laid out for the current orientation.
 * build fills the six reasons, puts a full-size tap catcher under the list and makes the panel the
 * list's data source and delegate. applyLayout sizes the list for portrait or landscape and
 * reloads it. setVisiable slides the whole panel in or out. A tapped row either sends its reason
 * through sendLessonComplaint or, for the last row, opens the free-text form in the panel's
 * superview.
 */
#include "live/feedback/QXOneKeyFeedbackView.h"

#include "live/feedback/QXEditFeedbackContentView.h"
#include "live/feedback/QXLessonComplaint.h"
#include "live/player/PlayerBgView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "shell/UIViewAdditions.h"

namespace {

constexpr double kPortraitRow = 60;
constexpr double kLandscapeRow = 45;
constexpr double kColumnWidth = 204;
constexpr double kHeaderHeight = 35;
constexpr double kSlide = 0.3;
const char* const kCellIdentifier = "OneKeyFeedbackCell";

}  // namespace

std::shared_ptr<QXOneKeyFeedbackView> QXOneKeyFeedbackView::create(const ui::Rect& frame) {
    std::shared_ptr<QXOneKeyFeedbackView> view(new QXOneKeyFeedbackView());
    view->setFrame(frame);
    view->build();
    return view;
}

void QXOneKeyFeedbackView::build() {
    _mpContentArray = {"听课卡顿", "声音、画面不同步", "不能发聊天记录", "聊天消息更新不及时", "画面黑屏", "其他吧"};
    auto me = self<QXOneKeyFeedbackView>();
    // Added before the list, so taps on rows go to the list and only taps elsewhere reach the
    // catcher.
    _mpTapView = std::make_shared<ui::View>(bounds());
    auto recognizer = std::make_shared<ui::TapGestureRecognizer>();
    recognizer->addTarget(me, &QXOneKeyFeedbackView::tap);
    _mpTapView->addGestureRecognizer(recognizer);
    addSubview(_mpTapView);

    _mpContentListView = std::make_shared<ui::TableView>(bounds());
    _mpContentListView->setDataSource(me);
    _mpContentListView->setDelegate(me);
    _mpContentListView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // All rows fit the frame applyLayout computes, so scrolling is turned off.
    _mpContentListView->setScrollEnabled(false);
    addSubview(_mpContentListView);
    applyLayout();
}

void QXOneKeyFeedbackView::applyLayout() {
    ui::Size size = bounds().size;
    if (whetherLandscape) {
        // A full-height column 204 wide along the right edge, with an empty 35-high header above
        // the first row.
        _mpContentListView->setFrame({size.width - kColumnWidth, 0, kColumnWidth, size.height});
        _mpContentListView->rowHeight = kLandscapeRow;
        _mpContentListView->setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.8));
        _mpContentListView->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, kColumnWidth, kHeaderHeight}));
    } else {
        // The list is exactly as tall as its rows and sits on the bottom edge: six reasons at 60
        // give 360, so a 667-high panel puts it at y 307.
        double height = kPortraitRow * double(_mpContentArray.size());
        _mpContentListView->setFrame({0, size.height - height, size.width, height});
        _mpContentListView->rowHeight = kPortraitRow;
        _mpContentListView->setBackgroundColor(ui::Color::white(1));
        _mpContentListView->setTableHeaderView(nullptr);
    }
    _mpContentListView->reloadData();
}

void QXOneKeyFeedbackView::setWhetherLandscape(bool landscape) {
    whetherLandscape = landscape;
    _mpTapView->setFrame(bounds());
    applyLayout();
    // Every change of orientation leaves the panel hidden until setVisiable(true) shows it again.
    setHidden(true);
}

void QXOneKeyFeedbackView::setVisiable(bool visible) {
    ui::Size screen = ui::Screen::mainScreen().bounds().size;
    auto me = self<QXOneKeyFeedbackView>();
    const auto linear = ui::AnimationOption::CurveLinear;
    if (visible) {
        setHidden(false);
        ui::View::animateWithDuration(
            kSlide, 0, linear,
            [me] {
                // Slides in along x in landscape and along y in portrait, up to the panel's
                // origin.
                ui::Rect frame = me->frame();
                (me->whetherLandscape ? frame.origin.x : frame.origin.y) = 0;
                me->setFrame(frame);
            },
            nullptr);
        _mpContentListView->reloadData();
        return;
    }
    // Slides the panel to just past the screen's right or bottom edge, then hides it when the
    // animation completes.
    ui::View::animateWithDuration(
        kSlide, 0, linear,
        [me, screen] {
            ui::Rect frame = me->frame();
            if (me->whetherLandscape) frame.origin.x = screen.width;
            else frame.origin.y = screen.height;
            me->setFrame(frame);
        },
        fnd::bindToOwner<bool>(this, [this](bool) { setHidden(true); }));
}

void QXOneKeyFeedbackView::tap(const std::shared_ptr<ui::TapGestureRecognizer>& recognizer) {
    ui::Point point = recognizer->locationInView(self<QXOneKeyFeedbackView>());
    ui::Rect list = _mpContentListView->frame();
    // Outside means left of the column in landscape or above the list in portrait.
    bool outside = whetherLandscape ? point.x < list.origin.x : point.y < list.origin.y;
    if (outside) setVisiable(false);
}

ui::TableViewCellPtr QXOneKeyFeedbackView::cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    auto cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(whetherLandscape ? ui::Color::clearColor() : ui::Color::white(1));
    auto label = cell->textLabel();
    label->setText(_mpContentArray.at(static_cast<std::size_t>(rowAt(at))));
    label->setFont(ui::Font::systemFontOfSize(19));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(whetherLandscape ? ui::Color::white(1) : ui::Color::rgb255(60, 60, 60));
    label->setHighlightedTextColor(ui::Color::rgb255(36, 172, 199));
    return cell;
}

// Matches the rowHeight applyLayout sets, so the list's fixed frame holds every row.
double QXOneKeyFeedbackView::heightAt(const ui::TableViewPtr&, const ui::IndexPath&) {
    return whetherLandscape ? kLandscapeRow : kPortraitRow;
}

void QXOneKeyFeedbackView::tappedAt(const ui::TableViewPtr&, const ui::IndexPath& at) {
    auto row = static_cast<std::size_t>(rowAt(at));
    if (row >= _mpContentArray.size()) return;
    std::string reason = _mpContentArray[row];
    // The panel starts sliding out before the reason is sent or the form opens.
    setVisiable(false);
    // The last reason is the free-text one; each of the others sends its own text as the
    // complaint.
    if (row + 1 == _mpContentArray.size()) return openFreeTextForm();
    sendLessonComplaint(lessonId, reason);
}

void QXOneKeyFeedbackView::openFreeTextForm() {
    if (whetherLandscape) {
        // In landscape the owner is asked to switch its full-screen state before the form is
        // added.
        if (auto target = delegate.lock()) target->didPressFullStreenButton();
    }
    auto form = loadMainNib<QXEditFeedbackContentView>();
    auto parent = superview();
    if (!form || !parent) return;
    form->setLessonId(lessonId);
    form->setFrame(parent->bounds());
    parent->addSubview(form);
}
