// The account-security menu and the older binding of a phone number or an
// address, for a logged-in user against the sample server: the menu's rows
// and modes, the account check of both buttons, the code request and its
// countdown on the manual clock, and a binding written into "UserInfo" only
// once the server accepted it.
#include <gtest/gtest.h>

#include "account/QXUserLoginProxy.h"
#include "account/YVBindPhoneViewController.h"
#include "account/YVSectionHeader.h"
#include "account/YVUserCenterViewController.h"
#include "account/YVZhangHuAnQuanViewController.h"
#include "account/YVZhangHuSafeTableViewCell.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "tests/account/AccountFormTest.h"
#include "tests/support/HeldReplies.h"

namespace {

// Each test starts with the "newcomer" account logged in and the account-security menu pushed from
// "Main" as the top screen, so the helpers below can tap its rows and read back which screen
// opened.
class OlderBindingTest : public qd::test::AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        // The login and the push below need the window and the sample server that the base setup
        // builds.
        if (HasFatalFailure()) return;
        logIn("newcomer", "123456");
        // Without a session the menu would be tested for nobody, so setup stops here too.
        if (HasFatalFailure()) return;
        menu = std::dynamic_pointer_cast<YVZhangHuAnQuanViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVZhangHuAnQuanViewController"));
        ASSERT_TRUE(menu);
        // The push is unanimated and followed by a step so the menu is already the top screen when
        // a test begins; openBinding and the pop-back checks compare against top().
        navigation()->pushViewController(menu, false);
        driver.step(1);
    }

    // Taps the menu's row with the title, as a finger does.
    // A finger on the row's title selects the row.
    bool tapRow(const char* title) {
        // tapText reports whether a view showing that title was hit; the step afterwards lets the
        // push it causes finish before a caller reads top().
        bool tapped = driver.tapText(title);
        driver.step(1);
        return tapped;
    }

    // The binding screen the menu's row opens.
    std::shared_ptr<YVBindPhoneViewController> openBinding(const char* rowTitle) {
        EXPECT_TRUE(tapRow(rowTitle));
        // The cast yields null when the row opened some other screen or none, and the callers stop
        // on that with ASSERT_TRUE.
        auto screen = std::dynamic_pointer_cast<YVBindPhoneViewController>(top());
        EXPECT_TRUE(screen);
        return screen;
    }

    // The bound value the menu shows in a row.
    std::string shownValue(long row) {
        auto table = menu->table.lock();
        // "(no row)" comes back when the table is gone or the cell is not the security cell, so a
        // missing row shows up as a readable mismatch instead of a null dereference.
        auto cell = std::dynamic_pointer_cast<YVZhangHuSafeTableViewCell>(table ? table->cellForRowAtIndexPath({row, 0})
                                                                                : nullptr);
        return cell ? cell->name2.lock()->text() : "(no row)";
    }

    // Asks for a code and waits until the countdown runs.
    void askForCode(const std::shared_ptr<YVBindPhoneViewController>& screen, const std::string& account) {
        typeInto(screen->nameTF, account);
        ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
        // A running countdown is the sign that the code request was answered and accepted;
        // runUntil gives up after its default ten seconds.
        ASSERT_TRUE(runUntil([&] { return screen->countdown->running(); }));
    }

    // The given record replaces whatever "UserInfo" held, so entries left out of it, such as the
    // address, are absent afterwards.
    static void storeUserInfo(fnd::Dictionary record) {
        defaults().setObject(fnd::Value(std::move(record)), "UserInfo");
        defaults().synchronize();
    }

    std::shared_ptr<YVZhangHuAnQuanViewController> menu;
};

