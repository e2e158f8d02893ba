// The page contract's rules on addresses, and the client-information script
// run in the real engine: fields with quotes, backslashes and line breaks
// arrive whole and run nothing.
#include "home/QXWebPageContract.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/support/ScriptAnswer.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace webcontract;

// Each case pairs an address with the command it should carry and that command's course id. The
// command is the text after "_cmd", without a closing "_cmd" when one is present. The course is
// the field after the first %7C of a live_personal_lessons command, so "%7C123%7Cextra" still
// gives "123".
TEST(QXWebPageContractTest, CommandsAndTheirCourse) {
    struct Case {
        std::string url;
        std::optional<std::string> command;
        std::optional<std::string> course;
    };
    const std::vector<Case> cases = {
        {"http://h/_cmdhttp://live_personal_lessons%7C123_cmd", "http://live_personal_lessons%7C123", "123"},
        {"http://h/_cmdhttp://live_personal_lessons%7C123%7Cextra", "http://live_personal_lessons%7C123%7Cextra",
         "123"},
        {"_cmdhttp://live_personal_lessons", "http://live_personal_lessons", std::nullopt},  // names no course
        {"http://h/_cmdhttp://share%7C9_cmd", "http://share%7C9", std::nullopt},
        {"http://h/page?x=1", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commandOf(c.url), c.command) << c.url;
        // The course is looked up only when a command was found, and it is read from the command
        // text rather than from the address.
        if (c.command) {
            EXPECT_EQ(lessonListCourseId(*c.command), c.course) << c.url;
        }
    }
}

TEST(QXWebPageContractTest, WhoMayAsk) {
    EXPECT_TRUE(isClientInfoRequest("http://client_info"));
    EXPECT_TRUE(isClientInfoRequest("http://client_info?from=page"));
    EXPECT_FALSE(isClientInfoRequest("https://client_info"));
    EXPECT_FALSE(isClientInfoRequest("http://h/http://client_info"));

    const std::string home = "http://127.0.0.1:8080/";
    EXPECT_TRUE(isProductPage("http://127.0.0.1:8080/clientinfo", home));
    for (const char* other : {"http://localhost:8080/clientinfo", "http://127.0.0.1:8081/clientinfo",
                              "https://127.0.0.1:8080/clientinfo", "about:blank", ""})
        EXPECT_FALSE(isProductPage(other, home)) << other;
}

TEST(QXWebPageContractTest, TheClientInformationFields) {
    // A missing cookie is written as "(null)", and a fixed "100" sits between the identifier and
    // the version.
    EXPECT_EQ(clientInfoText(std::nullopt, "ID", "2.8"), "(null)|ID|100|2.8");
    EXPECT_EQ(clientInfoText("JSESSIONID=abc", "ID", "2.8"), "JSESSIONID=abc|ID|100|2.8");
}

class QXWebPageContractEngineTest : public qd::test::PlatformTest {};

TEST_F(QXWebPageContractEngineTest, HostileFieldsArriveWholeAndRunNothing) {
    auto window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    auto page = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 480});
    window->addSubview(page);
    page->loadHTMLString(
        "<html><body><script>var got = null; var ran = false;"
        "function notify_client_info(info) { got = info; }</script></body></html>");
    // loadHTMLString returns before the page has run its script, so this waits up to 60 seconds
    // for notify_client_info to exist.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil(
        [&] { return qd::test::scriptAnswer(*page, "typeof notify_client_info") == "function"; }, 60));

    // Each version tries to escape the quoted argument: one closes the string and sets ran, one
    // adds a double quote, a line break and a backslash, and one adds the U+2028 line separator.
    for (const std::string version : {"2.8'); ran = true; ('", "2.8\"\n\\x", "2.8\u2028'"}) {
        const std::string info = clientInfoText(std::nullopt, "ID", version);
        ASSERT_TRUE(qd::test::scriptAnswer(*page, clientInfoScript(info))) << version;
        // got must equal the text exactly and ran must stay false, so the quotes never closed the
        // string.
        EXPECT_EQ(qd::test::scriptAnswer(*page, "got"), info) << version;
        EXPECT_EQ(qd::test::scriptAnswer(*page, "String(ran)"), "false") << version;
    }
}

}  // namespace
