// A table row's view. Everything a cell shows goes into its content view
// (subviews that an interface description adds to the cell are moved there,
// as the platform's editor does). The standard styles lay out a text label,
// a detail label and an image view, made on first use. The table sets the
// selected and highlighted states, and shows the swipe-to-delete button at
// the cell's right edge, sliding the content view aside.
//
// Fitting height (automatic row heights): sizeThatFits gives, for the
// cell's width, the tallest of its content subviews' fitted heights plus the
// space above them and the space left below them in the cell as designed
// (its height when a table first sized it; subviews that stretch with the
// cell keep their current space below);
// the style labels count with the standard margins. Subclasses may answer
// exactly instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Badge.h"
#include "platform/ui/View.h"

namespace ui {

class Button;
class ImageView;
class Label;
class TableSwipeToDelete;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
public:
    static constexpr double kDefaultHeight = 44;
    static constexpr double kAccessoryWidth = 33;
    static constexpr double kMargin = 15;

    TableViewCell();
    // `initWithStyle:reuseIdentifier:`
    TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);
    ~TableViewCell() override;

    TableViewCellStyle style() const { return style_; }
    // Descriptions and factories choose the style before the labels are used.
    void setStyle(TableViewCellStyle style) { style_ = style; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    ViewPtr contentView();
    std::shared_ptr<Label> textLabel();
    // Nothing for the default style, which has no detail.
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();

    // What is drawn changes with these; their setters mark the display changed.
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    ViewPtr accessoryView() const { return accessoryView_; }
    void setAccessoryView(const ViewPtr& view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    // The cell's separator inset; the standard one means "the table's".
    const EdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);

    // Called when the table hands the cell out again; resets the states the
    // table owns. Subclasses call up.
    virtual void prepareForReuse();

    // --- swipe to delete (driven by the table's swipe)
    bool isShowingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    std::shared_ptr<Button> deleteConfirmationButton() const { return deleteButton_; }
    void showDeleteConfirmation(fnd::Badge<TableSwipeToDelete>, const std::string& title,
                                std::function<void()> onDelete);
    void hideDeleteConfirmation(fnd::Badge<TableSwipeToDelete>) { removeDeleteButton(); }

    // The height the cell was laid out for, taken the first time a table
    // sizes it; fitting heights keep the space its subviews leave below them then.
    double designedHeight() const { return designedHeight_ > 0 ? designedHeight_ : bounds().height(); }
    void captureDesignedHeight() {
        if (designedHeight_ <= 0) designedHeight_ = bounds().height();
    }

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::string visibleText() const override;
    void didAddSubview(const ViewPtr& subview) override;

private:
    void removeDeleteButton();
    void ensureContentView();
    bool isOwnChrome(const View* view) const;
    void layoutStyleViews(const Rect& area);
    double styleLabelsHeight(double width) const;

    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::string reuseIdentifier_;
    ViewPtr contentView_;
    bool contentViewAttached_ = false;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    ViewPtr accessoryView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    EdgeInsets separatorInset_{0, kMargin, 0, 0};
    std::shared_ptr<Button> deleteButton_;
    double designedHeight_ = 0;
    bool selected_ = false;
    bool highlighted_ = false;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

}  // namespace ui