TEST_F(OlderBindingTest, TheMenuShowsTheBoundValuesAndOpensEachModeOfTheBinding) {
    storeUserInfo({{"userId", "10002"}, {"telphone", "13912345678"}});
    // The menu reads the stored record as it appears, so calling viewWillAppear directly makes it
    // show the record just written.
    menu->viewWillAppear(false);
    driver.step(1);
    EXPECT_EQ(shownValue(0), "13912345678");
    EXPECT_EQ(shownValue(1), "") << "a record without an address shows nothing";
    EXPECT_EQ(shownValue(2), "");

    // For each mode: the row that opens it, the screen's uType, its title, the field's placeholder
    // and the analytics page it logs.
    struct Mode {
        const char* row;
        const char* uType;
        const char* title;
        const char* placeholder;
        const char* page;
    } modes[] = {
        {"绑定手机号", "1", "绑定手机号", "请输入手机号", "BoundPhoneNumber"},
        {"绑定邮箱", "2", "绑定邮箱", "请输入邮箱号", "BoundEmail"},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.row);
        auto screen = openBinding(mode.row);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->uType, mode.uType);
        EXPECT_EQ(screen->navigationItem()->title, mode.title);
        EXPECT_EQ(screen->nameTF.lock()->placeholder(), mode.placeholder);
        // back() is the latest page-view call, the one made by the screen just opened.
        EXPECT_EQ(services::AnalyticsService::shared().callsNamed("beginLogPageView").back().arguments["page"],
                  fnd::Value(mode.page));
        // Popping between modes puts the menu back on top so the next row title can be tapped.
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
    ASSERT_TRUE(tapRow("修改密码"));
    EXPECT_EQ(top()->className(), "YVReviseViewController");
}

