// The one-key complaint panel over the live room: six fixed reasons in a
// list at the bottom (portrait) or in a column at the right (landscape).
// The first five are sent at once; "其他吧" opens the free-text form. A tap
// outside the list closes the panel; showing and hiding slide it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "shell/ListSource.h"

namespace ui {
class TableView;
class TapGestureRecognizer;
}  // namespace ui
class PlayerBgViewDelegate;

class QXOneKeyFeedbackView : public ui::View, public ListSource<> {
public:
    // `initWithFrame:`: the reasons, the tap catcher and the list in the portrait layout.
    static std::shared_ptr<QXOneKeyFeedbackView> create(const ui::Rect& frame);
    std::string className() const override { return "QXOneKeyFeedbackView"; }

    std::vector<std::string> _mpContentArray;
    std::shared_ptr<ui::TableView> _mpContentListView;
    std::shared_ptr<ui::View> _mpTapView;
    bool whetherLandscape = false;
    std::string lessonId;
    std::weak_ptr<PlayerBgViewDelegate> delegate;

    void setLessonId(std::string value) { lessonId = std::move(value); }
    void setDelegate(const std::weak_ptr<PlayerBgViewDelegate>& value) { delegate = value; }
    // Stores the layout, lays the list out for it and hides the panel.
    void setWhetherLandscape(bool landscape);
    // Shows (slides in) or hides (slides out, then hidden) the panel.
    void setVisiable(bool visible);
    void tap(const std::shared_ptr<ui::TapGestureRecognizer>& recognizer);

protected:
    // The reasons, one row each.
    long rowCount() override { return static_cast<long>(_mpContentArray.size()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

private:
    QXOneKeyFeedbackView() = default;
    void build();
    void applyLayout();
    void openFreeTextForm();
};
