// The bar at the top of a navigation controller: the top screen's title (or
// title view), its left and right buttons, and the back button to the screen
// below. The navigation controller tells it what to show; its buttons are
// real controls that take hit-tested taps.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace ui {

class Label;
class BarItemView;

// `titleTextAttributes`: foreground colour, font and shadow of the title.
struct TitleTextAttributes {
    std::optional<Color> foregroundColor;
    std::optional<Font> font;
    std::optional<Color> shadowColor;
    Size shadowOffset;
};

// What the bar shows, as the navigation controller works it out.
struct NavigationBarContent {
    std::string title{};
    std::shared_ptr<View> titleView{};
    // Nothing: no back button.
    std::optional<std::string> backTitle{};
    std::vector<std::shared_ptr<BarButtonItem>> leftItems{};
    std::vector<std::shared_ptr<BarButtonItem>> rightItems{};
};

class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;

    // The appearance proxy: values every bar uses when it has none of its own.
    struct Appearance {
        std::optional<Color> tintColor;
        std::optional<Color> barTintColor;
        std::optional<TitleTextAttributes> titleTextAttributes;
    };
    static Appearance& appearance();

    NavigationBar();

    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> value) { setDrawn(barTintColor_, std::move(value)); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool value) { setDrawn(translucent_, value); }
    const std::optional<TitleTextAttributes>& titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(std::optional<TitleTextAttributes> value) {
        setDrawn(titleTextAttributes_, std::move(value));
    }
    // The colour the bar is drawn with: its own, else the appearance proxy's.
    std::optional<Color> effectiveBarTintColor() const;

    // The navigation items of the stack, bottom first (set by the navigation controller).
    std::vector<std::shared_ptr<NavigationItem>> items;
    std::shared_ptr<NavigationItem> topItem() const { return items.empty() ? nullptr : items.back(); }
    std::shared_ptr<NavigationItem> backItem() const { return items.size() < 2 ? nullptr : items[items.size() - 2]; }

    // Shows the content; the views are rebuilt only when it changed, so a
    // touch in progress keeps its button.
    void showContent(const NavigationBarContent& content);
    std::function<void()> onBack;

    const std::string& title() const { return content_.title; }
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<BarItemView> backButton() const { return backButton_; }
    std::string visibleText() const override;
    void layoutSubviews() override;

private:
    std::optional<Color> barTintColor_;
    bool translucent_ = true;
    std::optional<TitleTextAttributes> titleTextAttributes_;
    bool sameContent(const NavigationBarContent& content) const;
    void rebuild();
    std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item);

    NavigationBarContent content_;
    std::vector<std::string> itemSignature_;
    bool hasContent_ = false;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<BarItemView> backButton_;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
};

}  // namespace ui
