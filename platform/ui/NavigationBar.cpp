/*
 * Builds the bar's subviews from a NavigationBarContent and places them. The back button and left
 * items are packed from the left margin, the right items from the right, and the title goes in the
 * space between. showContent compares new content with the last by title, title view, back title
 * and a list of item signatures, and rebuilds only on a difference. A rebuild removes every
 * subview, makes a fresh title label and item views, then lays out. Colours and title attributes
 * fall back from the bar's own values to the shared appearance proxy.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/BarItemView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {

// The arrow a back button without a title shows: a chevron in the bar's tint.
ImagePtr backChevron(const Color& color) {
    // A 12 × 21 canvas; a 3-point stroke runs from the top right to the left middle and back down
    // to the bottom right.
    ImageContext canvas({12, 21});
    auto& context = canvas.context();
    context.setStrokeColor(color);
    context.setLineWidth(3);
    context.beginPath();
    context.moveTo({10, 2});
    context.lineTo({2, 10.5});
    context.lineTo({10, 19});
    context.strokePath();
    return canvas.image();
}

}  // namespace

namespace {

// The gap at both ends of the bar and between neighbouring buttons.
constexpr double kMargin = 8;

// The side is part of the format: a letter put in front of the finished
// text made GCC 12 warn falsely (-Wrestrict) when optimising.
std::string signature(const char* side, const std::shared_ptr<BarButtonItem>& item) {
    // A signature holds the side, the item's identity, its title and the identities of its custom
    // view and image. Changing any of these counts as new content; other item properties, such as
    // tint, are not compared.
    return fnd::format("%@%p|%@|%p|%p", std::string(side),
                       static_cast<long long>(reinterpret_cast<std::intptr_t>(item.get())), item->title,
                       static_cast<long long>(reinterpret_cast<std::intptr_t>(item->customView.get())),
                       static_cast<long long>(reinterpret_cast<std::intptr_t>(item->image.get())));
}

// Left items come first, so moving an item to the other side also changes the list.
std::vector<std::string> signatures(const NavigationBarContent& content) {
    std::vector<std::string> list;
    for (const auto& item : content.leftItems) list.push_back(signature("L", item));
    for (const auto& item : content.rightItems) list.push_back(signature("R", item));
    return list;
}

// The title between the items that end at `left` and start at `right`:
// centred on the bar when it fits so; a longer one moves towards the side
// with more room and uses the whole space between them, cut only when even
// that is too narrow. A label spans the centred space and centres its text.
Rect titleFrame(double width, double left, double right, double wanted, bool spansCentredSpace) {
    // The widest span centred on the bar that clears both sides: width 320 with left 60 and right
    // 280 gives max(60, 40) = 60 and 320 − 120 = 200.
    const double centred = std::max(0.0, width - 2 * std::max(left, width - right));
    if (wanted <= centred) {
        double w = spansCentredSpace ? centred : wanted;
        return {(width - w) / 2, 0, w, NavigationBar::kHeight};
    }
    // Continuing the example, wanted 230 exceeds 200: w = min(230, 220) = 220, x = clamp(50, 60,
    // 60) = 60, so the title fills 60 to 280.
    double w = std::min(wanted, std::max(0.0, right - left));
    double x = std::clamp((width - w) / 2, left, std::max(left, right - w));
    return {x, 0, w, NavigationBar::kHeight};
}

double widthOf(const std::shared_ptr<View>& view) {
    double width = view->frame().width();
    // A view with no width yet is measured in a 1000-point-wide box at bar height.
    return width > 0 ? width : view->sizeThatFits({1000, NavigationBar::kHeight}).width;
}

}  // namespace

NavigationBar::Appearance& NavigationBar::appearance() {
    static Appearance proxy;
    return proxy;
}

NavigationBar::NavigationBar() { autoresizingMask = Autoresizing::FlexibleWidth; }

std::optional<Color> NavigationBar::effectiveBarTintColor() const {
    return barTintColor_ ? barTintColor_ : appearance().barTintColor;
}

bool NavigationBar::sameContent(const NavigationBarContent& content) const {
    // Nothing matches before the first content arrives, so the first call always rebuilds; the
    // title view is compared by pointer.
    return hasContent_ && content.title == content_.title && content.titleView == content_.titleView &&
           content.backTitle == content_.backTitle && signatures(content) == itemSignature_;
}

void NavigationBar::showContent(const NavigationBarContent& content) {
    if (sameContent(content)) return;
    content_ = content;
    itemSignature_ = signatures(content);
    hasContent_ = true;
    rebuild();
}

std::shared_ptr<View> NavigationBar::viewForItem(const std::shared_ptr<BarButtonItem>& item) {
    if (item->customView) return item->customView;
    // A plain item gets a BarItemView whose tap calls the item's perform, bound with the item as
    // owner.
    auto view = BarItemView::make(item->title, item->image, fnd::bindToOwner<>(item, &BarButtonItem::perform));
    if (!item->accessibilityIdentifier.empty()) view->accessibilityIdentifier = item->accessibilityIdentifier;
    // A title is drawn in the item's tint, else the bar's, as the back arrow is.
    view->titleLabel()->setTextColor(item->tintColor.value_or(appearance().tintColor.value_or(tintColor())));
    return view;
}

void NavigationBar::rebuild() {
    // Iterates over a copy because removeFromSuperview changes subviews() during the loop.
    for (const auto& view : std::vector<ViewPtr>(subviews())) view->removeFromSuperview();
    leftViews_.clear();
    rightViews_.clear();
    backButton_.reset();
    // A fresh label each time, so a previous content's font and colour do not carry over.
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setText(content_.title);
    const auto attributes = titleTextAttributes_ ? titleTextAttributes_ : appearance().titleTextAttributes;
    // Bold system 17 when neither the bar nor the proxy supplies a font.
    titleLabel_->setFont(attributes && attributes->font ? *attributes->font : Font::boldSystemFontOfSize(17));
    if (attributes && attributes->foregroundColor) titleLabel_->setTextColor(*attributes->foregroundColor);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    // A title view takes the label's place in the view tree; the label is still made and kept.
    addSubview(content_.titleView ? content_.titleView : titleLabel_);
    if (content_.backTitle) {
        ImagePtr arrow =
            content_.backTitle->empty() ? backChevron(appearance().tintColor.value_or(tintColor())) : nullptr;
        // onBack is read at tap time, so a callback set after the rebuild still runs.
        backButton_ = BarItemView::make(*content_.backTitle, arrow, fnd::bindToOwner<>(this, [this] {
            if (onBack) onBack();
        }));
        backButton_->accessibilityIdentifier = "back";
        backButton_->accessibilityLabel = "Back";
        addSubview(backButton_);
    }
    for (const auto& item : content_.leftItems) leftViews_.push_back(viewForItem(item));
    for (const auto& item : content_.rightItems) rightViews_.push_back(viewForItem(item));
    for (const auto& view : leftViews_) addSubview(view);
    for (const auto& view : rightViews_) addSubview(view);
    // Placed at once so the new views have frames before the next layout pass.
    layoutSubviews();
}

void NavigationBar::layoutSubviews() {
    const double width = bounds().width();
    double left = kMargin;
    // A view keeps its own height if it has one, capped at the bar's 44, and is centred
    // vertically; the call returns the width used.
    auto place = [&](const ViewPtr& view, double x) {
        double w = widthOf(view);
        double h = std::min(view->frame().height() > 0 ? view->frame().height() : kHeight, kHeight);
        view->setFrame({x, (kHeight - h) / 2, w, h});
        return w;
    };
    if (backButton_) left += place(backButton_, left) + kMargin;
    for (const auto& view : leftViews_) left += place(view, left) + kMargin;
    double right = width - kMargin;
    for (const auto& view : rightViews_) {
        // Right items go inward from the right edge, the first one outermost: at width 320 a
        // 50-wide item sits at x 262, leaving right at 254.
        right -= widthOf(view);
        place(view, right);
        right -= kMargin;
    }
    if (auto title = content_.titleView ? content_.titleView : titleLabel_) {
        // A label wants its single-line text width; a title view wants its frame width, or its
        // fitting width when that is zero.
        double wanted =
            content_.titleView ? widthOf(title) : title->sizeThatFits({TextMeasure::kUnlimited, kHeight}).width;
        title->setFrame(titleFrame(width, left, right, wanted, !content_.titleView));
    }
}

std::string NavigationBar::visibleText() const { return content_.title; }

}  // namespace ui
