/*
 * Keeps per-state tables for titles, colours and images, keyed by the exact state set, with Normal
 * as the fallback. Each setter stores its value and then calls updateContent, which pushes the
 * current state's values into the title label and image view. Those subviews are made lazily, and
 * layoutSubviews creates whichever has content. It places the image, then the title, in a row
 * within the content rect, and each frame is then shifted by its own insets.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

QD_REGISTER_CLASS_AS(ui::Button, "Button");

namespace ui {

Button::Button() = default;

Button::Button(const Rect& frame) : Control(frame) {}

Button::Button(ButtonType type) : type_(type) {}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) { return std::make_shared<Button>(type); }

template <class T>
const T* Button::lookup(const PerState<T>& table, ControlStates state) {
    // Only an exact key matches, so a combined state falls back to Normal unless it was stored as
    // that combination.
    if (auto it = table.find(state); it != table.end()) return &it->second;
    if (auto it = table.find(ControlState::Normal); it != table.end()) return &it->second;
    return nullptr;
}

template <class T>
void Button::store(PerState<T>& table, ControlStates state, std::optional<T> value) {
    // Storing nothing erases the entry, which lets the state fall back to Normal again.
    if (value) {
        table[state] = std::move(*value);
    } else {
        table.erase(state);
    }
}

void Button::setTitle(std::optional<std::string> title, ControlStates state) {
    store(titles_, state, std::move(title));
    updateContent();
}

std::optional<std::string> Button::titleForState(ControlStates state) const {
    const auto* title = lookup(titles_, state);
    return title ? std::optional<std::string>(*title) : std::nullopt;
}

void Button::setTitleColor(std::optional<Color> color, ControlStates state) {
    store(titleColors_, state, std::move(color));
    updateContent();
}

std::optional<Color> Button::titleColorForState(ControlStates state) const {
    const auto* color = lookup(titleColors_, state);
    return color ? std::optional<Color>(*color) : std::nullopt;
}

void Button::setImage(ImagePtr image, ControlStates state) {
    store(images_, state, image ? std::optional<ImagePtr>(std::move(image)) : std::nullopt);
    updateContent();
}

ImagePtr Button::imageForState(ControlStates state) const {
    const auto* image = lookup(images_, state);
    return image ? *image : nullptr;
}

void Button::setBackgroundImage(ImagePtr image, ControlStates state) {
    store(backgroundImages_, state, image ? std::optional<ImagePtr>(std::move(image)) : std::nullopt);
    // The background image does not feed the subviews, so only a redraw is needed.
    setNeedsDisplay();
}

ImagePtr Button::backgroundImageForState(ControlStates state) const {
    const auto* image = lookup(backgroundImages_, state);
    return image ? *image : nullptr;
}

void Button::setAttributedTitle(std::optional<AttributedString> title, ControlStates state) {
    store(attributedTitles_, state, std::move(title));
    updateContent();
}

std::optional<AttributedString> Button::attributedTitleForState(ControlStates state) const {
    const auto* title = lookup(attributedTitles_, state);
    return title ? std::optional<AttributedString>(*title) : std::nullopt;
}

std::string Button::currentTitle() const {
    // An attributed title for the state takes precedence over the plain title.
    if (const auto* attributed = lookup(attributedTitles_, state())) return attributed->string();
    const auto* title = lookup(titles_, state());
    return title ? *title : std::string();
}

Color Button::currentTitleColor() const {
    if (const auto* color = lookup(titleColors_, state())) return *color;
    // A stored colour wins. Otherwise Custom is white, a disabled button is half-transparent grey,
    // and a highlighted one keeps 20% of the tint's alpha (alpha 1 gives 0.2).
    if (type_ == ButtonType::Custom) return Color::whiteColor();
    if (!isEnabled()) return Color::white(0.5, 0.5);
    Color tint = tintColor();
    return isHighlighted() ? tint.withAlpha(tint.alpha * 0.2) : tint;
}

ImagePtr Button::currentImage() const { return imageForState(state()); }
ImagePtr Button::currentBackgroundImage() const { return backgroundImageForState(state()); }

std::shared_ptr<Label> Button::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<Label>();
        // This font size matches the one titleSize uses when no label exists yet.
        titleLabel_->setFont(Font::systemFontOfSize(type_ == ButtonType::System ? 15 : 18));
        titleLabel_->setTextAlignment(TextAlignment::Center);
        addSubview(titleLabel_);
        // Fills the new subview straight away with the current state's content.
        updateContent();
    }
    return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        imageView_->setContentMode(ContentMode::Center);
        // Index 0 puts the image view below the title label.
        insertSubviewAtIndex(imageView_, 0);
        updateContent();
    }
    return imageView_;
}

void Button::updateContent() {
    if (titleLabel_) {
        if (const auto* attributed = lookup(attributedTitles_, state())) {
            titleLabel_->setAttributedText(*attributed);
        } else {
            titleLabel_->setText(currentTitle());
        }
        titleLabel_->setTextColor(currentTitleColor());
        // A subview with nothing to show is hidden rather than removed.
        titleLabel_->setHidden(currentTitle().empty());
    }
    if (imageView_) {
        imageView_->setImage(currentImage());
        imageView_->setHidden(currentImage() == nullptr);
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void Button::stateDidChange() { updateContent(); }

void Button::tintColorDidChange() {
    // Only the title colour depends on the tint.
    if (titleLabel_) titleLabel_->setTextColor(currentTitleColor());
}

Size Button::titleSize() const {
    std::string title = currentTitle();
    // No title means zero size; measurements are rounded up to whole points, so 42.3 becomes 43.
    if (title.empty()) return {};
    Font font = titleLabel_ ? titleLabel_->font() : Font::systemFontOfSize(type_ == ButtonType::System ? 15 : 18);
    Size size = TextMeasure::singleLineSize(title, font);
    return {std::ceil(size.width), std::ceil(size.height)};
}

void Button::layoutSubviews() {
    // Make the subviews that have something to show.
    if (!currentTitle().empty()) titleLabel();
    if (currentImage()) imageView();
    Rect content = contentEdgeInsets_.inset(bounds());
    Size imageSize = currentImage() ? currentImage()->size() : Size{};
    // A picture larger than the button is shown within it (by the image view's content mode), never past it.
    imageSize = {std::min(imageSize.width, content.width()), std::min(imageSize.height, content.height())};
    Size textSize = titleSize();
    // The title gets what the image leaves: with content 100 wide, an image of 30 and a title of
    // 90, the title gets 70.
    textSize.width = std::min(textSize.width, std::max(0.0, content.width() - imageSize.width));
    double total = imageSize.width + textSize.width;
    double x = content.minX();
    switch (contentHorizontalAlignment) {
    case ContentHorizontalAlignment::Left: break;
    case ContentHorizontalAlignment::Right: x = content.maxX() - total; break;
    // Centring is the default: 60 of content across 100 starts at minX + 20.
    default: x = content.minX() + (content.width() - total) / 2; break;
    }
    auto verticalOrigin = [&](double height) {
        switch (contentVerticalAlignment) {
        case ContentVerticalAlignment::Top: return content.minY();
        case ContentVerticalAlignment::Bottom: return content.maxY() - height;
        default: return content.minY() + (content.height() - height) / 2;
        }
    };
    if (imageView_) {
        Rect frame{x, verticalOrigin(imageSize.height), imageSize.width, imageSize.height};
        imageView_->setFrame(imageEdgeInsets_.inset(frame));
    }
    if (titleLabel_) {
        // The title starts right after the image, both from the same x.
        Rect frame{x + imageSize.width, verticalOrigin(textSize.height), textSize.width, textSize.height};
        titleLabel_->setFrame(titleEdgeInsets_.inset(frame));
    }
}

Size Button::sizeThatFits(Size size) const {
    (void)size;
    Size imageSize = currentImage() ? currentImage()->size() : Size{};
    Size textSize = titleSize();
    Size fit{imageSize.width + textSize.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
             std::max(imageSize.height, textSize.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
    if (type_ == ButtonType::System) fit.height = std::max(fit.height, 30.0);
    return fit;
}

}  // namespace ui
