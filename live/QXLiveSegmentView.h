// The lesson list's tab bar: one tab per title, equal widths, a 2-point
// slider under the selected one, a hairline along the bottom. Selecting a
// tab colours its title, slides the slider there over 0.4 s and tells the
// target the kind the title stands for ("直播中" 0, "回放" 1, "未开始" 2).
// Selecting the selected tab again does nothing. With one title the tab and
// the slider are hidden (the list shows a label instead). The target is not
// kept alive by the bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

class QXLiveSegmentSliderView;

// What the bar tells its target.
class QXLiveSegmentTarget {
public:
    virtual ~QXLiveSegmentTarget() = default;
    virtual void qxLiveSegmentSelectWithIndex(long kind) = 0;
};

class QXLiveSegmentView : public ui::View {
public:
    static constexpr long kTagBase = 1000;
    static inline const ui::Color kSelectedColor = ui::Color::rgba(0, 0.678, 0.769);

    // Builds the bar and selects the first tab (telling the target).
    static std::shared_ptr<QXLiveSegmentView> initWithFrame(const ui::Rect& frame,
                                                            const std::vector<std::string>& titles,
                                                            std::weak_ptr<QXLiveSegmentTarget> target);
    QXLiveSegmentView() = default;
    explicit QXLiveSegmentView(const ui::Rect& frame) : ui::View(frame) {}

    void setCurrentSelectIndexWithIndex(long index);
    void buttonClicked(const std::shared_ptr<ui::Button>& button);

    void drawRect(const ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

    // The kind a tab title stands for; -1 for another title.
    static long kindOfTitle(const std::string& title);

    std::weak_ptr<QXLiveSegmentTarget> m_target;
    std::vector<std::string> titleArray;
    std::shared_ptr<QXLiveSegmentSliderView> m_slider;
    long m_currentSelectIndex = -1;
    ui::Color m_backgroundColor = ui::Color::whiteColor();
    double m_cornerRadius = 0;

private:
    std::shared_ptr<ui::Button> buttonAt(long index);
};
