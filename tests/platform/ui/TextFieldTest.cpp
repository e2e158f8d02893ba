/*
 * Tests the single-line text field and the multi-line text view as editing inputs. An accepted
 * keystroke first asks the delegate about the UTF-16 range it would replace, then fires the
 * EditingChanged target action, then posts the text-did-change notification. setText does none of
 * these. Recorder serves as both delegate and target and logs each call in order. The fixture also
 * records the names of text-change and keyboard show/hide notifications, so each test can compare
 * whole call sequences for typing, deletion, cursor moves, focus, secure entry, the clear button
 * and text-view fitting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TouchDispatcher.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::Range;
using ui::TextField;

// Recorder's answers can be switched per test through allowChange and allowBegin. Each callback
// appends one string to log, so a test can check exact ordering with a single vector comparison.
class Recorder : public fnd::Object, public ui::TextFieldDelegate {
public:
    std::vector<std::string> log;
    bool allowChange = true;
    bool allowBegin = true;
    // The change check accepts an edit only while the current text size plus the inserted text
    // size stays within this bound. At 100 it is far above anything these tests type, so
    // allowChange alone decides.
    std::size_t maxLength = 100;

    bool textFieldShouldBeginEditing(const std::shared_ptr<TextField>&) override {
        log.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(const std::shared_ptr<TextField>&) override { log.push_back("didBegin"); }
    void textFieldDidEndEditing(const std::shared_ptr<TextField>&) override { log.push_back("didEnd"); }
    bool textField_shouldChangeCharactersInRange_replacementString(const std::shared_ptr<TextField>& field, Range range,
                                                                   const std::string& text) override {
        // Logs "change location,length 'text'". For example, typing "c" at the end of "ab" logs
        // "change 2,0 'c'", and a backspace there logs "change 2,1 ''".
        log.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) + " '" + text +
                      "'");
        return allowChange && field->text().size() + text.size() <= maxLength;
    }
    bool textFieldShouldReturn(const std::shared_ptr<TextField>&) override {
        log.push_back("return");
        return true;
    }
    // This is the target registered for EditingChanged in SetUp. Its entry follows the delegate's
    // change entry only when the edit is accepted.
    void editingChanged() { log.push_back("editingChanged"); }
};

class TextFieldTest : public qd::test::PlatformTest {
protected:
    std::shared_ptr<TextField> field = std::make_shared<TextField>(ui::Rect{0, 0, 200, 30});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // Notification names are kept in the order they were posted, and tests clear the vector
    // between phases.
    std::vector<std::string> notifications;

    void SetUp() override {
        PlatformTest::SetUp();
        ui::Keyboard::reset();
        field->delegate = recorder;
        // Wiring the same Recorder as target makes delegate calls and control events land in one
        // ordered log.
        field->addTarget(recorder, &Recorder::editingChanged, ui::ControlEvent::EditingChanged);
        auto& center = fnd::NotificationCenter::defaultCenter();
        for (const char* name : {TextField::kTextDidChangeNotification, ui::Keyboard::kWillShowNotification,
                                 ui::Keyboard::kWillHideNotification}) {
            // The observer lambda captures the fixture, so it appends to this test's notifications
            // vector.
            center.addObserver(recorder, name, [this](const fnd::Notification& n) {
                notifications.push_back(n.name);
                if (n.name == ui::Keyboard::kWillShowNotification) {
                    // Every will-show notification must carry an end frame docked to the bottom of
                    // a 320 by 568 screen, with y equal to 568 minus kHeight.
                    EXPECT_EQ(ui::Keyboard::rectFromValue(n.userInfo[ui::Keyboard::kFrameEndUserInfoKey]),
                              (ui::Rect{0, 568 - ui::Keyboard::kHeight, 320, ui::Keyboard::kHeight}));
                }
            });
        }
    }
};

TEST_F(TextFieldTest, TypingAsksTheDelegateAndNotifiesButSettingTextDoesNot) {
    // Setting text in code leaves both the log and the notifications empty.
    field->setText("ab");
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_TRUE(notifications.empty());

    field->insertText("c");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"change 2,0 'c'", "editingChanged"}));
    EXPECT_EQ(notifications, (std::vector<std::string>{TextField::kTextDidChangeNotification}));

    recorder->log.clear();
    notifications.clear();
    // With the delegate refusing, the text stays "abc" and neither editingChanged nor a
    // notification appears. Both edits still reach the delegate: insertion at 3,0 and deletion of
    // 2,1.
    recorder->allowChange = false;
    field->insertText("d");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"change 3,0 'd'", "change 2,1 ''"}));
    EXPECT_TRUE(notifications.empty());
}

TEST_F(TextFieldTest, RangesCountUtf16Units) {
    field->setText("中😀");
    recorder->log.clear();
    field->deleteBackward();  // the emoji is two UTF-16 units
    // "中" is one UTF-16 unit and the emoji two, so the backspace at offset 3 asks to delete range
    // 1,2.
    EXPECT_EQ(recorder->log.front(), "change 1,2 ''");
    EXPECT_EQ(field->text(), "中");
    // Range {0,1} covers exactly "中", which is replaced by the two-character string.
    field->replaceRange({0, 1}, "文字");
    EXPECT_EQ(field->text(), "文字");
}

// A backspace removes what a reader sees as one character; arrow moves pass it whole.
TEST_F(TextFieldTest, BackspaceAndCursorMovesStepOverWholeCharacters) {
    struct Case {
        const char* name;
        std::string character;  // after "a", before "b"
    };
    // Each case is one visible character made of several code points, except CJK, which checks
    // that a single code point still works.
    const Case cases[] = {
        {"family emoji", "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
        {"flag", "\U0001F1E8\U0001F1F3"},
        {"e with a combining accent", "e\u0301"},
        {"skin tone", "\U0001F44D\U0001F3FD"},
        {"CJK", "\u4E2D"},
        {"Hangul jamo", "\u1100\u1161\u11A8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This generic lambda runs the same steps on a TextField and a TextView, so both inputs
        // must treat the character as one unit.
        auto check = [&](auto& input) {
            input.setText("a" + c.character);
            input.deleteBackward();
            EXPECT_EQ(input.text(), "a") << "the whole character goes at once";

            input.setText("a" + c.character + "b");
            // The first move passes "b" and the second passes the whole character, leaving the
            // cursor at 1, right after "a", whatever the character's length.
            input.moveCursorBackward();
            input.moveCursorBackward();  // before the character
            EXPECT_EQ(input.cursorPosition(), 1u);
            // One forward move steps over the whole character, so the backspace removes it all.
            // The cursor then sits between "a" and "b", which is where "c" goes.
            input.moveCursorForward();  // after it
            input.deleteBackward();
            EXPECT_EQ(input.text(), "ab");
            input.insertText("c");
            EXPECT_EQ(input.text(), "acb") << "typing goes in at the insertion point";
        };
        check(*field);
        check(*std::make_shared<ui::TextView>(ui::Rect{0, 0, 200, 100}));
    }
    // On empty text, moving back and deleting are no-ops, and the cursor stays at 0.
    field->setText("");
    field->moveCursorBackward();
    field->deleteBackward();
    EXPECT_EQ(field->cursorPosition(), 0u);
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldTest, FocusRaisesTheKeyboardAndEndEditingLowersIt) {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
    root->addSubview(field);
    recorder->allowBegin = false;
    // A delegate that refuses to begin makes becomeFirstResponder fail without raising the
    // keyboard.
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_TRUE(notifications.empty());

    recorder->allowBegin = true;
    recorder->log.clear();
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"shouldBegin", "didBegin"}));
    EXPECT_EQ(notifications, (std::vector<std::string>{ui::Keyboard::kWillShowNotification}));

    // Moving the focus to another input keeps the keyboard up.
    auto other = std::make_shared<TextField>(ui::Rect{0, 40, 200, 30});
    root->addSubview(other);
    // Focus passes to a field with no Recorder delegate. The keyboard stays up (still one
    // notification), and the first field's delegate hears didEnd.
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_EQ(notifications.size(), 1u);
    EXPECT_EQ(recorder->log.back(), "didEnd");

    // A newline is handled through textFieldShouldReturn, which is the last logged call.
    field->insertText("\n");
    EXPECT_EQ(recorder->log.back(), "return");
    // endEditing on the root resigns whichever descendant holds focus, here the second field, and
    // posts will-hide.
    EXPECT_TRUE(root->endEditing(true));
    EXPECT_FALSE(other->isFirstResponder());
    EXPECT_EQ(notifications.back(), ui::Keyboard::kWillHideNotification);
    EXPECT_FALSE(ui::Keyboard::isVisible());
}

TEST_F(TextFieldTest, SecureEntryShowsDotsAndClearButtonFollowsItsMode) {
    field->setText("pass");
    field->setSecureTextEntry(true);
    // One bullet per character of "pass" is shown, while text() keeps the real value.
    EXPECT_EQ(field->visibleText(), "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(field->text(), "pass");
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    // In WhileEditing mode the clear button appears only once the field is first responder.
    EXPECT_FALSE(field->isClearButtonVisible());
    field->becomeFirstResponder();
    EXPECT_TRUE(field->isClearButtonVisible());
    field->clearText();
    EXPECT_EQ(field->text(), "");
    // Clearing counts as an edit, so it posts the text-did-change notification.
    EXPECT_EQ(notifications.back(), TextField::kTextDidChangeNotification);
}

// The clear button drawn at the right end of the field empties it when tapped.
TEST_F(TextFieldTest, TappingTheClearButtonEmptiesTheField) {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 100});
    root->addSubview(field);
    field->setText("13800138000");
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->becomeFirstResponder();
    ASSERT_TRUE(field->isClearButtonVisible());
    ui::TouchDispatcher touches;
    // The field spans x 0 to 200, so a tap at x 192 falls at its right end, where the clear button
    // is drawn. The 0.05-second hold between down and up makes it a tap.
    auto touch = touches.touchDown(root, {192, 15});
    advance(0.05);
    touches.touchUp(touch, {192, 15});
    EXPECT_EQ(field->text(), "");
}

// ViewRecorder counts the text view's change callbacks.
class ViewRecorder : public ui::TextViewDelegate {
public:
    int changes = 0;
    void textViewDidChange(const std::shared_ptr<ui::TextView>&) override { ++changes; }
};

TEST_F(TextFieldTest, TextViewReportsTypingOnlyAndFitsItsText) {
    auto textView = std::make_shared<ui::TextView>(ui::Rect{0, 0, 200, 40});
    auto viewRecorder = std::make_shared<ViewRecorder>();
    textView->delegate = viewRecorder;
    textView->setText("代码设置");
    textView->insertText("打字");
    // Only the typed text counts as a change; the text set in code does not.
    EXPECT_EQ(viewRecorder->changes, 1);
    EXPECT_EQ(textView->text(), "代码设置打字");

    textView->editable = false;
    // A non-editable text view refuses focus.
    EXPECT_FALSE(textView->becomeFirstResponder());
    ui::AttributedString longText(
        "很长的解析文字，需要在固定宽度中折行显示。很长的解析文字，需要在固定宽度中折行显示。");
    textView->setAttributedText(longText);
    // Measuring at width 200 and height 0 keeps the width and returns a height of more than two
    // lines, so the long text wraps.
    ui::Size fit = textView->sizeThatFits({200, 0});
    EXPECT_EQ(fit.width, 200);
    EXPECT_GT(fit.height, 2 * textView->font().lineHeight());
}

}  // namespace
