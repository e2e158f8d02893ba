/*
 * Builds and drives the lesson list's tab bar. initWithFrame lays out one button per title, each
 * tagged kTagBase plus its index, and puts the slider under them. Every tap and the initial
 * selection go through setCurrentSelectIndexWithIndex, which finds buttons back by tag, recolours
 * titles, animates the slider and reports the title's kind to the weakly held target. drawRect
 * adds the bottom hairline.
 */
#include "live/QXLiveSegmentView.h"

#include "live/QXLiveSegmentSliderView.h"
#include "platform/foundation/Format.h"
#include "platform/ui/GraphicsContext.h"

QD_REGISTER_CLASS(QXLiveSegmentView);

namespace {

constexpr double kSliderHeight = 2;
constexpr double kHairline = 0.5;
constexpr double kTitleFontSize = 14;
constexpr double kSlideDuration = 0.4;

}  // namespace

std::shared_ptr<QXLiveSegmentView> QXLiveSegmentView::initWithFrame(const ui::Rect& frame,
                                                                    const std::vector<std::string>& titles,
                                                                    std::weak_ptr<QXLiveSegmentTarget> target) {
    auto bar = std::make_shared<QXLiveSegmentView>(frame);
    bar->m_target = std::move(target);
    bar->titleArray = titles;
    if (titles.empty()) return bar;
    // Equal widths: a 300-point bar with 3 titles gives 100-point tabs, so tab i starts at x = 100
    // * i.
    const double width = frame.width() / static_cast<double>(titles.size());
    bar->m_slider =
        std::make_shared<QXLiveSegmentSliderView>(ui::Rect{0, frame.height() - kSliderHeight, width, kSliderHeight});
    bar->m_slider->setBackgroundColor(ui::Color::clearColor());
    bar->m_slider->m_backgroundColor = kSelectedColor;
    bar->addSubview(bar->m_slider);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame({width * static_cast<double>(i), 0, width, frame.height() - kSliderHeight});
        button->setBackgroundColor(ui::Color::clearColor());
        button->titleLabel()->setFont(ui::Font::systemFontOfSize(kTitleFontSize));
        // The tag is how buttonAt and buttonClicked map a button back to its index: tab 2 gets
        // 1002.
        button->tag = kTagBase + static_cast<long>(i);
        button->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
        button->setTitle(titles[i], ui::ControlState::Normal);
        button->accessibilityIdentifier = fnd::format("lessonTab%ld", static_cast<long>(i));
        button->addTarget(bar, &QXLiveSegmentView::buttonClicked, ui::ControlEvent::TouchUpInside);
        bar->addSubview(button);
    }
    // m_currentSelectIndex starts at -1, so index 0 passes the equality guard and the target hears
    // the first kind during construction.
    bar->setCurrentSelectIndexWithIndex(0);
    if (titles.size() == 1) {
        bar->m_slider->setHidden(true);
        if (auto only = bar->buttonAt(0)) only->setHidden(true);
    }
    return bar;
}

std::shared_ptr<ui::Button> QXLiveSegmentView::buttonAt(long index) {
    // Null when no subview has that tag or the tagged view is not a button.
    return std::dynamic_pointer_cast<ui::Button>(viewWithTag(kTagBase + index));
}

long QXLiveSegmentView::kindOfTitle(const std::string& title) {
    if (title == "未开始") return 2;
    if (title == "直播中") return 0;
    if (title == "回放") return 1;
    return -1;
}

void QXLiveSegmentView::setCurrentSelectIndexWithIndex(long index) {
    // Reselecting the current tab returns early, so the target is not told twice.
    if (index == m_currentSelectIndex) return;
    // Indexes outside the titles are ignored and leave the selection unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= titleArray.size()) return;
    // On the first call the previous index is -1, so this looks for tag 999.
    if (auto previous = buttonAt(m_currentSelectIndex))
        previous->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
    m_currentSelectIndex = index;
    auto button = buttonAt(index);
    if (button) button->setTitleColor(kSelectedColor, ui::ControlState::Normal);
    if (button && m_slider) {
        // The pointer is copied so the animation block holds the slider itself rather than
        // reaching through the bar.
        auto slider = m_slider;
        // The slider slides to the tab's left edge: with 100-point tabs, index 2 moves it to x =
        // 200.
        const double x = button->frame().minX();
        ui::View::animateWithDuration(kSlideDuration, [slider, x] {
            ui::Rect frame = slider->frame();
            frame.origin.x = x;
            slider->setFrame(frame);
        });
    }
    // The kind comes from the title, not the position: with titles {"回放", "未开始"}, index 0 reports
    // kind 1.
    const long kind = kindOfTitle(titleArray[static_cast<std::size_t>(index)]);
    // If the target is gone, the selection still changes but nobody is told.
    if (auto target = m_target.lock()) target->qxLiveSegmentSelectWithIndex(kind);
}

void QXLiveSegmentView::buttonClicked(const std::shared_ptr<ui::Button>& button) {
    // The tag maps back to the index: tag 1001 selects tab 1.
    if (button) setCurrentSelectIndexWithIndex(button->tag - kTagBase);
}

void QXLiveSegmentView::drawRect(const ui::Rect& rect) {
    auto* context = ui::GraphicsContext::current();
    if (!context) return;
    context->setFillColor(ui::Color::lightGrayColor());
    // A 0.5-point light grey line along the bottom of the drawn rect.
    context->fillRect({0, rect.height() - kHairline, rect.width(), kHairline});
}
