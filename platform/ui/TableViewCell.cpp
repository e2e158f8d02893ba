/*
 * A table row's view: every subview that is not the cell's own chrome is moved into a content
 * view, the style's labels and image view are made on first ask, and an accessory and a swipe's
 * delete button sit beside the content view. layoutSubviews narrows the content view by the
 * accessory, shifts it left by the delete button's width, then places the style views inside it.
 * sizeThatFits gives the fitting height the table uses for automatic rows. Selection and highlight
 * are mirrored onto the labels, and prepareForReuse clears them and the delete button.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

QD_REGISTER_CLASS_AS(ui::TableViewCell, "TableViewCell");

namespace ui {

namespace {

constexpr double kDeleteButtonPadding = 15;
constexpr double kVerticalMargin = 11;
constexpr double kImageSide = 29;

}  // namespace

TableViewCell::TableViewCell() : TableViewCell(TableViewCellStyle::Default, {}) {}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, kDefaultHeight}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(Rect{0, 0, 320, kDefaultHeight})) {
    setBackgroundColor(Color::whiteColor());
    contentView_->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
}

TableViewCell::~TableViewCell() = default;

// The content view joins the cell once the cell lives in a shared pointer.
void TableViewCell::ensureContentView() {
    // weak_from_this is expired until the cell is owned by a shared pointer, as in the
    // constructor, so attaching waits until then; the flag stops a second insert, and index 0
    // keeps the content view below the accessory and delete button.
    if (contentViewAttached_ || weak_from_this().expired()) return;
    contentViewAttached_ = true;
    insertSubviewAtIndex(contentView_, 0);
}

ViewPtr TableViewCell::contentView() {
    ensureContentView();
    return contentView_;
}

bool TableViewCell::isOwnChrome(const View* view) const {
    return view == contentView_.get() || view == accessoryView_.get() || view == deleteButton_.get();
}

void TableViewCell::didAddSubview(const ViewPtr& subview) {
    View::didAddSubview(subview);
    // Chrome stays a direct child of the cell; this early return also stops the content view's own
    // insertion from being moved into itself.
    if (isOwnChrome(subview.get())) return;
    ensureContentView();
    contentView_->addSubview(subview);
}

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setBackgroundColor(Color::clearColor());
        contentView()->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // A Default cell has no detail label, so callers must handle null; Subtitle gets a 12-point
    // black label, Value1 and Value2 a 17-point gray one, right-aligned only for Value1.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setBackgroundColor(Color::clearColor());
        bool subtitle = style_ == TableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(Font::systemFontOfSize(subtitle ? 12 : 17));
        detailTextLabel_->setTextColor(subtitle ? Color::blackColor() : Color::grayColor());
        if (style_ == TableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView()->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView()->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setAccessoryView(const ViewPtr& view) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = view;
    if (view) addSubview(view);
    setNeedsLayout();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    if (accessoryType_ == type) return;
    accessoryType_ = type;
    markDisplayChanged();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    if (selectionStyle_ == style) return;
    selectionStyle_ = style;
    markDisplayChanged();
}

void TableViewCell::setSeparatorInset(const EdgeInsets& insets) {
    if (separatorInset_ == insets) return;
    separatorInset_ = insets;
    markDisplayChanged();
}

void TableViewCell::setSelected(bool selected, bool animated) {
    (void)animated;
    // The animated flag is ignored; a label stays highlighted while either selected or highlighted
    // holds, so clearing one keeps the other's look.
    selected_ = selected;
    if (textLabel_) textLabel_->setHighlighted(selected || highlighted_);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(selected || highlighted_);
    markDisplayChanged();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    (void)animated;
    highlighted_ = highlighted;
    if (textLabel_) textLabel_->setHighlighted(selected_ || highlighted);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(selected_ || highlighted);
    markDisplayChanged();
}

void TableViewCell::prepareForReuse() {
    removeDeleteButton();
    setSelected(false, false);
    setHighlighted(false, false);
}

// --- swipe to delete

void TableViewCell::showDeleteConfirmation(fnd::Badge<TableSwipeToDelete>, const std::string& title,
                                           std::function<void()> onDelete) {
    // Any earlier button is replaced; the immediate layout pass sizes the button and shifts the
    // content view before the call returns.
    removeDeleteButton();
    auto button = std::make_shared<Button>(ButtonType::Custom);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(Color::whiteColor(), ControlState::Normal);
    button->setBackgroundColor(Color::rgba(1, 59.0 / 255, 48.0 / 255));
    button->addTarget(TargetAction::block(
                          [onDelete = std::move(onDelete)](const fnd::ObjectPtr&) {
                              if (onDelete) onDelete();
                          },
                          "deleteConfirmation:"),
                      ControlEvent::TouchUpInside);
    deleteButton_ = button;
    addSubview(button);
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::removeDeleteButton() {
    if (!deleteButton_) return;
    // The member is cleared before removal so the relayout below finds no button and puts the
    // content view back at x = 0.
    auto button = std::move(deleteButton_);
    deleteButton_ = nullptr;
    button->removeFromSuperview();
    setNeedsLayout();
    layoutIfNeeded();
}

// --- layout

void TableViewCell::layoutSubviews() {
    ensureContentView();
    Size size = bounds().size;
    // A custom accessory view takes its width plus kMargin; else a non-None accessory type takes
    // kAccessoryWidth; else nothing.
    double accessory = accessoryView_                                       ? accessoryView_->frame().width() + kMargin
                       : accessoryType_ != TableViewCellAccessoryType::None ? kAccessoryWidth
                                                                            : 0;
    double shift = 0;
    if (deleteButton_) {
        Size fit = deleteButton_->titleLabel()->sizeThatFits({0, 0});
        // For a title fitting 38.2 wide, the width is 39 + 2 × 15 = 69: the button fills the
        // rightmost 69 points at full height and the content view and accessory move 69 points
        // left.
        double width = std::ceil(fit.width) + 2 * kDeleteButtonPadding;
        deleteButton_->setFrame({size.width - width, 0, width, size.height});
        shift = width;
    }
    // The content view keeps its width and only moves, so the delete button covers its right side
    // rather than squeezing it.
    contentView_->setFrame({-shift, 0, std::max(0.0, size.width - accessory), size.height});
    if (accessoryView_) {
        Rect f = accessoryView_->frame();
        accessoryView_->setFrame(
            {size.width - kMargin - f.width() - shift, (size.height - f.height()) / 2, f.width(), f.height()});
    }
    layoutStyleViews(contentView_->bounds());
}

void TableViewCell::layoutStyleViews(const Rect& area) {
    double x = kMargin;
    // The image takes a square at the left margin, centred vertically, only when it has an image;
    // the labels then start at kMargin + 29 + kMargin.
    if (imageView_ && imageView_->image()) {
        imageView_->setFrame({kMargin, (area.height() - kImageSide) / 2, kImageSide, kImageSide});
        x += kImageSide + kMargin;
    }
    double width = std::max(0.0, area.width() - x - kMargin);
    // With no labels made the image is still placed, which is why this return comes after it.
    if (!textLabel_ && !detailTextLabel_) return;
    switch (style_) {
    case TableViewCellStyle::Subtitle: {
        double top = textLabel_ ? textLabel_->sizeThatFits({width, 0}).height : 0;
        double bottom = detailTextLabel_ ? detailTextLabel_->sizeThatFits({width, 0}).height : 0;
        // Subtitle stacks the two labels as one block centred vertically.
        double y = (area.height() - top - bottom) / 2;
        if (textLabel_) textLabel_->setFrame({x, y, width, top});
        if (detailTextLabel_) detailTextLabel_->setFrame({x, y + top, width, bottom});
        break;
    }
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2: {
        // The detail label takes its natural width, capped at the space, on the right; with 280
        // points and a 100-point detail the text gets 180 and the detail starts 180 past x.
        double detail = detailTextLabel_ ? std::min(width, detailTextLabel_->sizeThatFits({0, 0}).width) : 0;
        if (textLabel_) textLabel_->setFrame({x, 0, std::max(0.0, width - detail), area.height()});
        if (detailTextLabel_) detailTextLabel_->setFrame({x + width - detail, 0, detail, area.height()});
        break;
    }
    case TableViewCellStyle::Default:
        if (textLabel_) textLabel_->setFrame({x, 0, width, area.height()});
        break;
    }
}

double TableViewCell::styleLabelsHeight(double width) const {
    // Labels with empty text count as zero height even if they exist.
    double text = textLabel_ && !textLabel_->text().empty() ? textLabel_->sizeThatFits({width, 0}).height : 0;
    double detail =
        detailTextLabel_ && !detailTextLabel_->text().empty() ? detailTextLabel_->sizeThatFits({width, 0}).height : 0;
    double labels = style_ == TableViewCellStyle::Subtitle ? text + detail : std::max(text, detail);
    // Vertical margins are added only when some label has text, so a cell of custom subviews alone
    // starts from 0; a 20-point title over a 15-point subtitle gives 35 + 22 = 57.
    return labels > 0 ? labels + 2 * kVerticalMargin : 0;
}

Size TableViewCell::sizeThatFits(Size size) const {
    // A zero or negative width in the request means the cell's current width.
    double width = size.width > 0 ? size.width : bounds().width();
    double height = styleLabelsHeight(std::max(0.0, width - 2 * kMargin));
    double currentHeight = contentView_->bounds().height();
    double designed = designedHeight();
    constexpr Autoresizing::Mask stretches = Autoresizing::FlexibleHeight | Autoresizing::FlexibleTopMargin;
    for (const auto& sub : contentView_->subviews()) {
        if (sub->isHidden() || sub == textLabel_ || sub == detailTextLabel_ || sub == imageView_) continue;
        Rect f = sub->frame();
        // The space under a subview is kept: measured against the current height when the subview
        // stretches with it, else against designedHeight; with designed 80 and a frame from 10 to
        // 40 that space is 40, so a fitted height of 50 gives 10 + 50 + 40 = 100.
        double below = std::max(0.0, ((sub->autoresizingMask & stretches) ? currentHeight : designed) - f.maxY());
        double fitted = sub->sizeThatFits({f.width(), 0}).height;
        height = std::max(height, f.minY() + fitted + below);
    }
    // Nothing measurable falls back to kDefaultHeight rather than a zero-height row.
    return {width, height > 0 ? std::ceil(height) : kDefaultHeight};
}

// Reads without creating the text label, so a cell that never asked for one reports empty text.
std::string TableViewCell::visibleText() const { return textLabel_ ? textLabel_->text() : std::string{}; }

}  // namespace ui
