/*
 * Checks one setter for each drawn property across many view classes. Setting a new value must
 * advance the global display generation and mark the view for display, and setting the same value
 * again must do neither. Each DrawnCase pairs a factory for a fresh view with a setter. The drawn
 * helper builds both from a typed lambda, and the suite is instantiated with one case per
 * property, named after that property.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace ui;

// One drawn property: a setter call on a fresh view of its class.
struct DrawnCase {
    std::string name;
    // Builds the view by default construction of the case's class; set relies on receiving a view
    // of that class.
    std::function<std::shared_ptr<View>()> make;
    std::function<void(View&)> set;
};

template <class T>
DrawnCase drawn(std::string name, std::function<void(T&)> set) {
    return {std::move(name), [] { return std::make_shared<T>(); },
            [set = std::move(set)](View& view) { set(static_cast<T&>(view)); }};
}

class DrawnStateTest : public qd::test::PlatformTest, public testing::WithParamInterface<DrawnCase> {};

// A window redraws when the display generation moved: a changed drawn
// property moves it, the same value set again does not.
TEST_P(DrawnStateTest, ChangingADrawnPropertyMarksTheDisplayAndSettingItAgainDoesNot) {
    auto view = GetParam().make();
    // Read just before the setter runs, so any rise is attributed to this call.
    auto before = View::displayGeneration();
    GetParam().set(*view);
    // Each setter must use a value other than the fresh view's default, or the generation would
    // not move.
    EXPECT_GT(View::displayGeneration(), before);
    // Layer properties move the generation without marking the view itself, so cases whose names
    // start with layer are exempt.
    EXPECT_TRUE(view->needsDisplay() || GetParam().name.starts_with("layer"));

    // Clearing first lets the second call show that an unchanged value marks nothing.
    view->clearNeedsDisplay();
    auto after = View::displayGeneration();
    GetParam().set(*view);
    EXPECT_EQ(View::displayGeneration(), after);
    EXPECT_FALSE(view->needsDisplay());
}

// The name function makes each case's name the test's suffix; gtest needs these to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Properties, DrawnStateTest,
    testing::Values(
        drawn<View>("clipsToBounds", [](View& v) { v.setClipsToBounds(true); }),
        drawn<View>("opaque", [](View& v) { v.setOpaque(false); }),
        drawn<View>("contentMode", [](View& v) { v.setContentMode(ContentMode::Center); }),
        drawn<View>("layerCornerRadius", [](View& v) { v.layer().setCornerRadius(6); }),
        drawn<View>("layerShadowColor", [](View& v) { v.layer().setShadowColor(Color::redColor()); }),
        drawn<Label>("labelHighlighted", [](Label& v) { v.setHighlighted(true); }),
        drawn<Label>("labelHighlightedTextColor", [](Label& v) { v.setHighlightedTextColor(Color::whiteColor()); }),
        drawn<Button>("buttonAdjustsImageWhenDisabled", [](Button& v) { v.setAdjustsImageWhenDisabled(false); }),
        drawn<TextField>("textFieldBorderStyle", [](TextField& v) { v.setBorderStyle(TextBorderStyle::RoundedRect); }),
        drawn<TextField>("textFieldSecureTextEntry", [](TextField& v) { v.setSecureTextEntry(true); }),
        drawn<TextView>("textViewTextContainerInset",
                        [](TextView& v) {
                            v.setTextContainerInset({1, 2, 3, 4});
                        }),
        drawn<TextView>("textViewPlaceholder", [](TextView& v) { v.setPlaceholder("请输入..."); }),
        drawn<TextView>("textViewPlaceholderColor", [](TextView& v) { v.setPlaceholderColor(Color::redColor()); }),
        drawn<ProgressView>("progressTintColor", [](ProgressView& v) { v.setProgressTintColor(Color::redColor()); }),
        drawn<Slider>("sliderThumbTintColor", [](Slider& v) { v.setThumbTintColor(Color::redColor()); }),
        drawn<Switch>("switchOnTintColor", [](Switch& v) { v.setOnTintColor(Color::redColor()); }),
        drawn<PageControl>("pageControlStrokeWidth", [](PageControl& v) { v.setStrokeWidth(1); }),
        drawn<NavigationBar>("navigationBarTintColor", [](NavigationBar& v) { v.setBarTintColor(Color::redColor()); }),
        drawn<TabBar>("tabBarSelectedImageTintColor",
                      [](TabBar& v) { v.setSelectedImageTintColor(Color::redColor()); }),
        drawn<ActivityIndicatorView>("activityIndicatorColor",
                                     [](ActivityIndicatorView& v) { v.setColor(Color::redColor()); })),
    [](const testing::TestParamInfo<DrawnCase>& info) { return info.param.name; });

}  // namespace
