// The older account forms against the sample server: a second tap on a
// form's button, or on its get-code button, while the form's request is out
// sends nothing. Each form is filled as far as its own checks let it send;
// the server's answer comes a second late.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "account/YVBindPhoneViewController.h"
#include "account/YVFindPass2ViewController.h"
#include "account/YVFindPassViewController.h"
#include "account/YVRegistViewController.h"
#include "account/YVReviseViewController.h"
#include "platform/ui/Storyboard.h"
#include "tests/account/AccountFormTest.h"

namespace {

// Declared ahead so that each case's prepare function can take the fixture, which itself derives
// from the case's parameter interface.
class AccountFormsSendOnceTest;

struct SendOnceCase {
    const char* name;
    // The server path whose requests are counted; for a get-code button this is the code path, not
    // the form's.
    const char* path;
    // Opens and fills the form; the identifier of the button to tap twice.
    std::function<std::string(AccountFormsSendOnceTest&)> prepare;
};
// Names each case by its name in gtest output rather than by a dump of its bytes.
void PrintTo(const SendOnceCase& c, std::ostream* os) { *os << c.name; }

// Re-exports the base's protected helpers through public members, so the case lambdas, which are
// not members, can call them.
class AccountFormsSendOnceTest : public qd::test::AccountFormTest, public ::testing::WithParamInterface<SendOnceCase> {
public:
    template <class T>
    std::shared_ptr<T> fromLogin(const char* link) {
        return openFromLogin<T>(link);
    }
    // Every sign-in uses the password 123456, which the password change case then types as the old
    // password.
    void signIn(const char* account) { logIn(account, "123456"); }
    using AccountFormTest::typeInto;
};

TEST_P(AccountFormsSendOnceTest, ASecondTapWhileTheRequestIsOutSendsNothing) {
    const SendOnceCase& c = GetParam();
    const std::string button = c.prepare(*this);
    // A failure while preparing, such as a screen that did not open, ends the case before
    // counting, so the empty identifier returned then is never tapped.
    ASSERT_FALSE(HasFailure());
    // Counted before the slow reply is set, so requests sent while preparing are left out of the
    // comparison.
    const std::size_t before = requestCount(c.path);
    // The next reply comes a second late, keeping the first request out while the second tap
    // lands.
    server().setNextReply(c.path, qd::test::SampleReply::slow(1));
    ASSERT_TRUE(driver.tapIdentifier(button));
    ASSERT_TRUE(driver.tapIdentifier(button));
    // Waits for the first request to show and the network to settle, so a second request sent late
    // would still be counted before the check.
    ASSERT_TRUE(runUntil([&] { return requestCount(c.path) > before && networkIdle(); }));
    // Exactly one request: any more means the second tap sent again.
    EXPECT_EQ(requestCount(c.path), before + 1);
}

using Test = AccountFormsSendOnceTest;

INSTANTIATE_TEST_SUITE_P(
    Forms, AccountFormsSendOnceTest,
    ::testing::Values(SendOnceCase{"registration", "user/reg",
                                   [](Test& t) {
                                       // Both password fields match, so the form's own checks let
                                       // it send.
                                       auto form = t.fromLogin<YVRegistViewController>("zhuceLabel");
                                       if (!form) return std::string();
                                       t.typeInto(form->nameTF, "16612345678");
                                       t.typeInto(form->codeTF, "000000");
                                       t.typeInto(form->passTF, "secret1");
                                       t.typeInto(form->pass2TF, "secret1");
                                       return std::string("registButton");
                                   }},
                      SendOnceCase{"registrationCode", "vcode",
                                   [](Test& t) {
                                       auto form = t.fromLogin<YVRegistViewController>("zhuceLabel");
                                       // Only the number is needed to ask for a code.
                                       if (form) t.typeInto(form->nameTF, "17012345678");
                                       return std::string("codeBtn");
                                   }},
                      SendOnceCase{"recoveryCodeCheck", "user/checkCode",
                                   [](Test& t) {
                                       auto form = t.fromLogin<YVFindPassViewController>("wangji");
                                       if (!form) return std::string();
                                       t.typeInto(form->nameTF, "13800138000");
                                       t.typeInto(form->password, "000000");
                                       return std::string("nextButton");
                                   }},
                      SendOnceCase{"recoveryNewPassword", "user/backPass",
                                   [](Test& t) {
                                       // The second recovery step is pushed directly, given the
                                       // type, account and code that the first step would hand
                                       // over.
                                       auto form = t.pushed<YVFindPass2ViewController>(
                                           "YVFindPass2ViewController", [](YVFindPass2ViewController& step2) {
                                               step2.setUType("1");
                                               step2.setUName("13800138000");
                                               step2.setCode("000000");
                                           });
                                       if (!form) return std::string();
                                       // The two password fields here are nameTF and codeTF; they
                                       // hold the same new password.
                                       t.typeInto(form->nameTF, "third3");
                                       t.typeInto(form->codeTF, "third3");
                                       return std::string("confirmButton");
                                   }},
                      SendOnceCase{"passwordChange", "user/editPass",
                                   [](Test& t) {
                                       // Signed in before the form is pushed; the old password
                                       // typed below is the one used by this sign-in.
                                       t.signIn("13800138000");
                                       auto form = t.pushed<YVReviseViewController>("YVReviseViewController");
                                       if (!form) return std::string();
                                       t.typeInto(form->pass1, "123456");
                                       t.typeInto(form->pass2, "newpass1");
                                       t.typeInto(form->pass3, "newpass1");
                                       return std::string("submitButton");
                                   }},
                      SendOnceCase{"phoneBinding", "user/bind",
                                   [](Test& t) {
                                       // A different account signs in for binding, and the form is
                                       // pushed with type 1.
                                       t.signIn("newcomer");
                                       auto form = t.pushed<YVBindPhoneViewController>(
                                           "YVBindPhoneViewController",
                                           [](YVBindPhoneViewController& binding) { binding.setUType("1"); });
                                       if (!form) return std::string();
                                       t.typeInto(form->nameTF, "18612345678");
                                       t.typeInto(form->codeTF, "111111");
                                       return std::string("submitButton");
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