// Phone mode is fed an empty string, spaces only, a number with a wrong prefix, a ten-digit number
// and an address; email mode is fed an empty string, an address without a domain and a phone
// number.
TEST_F(OlderBindingTest, BothButtonsCheckTheAccountBeforeAnythingIsSent) {
    struct Row {
        const char* mode;
        const char* account;
        const char* message;
    } rows[] = {
        {"绑定手机号", "", "请输入正确的手机号码"},
        {"绑定手机号", "           ", "请输入正确的手机号码"},
        {"绑定手机号", "12812345678", "请输入正确的手机号码"},
        {"绑定手机号", "1381234567", "请输入正确的手机号码"},
        {"绑定手机号", "demo@example.com", "请输入正确的手机号码"},
        {"绑定邮箱", "", "请输入正确的邮箱号"},
        {"绑定邮箱", "someone@", "请输入正确的邮箱号"},
        {"绑定邮箱", "13812345678", "请输入正确的邮箱号"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " [" + row.account + "]");
        auto screen = openBinding(row.mode);
        ASSERT_TRUE(screen);
        typeInto(screen->nameTF, row.account);
        // A code is filled in so that only the account check can refuse the form.
        typeInto(screen->codeTF, "123456");
        for (const char* button : {"codeBtn", "submitButton"}) {
            ASSERT_TRUE(driver.tapIdentifier(button));
            EXPECT_TRUE(showsError(row.message)) << button << ": " << status();
            EXPECT_EQ(screen->nameTF.lock()->text(), row.account) << "the form keeps its content";
            // Clearing the status lets the next showsError judge only what the next tap showed.
            dismissStatus();
        }
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
    EXPECT_EQ(requestCount("vcode"), 0u);
    EXPECT_EQ(requestCount("user/bind"), 0u);
}

TEST_F(OlderBindingTest, AnAddressGetsACodeOfTheBindingKindAndAnEmptyCodeIsRefused) {
    auto screen = openBinding("绑定邮箱");
    ASSERT_TRUE(screen);
    askForCode(screen, "newcomer@example.com");
    // The "func" entry is the same "3" that issuedCode is later asked for in the phone binding
    // tests.
    EXPECT_EQ(lastRequestData("vcode"),
              fnd::Value(fnd::Dictionary{{"typ", "2"}, {"text", "newcomer@example.com"}, {"func", "3"}}));
    EXPECT_TRUE(showsSuccess("验证码已发送")) << status();
    dismissStatus();
    // The code field was never typed into, so the submit is refused before any request goes out.
    ASSERT_TRUE(driver.tapIdentifier("submitButton"));
    EXPECT_TRUE(showsError("请输入验证码")) << status();
    EXPECT_EQ(requestCount("user/bind"), 0u);
}

TEST_F(OlderBindingTest, TheResendCountdownRunsOnTheClockAndStopsWhenTheScreenGoes) {
    auto screen = openBinding("绑定手机号");
    ASSERT_TRUE(screen);
    askForCode(screen, "18612345678");
    auto button = screen->codeBtn.lock();
    auto label = screen->codeLabel.lock();
    EXPECT_FALSE(button->isEnabled());
    // The first tick came at once; waiting for the reply may have let a second one pass.
    int left = screen->countdown->daojishu();
    // The lower bound leaves room for the ticks that may have passed while waiting; with 59 left,
    // advance(58) must leave exactly "1s后重发".
    ASSERT_GE(left, 58);
    EXPECT_EQ(label->text(), fnd::format("%ds后重发", left));
    advance(left - 1);
    EXPECT_EQ(label->text(), "1s后重发");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(label->textColor(), ui::Color::darkGrayColor());
    advance(1);
    EXPECT_EQ(label->text(), "获取验证码");
    // On this screen the label keeps its dark gray colour when the countdown ends.
    EXPECT_EQ(label->textColor(), ui::Color::darkGrayColor()) << "only registration and recovery turn it white";
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(screen->countdown->running());

    // A second countdown ends with the screen; the button is left as it was.
    dismissStatus();
    // A second code request starts a fresh countdown, and the pop right after it ends that
    // countdown while it is still running.
    askForCode(screen, "18612345678");
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    EXPECT_FALSE(screen->countdown->running());
    std::string shown = label->text();
    // Five more seconds on the clock must change neither the label nor the disabled button, which
    // shows that no tick outlived the screen.
    advance(5);
    EXPECT_EQ(label->text(), shown);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(OlderBindingTest, AnAcceptedBindingChangesOnlyItsEntryOfTheRecordAndTheMenuShowsIt) {
    // The record is kept before the binding so that afterwards every entry except "telphone" can
    // be compared against it.
    fnd::Value before = YVAppInfo::appInfo()->userInfo();
    ASSERT_TRUE(before.isDictionary());
    auto screen = openBinding("绑定手机号");
    ASSERT_TRUE(screen);
    askForCode(screen, "18612345678");
    std::string code = issuedCode("3", "18612345678");
    typeInto(screen->codeTF, code);
    // Clearing "验证码已发送" means the success check after the submit sees only the binding's own
    // message.
    dismissStatus();
    ASSERT_TRUE(driver.tapIdentifier("submitButton"));
    // An accepted binding pops back to the menu; waiting for that also waits for the reply.
    ASSERT_TRUE(runUntil([&] { return top() == menu; }));
    EXPECT_TRUE(showsSuccess("绑定成功")) << status();
    EXPECT_EQ(lastRequestData("user/bind"),
              fnd::Value(fnd::Dictionary{{"uType", "1"}, {"uName", "18612345678"}, {"code", code}}));

    fnd::Value after = YVAppInfo::appInfo()->userInfo();
    EXPECT_EQ(after["telphone"].stringValue(), "18612345678");
    // The expected record is the old one with only the number replaced, so a rewrite of any other
    // entry fails the comparison.
    fnd::Dictionary expected = before.dictionary();
    expected.set("telphone", fnd::Value("18612345678"));
    EXPECT_EQ(after, fnd::Value(expected));
    EXPECT_EQ(shownValue(0), "18612345678");
}

// A reading of the profile sent before the binding was answered holds the
// record without it: landing later, it must not write the record back so.
TEST_F(OlderBindingTest, AProfileReadingSentBeforeTheBindingLeavesItInTheRecord) {
    // The profile screen is instantiated but never pushed; loaduserInfo is called directly so its
    // reading is out before the binding starts.
    auto profile = std::dynamic_pointer_cast<YVUserCenterViewController>(
        ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
            "YVUserCenterViewController"));
    ASSERT_TRUE(profile);
    qd::test::holdNextReplies(server(), "user/info", {qd::test::SampleReply::slow(0)});
    profile->loaduserInfo();
    // The request must have reached the server, and its reply is held, before the binding is made.
    ASSERT_TRUE(serverReaches([&] { return server().requests("user/info").count() == 1; }));

    auto screen = openBinding("绑定手机号");
    ASSERT_TRUE(screen);
    askForCode(screen, "18612345678");
    typeInto(screen->codeTF, issuedCode("3", "18612345678"));
    dismissStatus();
    ASSERT_TRUE(driver.tapIdentifier("submitButton"));
    ASSERT_TRUE(runUntil([&] { return top() == menu; }));

    // Exactly one held reading is let go, after the accepted binding has already written the
    // record.
    ASSERT_EQ(qd::test::releaseHeld(server(), "user/info"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    EXPECT_EQ(YVAppInfo::appInfo()->userInfo()["telphone"].stringValue(), "18612345678");
}

TEST_F(OlderBindingTest, ARefusedBindingShowsTheServersTextAndKeepsTheRecord) {
    fnd::Value before = YVAppInfo::appInfo()->userInfo();
    auto screen = openBinding("绑定手机号");
    ASSERT_TRUE(screen);
    // A number another account holds gets no code at all.
    typeInto(screen->nameTF, "13800138000");
    ASSERT_TRUE(driver.tapIdentifier("codeBtn"));
    ASSERT_TRUE(runUntil([&] { return showsError("该手机号已被其他账号绑定"); })) << status();
    EXPECT_FALSE(screen->countdown->running());
    dismissStatus();
    // A wrong code.
    askForCode(screen, "18612345678");
    dismissStatus();
    std::string issued = issuedCode("3", "18612345678");
    // The chosen code always differs from the issued one: "222222" is used when the issued code
    // happens to be "111111".
    typeInto(screen->codeTF, issued == "111111" ? "222222" : "111111");
    ASSERT_TRUE(driver.tapIdentifier("submitButton"));
    ASSERT_TRUE(runUntil([&] { return showsError("验证码错误或已过期"); })) << status();
    EXPECT_EQ(top(), screen);
    // The refused attempts leave the stored record exactly as it was before them.
    EXPECT_EQ(YVAppInfo::appInfo()->userInfo(), before);
}

TEST(YVSectionHeaderTest, HeadersScrollAwayWithTheListUpToTheirHeight) {
    struct Row {
        double offset;
        double top;
    } rows[] = {{0, 0}, {10, -10}, {18, -18}, {40, -18}};
    for (const auto& row : rows) {
        // Each row gets a fresh list, so no inset carries over from the row before.
        ui::ScrollView list(ui::Rect{0, 0, 320, 300});
        list.setContentSize({320, 1000});
        list.setContentOffset({0, row.offset});
        YVSectionHeader::scrollViewDidScroll(list);
        EXPECT_EQ(list.contentInset(), (ui::EdgeInsets{row.top, 0, 0, 0})) << row.offset;
    }
    ui::ScrollView pulled(ui::Rect{0, 0, 320, 300});
    pulled.setContentInset({-7, 0, 0, 0});
    // A negative offset leaves the preset inset of -7 untouched.
    pulled.setContentOffset({0, -30});
    YVSectionHeader::scrollViewDidScroll(pulled);
    EXPECT_EQ(pulled.contentInset(), (ui::EdgeInsets{-7, 0, 0, 0})) << "pulling down changes nothing";
}

}  // namespace
