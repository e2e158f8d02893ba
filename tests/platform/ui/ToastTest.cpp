// Toasts: where they sit, that they fade in, stay their time on the run
// loop's clock and go by themselves, and that they take no touches.
#include "platform/ui/Toast.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Every toast is placed over this 320 by 480 view and measured against the shared style's
// paddings, durations and size limits.
class ToastTest : public qd::test::PlatformTest {
protected:
    ui::ViewPtr covered = std::make_shared<ui::View>(ui::Rect{{0, 0}, {320, 480}});
    const ui::ToastStyle& style = ui::ToastStyle::shared();
};

TEST_F(ToastTest, ThePositionPlacesTheToastAtTheTopMiddleOrBottom) {
    struct Row {
        ui::ToastPosition position;
        const char* name;
    } rows[] = {
        {ui::ToastPosition::Top, "top"}, {ui::ToastPosition::Center, "centre"}, {ui::ToastPosition::Bottom, "bottom"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The duration is 1.0 second and the position comes from the row. No time advances in this
        // test, so every toast stays attached.
        auto toast = ui::makeToast(covered, "网络较差", 1.0, row.position);
        ASSERT_TRUE(toast);
        ui::Rect frame = toast->frame();
        // Every position centres the toast horizontally, at half of 320.
        EXPECT_DOUBLE_EQ(toast->center().x, 160);
        switch (row.position) {
        case ui::ToastPosition::Top: EXPECT_DOUBLE_EQ(frame.origin.y, style.verticalPadding); break;
        // Centre places the toast's middle at half of 480.
        case ui::ToastPosition::Center: EXPECT_DOUBLE_EQ(toast->center().y, 240); break;
        case ui::ToastPosition::Bottom:
            // Bottom places the toast's lower edge one vertical padding above the bottom of the
            // 480-point view.
            EXPECT_DOUBLE_EQ(frame.origin.y + frame.size.height, 480 - style.verticalPadding);
            break;
        }
        EXPECT_FALSE(toast->userInteractionEnabled);
        EXPECT_EQ(toast->layer().cornerRadius(), style.cornerRadius);
    }
    // Each of the three rows added its own toast, and none has expired yet.
    EXPECT_EQ(covered->subviews().size(), 3u);
}

TEST_F(ToastTest, AToastStaysItsTimeThenFadesAwayByItself) {
    auto toast = ui::makeToast(covered, "保存成功", 1.0, ui::ToastPosition::Center);
    // The alpha reads as the fade-in's end value immediately, not partway through.
    EXPECT_EQ(toast->alpha(), 1.0);  // the fade's end value at once
    advance(style.fadeDuration);
    // Total elapsed time is the fade plus 0.9 seconds, just short of the 1.0-second stay, so the
    // toast is still attached.
    advance(0.9);
    EXPECT_EQ(toast->superview(), covered);
    advance(0.1);
    // After the full second the alpha is set to 0, but the toast stays attached until the
    // fade-out's duration has passed.
    EXPECT_EQ(toast->alpha(), 0.0);
    EXPECT_EQ(toast->superview(), covered);  // fading out
    advance(style.fadeDuration);
    EXPECT_FALSE(toast->superview());
}

TEST_F(ToastTest, TheBoxFitsItsTextWithinTheViewsShare) {
    auto toast = ui::toastViewForMessage("提示", "标题", nullptr, {320, 480});
    ASSERT_EQ(toast->subviews().size(), 2u);
    auto title = std::dynamic_pointer_cast<ui::Label>(toast->subviews()[0]);
    auto message = std::dynamic_pointer_cast<ui::Label>(toast->subviews()[1]);
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->text(), "标题");
    // The title is the first subview and the message sits directly below it. The box height is
    // both labels plus padding above and below.
    EXPECT_EQ(message->frame().origin.y, title->frame().origin.y + title->frame().size.height);
    EXPECT_EQ(toast->frame().size.height,
              title->frame().size.height + message->frame().size.height + 2 * style.verticalPadding);

    std::string longText(400, 'w');
    auto wide = ui::toastViewForMessage(longText, {}, nullptr, {320, 480});
    // A 400-character message is capped at the width share of 320 and the height share of 480.
    EXPECT_LE(wide->frame().size.width, 320 * style.maxWidthPercentage);
    EXPECT_LE(wide->subviews()[0]->frame().size.height, 480 * style.maxHeightPercentage);

    // With no view to cover, makeToast returns nothing.
    auto nowhere = ui::makeToast(nullptr, "x", 1, ui::ToastPosition::Bottom);
    EXPECT_FALSE(nowhere);
}

}  // namespace
