// The practice screen in its least form, against the sample server: it asks
// for the categories' questions, shows an open question on the practice page
// and an answered one read-only, keeps the answers handed over, and says so
// when the server refuses.
#include "practice/drill/YVXingCeLianXiDetailViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "practice/pages/YVDaTiNoAnswerView.h"
#include "practice/pages/YVXuanXiangView.h"
#include "practice/records/YVXingCeDetail.h"
#include "tests/support/ServerAccessTest.h"

namespace {

using qd::test::SampleReply;

fnd::Value questionElement(int id, const char* userChoice) {
    fnd::Array parts;
    parts.push_back(fnd::Dictionary{{"id", id * 10}, {"functionType", 1}, {"contentType", "1"}, {"content", "题干"}});
    for (int i = 1; i <= 4; ++i) {
        parts.push_back(fnd::Dictionary{{"id", id * 10 + i},
                                        {"functionType", 2},
                                        {"contentType", "1"},
                                        {"content", "选项" + std::to_string(i)},
                                        {"isRight", i == 2 ? "1" : "0"}});
    }
    fnd::Dictionary element{{"questionId", std::to_string(id)},
                            {"categoryIds", fnd::Value::array({"21"})},
                            {"funcType", "2"},
                            {"questionTitleAnswers", parts},
                            {"questionResolve", "解析"}};
    if (*userChoice) {
        element.set("userChoice", userChoice);
        element.set("isRight", "0");
    }
    return fnd::Value(element);
}

class YVXingCeLianXiDetailViewControllerTest : public qd::test::ServerAccessTest {
protected:
    std::shared_ptr<YVXingCeLianXiDetailViewController> open() {
        auto screen = std::make_shared<YVXingCeLianXiDetailViewController>();
        screen->setCategoryIds(fnd::Value::array({"21", "22"}));
        screen->setCategoryId("21");
        screen->setCategoryName("言语理解与表达");
        screen->setQuestionCount(2);
        screen->view();
        return screen;
    }

    template <class Page>
    static std::shared_ptr<Page> shownPage(const YVXingCeLianXiDetailViewController& screen) {
        for (const auto& view : screen.pageScrollView()->subviews())
            if (auto page = std::dynamic_pointer_cast<Page>(view)) return page;
        return nullptr;
    }
};

TEST_F(YVXingCeLianXiDetailViewControllerTest, OpenQuestionsAreAnsweredOnThePracticePageAndThenReadOnly) {
    server().setNextReply("question/practice",
                          SampleReply::withBody(fnd::Dictionary{
                              {"data", fnd::Value::array({questionElement(501, ""), questionElement(502, "3")})}}));
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return !screen->data.empty(); }));
    fnd::Value sent = lastRequest("question/practice")["data"];
    EXPECT_EQ(sent["categoryIds"], fnd::Value::array({"21", "22"}));
    EXPECT_EQ(sent["page"], fnd::Value(1));
    EXPECT_EQ(sent["size"], fnd::Value("10"));
    EXPECT_EQ(screen->title, "言语理解与表达");

    auto page = shownPage<YVXuanXiangView>(*screen);
    ASSERT_TRUE(page);
    page->optionRows().at(2)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(0.3);
    ASSERT_EQ(screen->datiArray.count(), 1u);
    EXPECT_EQ(screen->datiArray.at(0)["userChoice"], fnd::Value("2"));
    EXPECT_EQ(screen->data[0]->userChoice, fnd::Value("2"));

    screen->next();
    EXPECT_TRUE(shownPage<YVDaTiNoAnswerView>(*screen));
    screen->next();  // past the last question: stays
    EXPECT_EQ(screen->currentIndex, 1u);
    screen->previous();
    // Answered now, so shown read-only.
    EXPECT_TRUE(shownPage<YVDaTiNoAnswerView>(*screen));
    EXPECT_FALSE(shownPage<YVXuanXiangView>(*screen));
}

TEST_F(YVXingCeLianXiDetailViewControllerTest, ARefusalOrAListThatIsNoListShowsAMessageNotAnEmptyRun) {
    struct Case {
        fnd::Value body;
        const char* message;
    } cases[] = {
        {fnd::Dictionary{{"data", fnd::Dictionary{{"questionId", 1}}}}, "题目加载失败"},
        {fnd::Dictionary{{"data", fnd::Value::array({})}}, "这个考点还没有题目"},
        {fnd::Dictionary{{"respCode", "1001"}, {"respDesc", "考点不存在"}, {"data", fnd::Value::array({})}},
         "考点不存在"},
    };
    // A refusal passes the error-code handling first, which hands it back.
    errorRoad->handBack = true;
    for (const auto& c : cases) {
        server().setNextReply("question/practice", SampleReply::withBody(c.body));
        auto screen = open();
        auto texts = [&] {
            std::vector<std::string> all;
            for (const auto& view : screen->pageScrollView()->subviews()) all.push_back(view->visibleText());
            return all;
        };
        EXPECT_TRUE(waitFor([&] {
            auto all = texts();
            return std::find(all.begin(), all.end(), c.message) != all.end();
        })) << c.message;
        EXPECT_TRUE(screen->data.empty());
    }
}

}  // namespace
