// A button: per-state title, title colour, image and background image (a
// state without its own falls back to Normal), a title label and an image
// view as subviews laid out side by side (image first) in the content rect
// (bounds minus contentEdgeInsets), each shifted by its own insets.
//
// The System type draws its title in the tint colour and dims it while
// highlighted; the Custom type draws white titles unless told otherwise.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui {

enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
public:
    Button();
    explicit Button(const Rect& frame);
    explicit Button(ButtonType type);
    static std::shared_ptr<Button> buttonWithType(ButtonType type);

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, ControlStates state);
    std::optional<std::string> titleForState(ControlStates state) const;
    void setTitleColor(std::optional<Color> color, ControlStates state);
    std::optional<Color> titleColorForState(ControlStates state) const;
    void setImage(ImagePtr image, ControlStates state);
    ImagePtr imageForState(ControlStates state) const;
    void setBackgroundImage(ImagePtr image, ControlStates state);
    ImagePtr backgroundImageForState(ControlStates state) const;
    void setAttributedTitle(std::optional<AttributedString> title, ControlStates state);
    std::optional<AttributedString> attributedTitleForState(ControlStates state) const;

    // What the current state shows.
    std::string currentTitle() const;
    Color currentTitleColor() const;
    ImagePtr currentImage() const;
    ImagePtr currentBackgroundImage() const;

    // The subviews, made on first use.
    std::shared_ptr<Label> titleLabel();
    std::shared_ptr<ImageView> imageView();

    const EdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(EdgeInsets value) { setDrawn(contentEdgeInsets_, std::move(value)); }
    const EdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(EdgeInsets value) { setDrawn(titleEdgeInsets_, std::move(value)); }
    const EdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(EdgeInsets value) { setDrawn(imageEdgeInsets_, std::move(value)); }
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool value) { setDrawn(adjustsImageWhenHighlighted_, value); }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool value) { setDrawn(adjustsImageWhenDisabled_, value); }
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool value) { setDrawn(showsTouchWhenHighlighted_, value); }

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::string visibleText() const override { return currentTitle(); }
    void tintColorDidChange() override;

protected:
    void stateDidChange() override;

private:
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouchWhenHighlighted_ = false;
    template <class T>
    using PerState = std::map<ControlStates, T>;
    template <class T>
    static const T* lookup(const PerState<T>& table, ControlStates state);
    template <class T>
    static void store(PerState<T>& table, ControlStates state, std::optional<T> value);

    // Pushes the current state's title, colour and image into the subviews.
    void updateContent();
    Size titleSize() const;

    ButtonType type_ = ButtonType::Custom;
    PerState<std::string> titles_;
    PerState<Color> titleColors_;
    PerState<ImagePtr> images_;
    PerState<ImagePtr> backgroundImages_;
    PerState<AttributedString> attributedTitles_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

}  // namespace ui
