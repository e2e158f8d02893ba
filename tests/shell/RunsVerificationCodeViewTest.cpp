// The picture code: its alphabet and default frame, the case-blind check,
// a new code on every touch and display, and a changed length taking effect
// with the next code.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "shell/RunsVerificationCodeView.h"
#include "tests/support/TestEnvironment.h"

namespace {

class RunsVerificationCodeViewTest : public qd::test::PlatformTest {};

std::string swappedCase(std::string text) {
    for (auto& c : text) c = std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
    return text;
}

TEST_F(RunsVerificationCodeViewTest, AlphabetAndDefaultFrame) {
    RunsVerificationCodeView view;
    EXPECT_EQ(view.frame(), (ui::Rect{50, 100, 82, 32}));
    ASSERT_EQ(view.alphabet().size(), 62u);
    EXPECT_EQ(view.alphabet().front(), "0");
    EXPECT_EQ(view.alphabet()[10], "A");
    EXPECT_EQ(view.alphabet()[36], "a");
    EXPECT_EQ(view.alphabet().back(), "z");
    EXPECT_EQ(view.codeLength, 4);
    // No code yet: every answer is wrong.
    EXPECT_TRUE(view.code().empty());
    EXPECT_FALSE(view.isLegal("abcd"));
}

TEST_F(RunsVerificationCodeViewTest, TheCheckIgnoresCaseOnly) {
    RunsVerificationCodeView view;
    view.display();
    const std::string code = view.code();
    ASSERT_EQ(code.size(), 4u);
    EXPECT_TRUE(view.isLegal(code));
    EXPECT_TRUE(view.isLegal(swappedCase(code)));
    EXPECT_FALSE(view.isLegal(code.substr(0, 3)));
    EXPECT_FALSE(view.isLegal(""));
}

TEST_F(RunsVerificationCodeViewTest, ATouchMakesANewCode) {
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    auto view = std::make_shared<RunsVerificationCodeView>(ui::Rect{10, 10, 82, 32});
    window->addSubview(view);
    window->makeKeyAndVisible();
    view->display();
    // Codes repeat by chance (1 in 62^4); a few touches make that negligible.
    bool changed = false;
    ui::Driver driver;
    for (int i = 0; i < 3 && !changed; ++i) {
        std::string before = view->code();
        ASSERT_TRUE(driver.tap(view));
        changed = view->code() != before;
    }
    EXPECT_TRUE(changed);
}

TEST_F(RunsVerificationCodeViewTest, ANewLengthTakesEffectWithTheNextCode) {
    RunsVerificationCodeView view;
    view.display();
    view.setCodeLength(6);
    EXPECT_EQ(view.code().size(), 4u);
    view.updateContent();
    EXPECT_EQ(view.code().size(), 6u);
}

}  // namespace
