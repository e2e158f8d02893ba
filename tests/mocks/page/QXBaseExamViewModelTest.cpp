// The question page's view model: tags by question type, the picture-address
// test, the part header, stems mixing texts and pictures, the stem's styled
// number, right-answer strings and the one rightness rule, and pictures
// fetched from a loopback server coming back in option order.
#include "mocks/page/QXBaseExamViewModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mocks/page/QXAnswerChoice.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageContext.h"
#include "tests/mocks/page/MockPaperBuilder.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

// Every test gets a fresh view model from this fixture. Cases inside one test share the same
// model, so each case must set all the state it checks.
class QXBaseExamViewModelTest : public PlatformTest {
protected:
    QXBaseExamViewModelPtr model = std::make_shared<QXBaseExamViewModel>();
};

// Each case shows index 0 of a one-question paper. The stem string is then the "1/1 " position,
// the bracketed tag for the type, then the stem text. Types 1, 2 and 3 have their own tags, and
// any other type (7 here) falls to the generic tag. Only funcType 2 turns on single selection.
TEST_F(QXBaseExamViewModelTest, AQuestionTypeGivesItsTagAndOnlyASingleChoiceTakesOneOption) {
    struct Case {
        long long funcType;
        const char* stem;
        bool single;
    } cases[] = {
        {1, "1/1 [判断题]下列说法正确的是", false},
        {2, "1/1 [单选题]下列说法正确的是", true},
        {3, "1/1 [多选题]下列说法正确的是", false},
        {7, "1/1 [其他]下列说法正确的是", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.funcType);
        // The designated initializer sets only the type. Stem, options and right answers keep the
        // MockQuestionSpec defaults, so only the type differs between cases.
        model->setDataModel(makeMockPaper(9, 1, {{.funcType = c.funcType}}), 0);
        EXPECT_EQ(model->mQuestionString, c.stem);
        EXPECT_EQ(model->mIsSingleSelection, c.single);
    }
}

TEST_F(QXBaseExamViewModelTest, OnlyAnHttpAddressOfAJpgOrPngIsAPicture) {
    struct Case {
        const char* text;
        bool picture;
    } cases[] = {
        {"https://a.cn/chart.png", true},
        {"http://a.cn/p.jpg?v=2", true},
        {"https://a.cn/anim.gif", false},
        {"ftp://a.cn/chart.png", false},
        {"http://", false},
        {"HTTP://A.CN/CHART.png", false},
        {"http://a.cn/CHART.PNG", false},
        {"见下图", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QXBaseExamViewModel::checkWhetherContainImageUrl(c.text), c.picture) << c.text;
}

// Indices are zero-based and part numbers one-based. Index 39 is number 40, the last of the first
// part, and index 40 is number 41 in the second. Number 100 lies in both the second and third
// parts, and index 99 gives the third, so the later part in the list wins. Index 110 is number
// 111, which no part covers, so the header is empty.
TEST_F(QXBaseExamViewModelTest, TheHeaderIsThatOfTheLastPartCoveringTheNumber) {
    auto paper = makeMockPaper(9, 120);
    paper->dataMaterialsArray = {makeMockPart(1, 40, "第一部分", "常识判断"),
                                 makeMockPart(41, 100, "第二部分", "言语理解与表达"),
                                 makeMockPart(100, 100, "第三部分", "数量关系")};
    struct Case {
        long long index;
        const char* header;
    } cases[] = {
        {0, "第一部分 常识判断"},
        {39, "第一部分 常识判断"},
        {40, "第二部分 言语理解与表达"},
        {99, "第三部分 数量关系"},
        {110, ""},
    };
    for (const auto& c : cases) {
        model->setDataModel(paper, c.index);
        EXPECT_EQ(model->mMaterialString, c.header) << c.index;
    }
}

// Text fragments are joined straight after the prefix with no separator. Picture addresses go to
// mQuestionImageUrlArray in stem order and set containImage. An empty fragment adds nothing to
// either.
TEST_F(QXBaseExamViewModelTest, StemTextsRunTogetherAndPicturesStandApart) {
    struct Case {
        const char* name;
        std::vector<std::string> stem;
        std::string text;
        std::vector<std::string> pictures;
    } cases[] = {
        {"text, picture, text",
         {"根据下图，", "https://a.cn/chart.png", "2024年增速最快的是"},
         "1/1 [单选题]根据下图，2024年增速最快的是",
         {"https://a.cn/chart.png"}},
        {"pictures alone",
         {"https://a.cn/1.png", "", "https://a.cn/2.jpg"},
         "1/1 [单选题]",
         {"https://a.cn/1.png", "https://a.cn/2.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->setDataModel(makeMockPaper(9, 1, {{.stem = c.stem}}), 0);
        EXPECT_EQ(model->mQuestionString, c.text);
        EXPECT_EQ(model->mQuestionImageUrlArray, c.pictures);
        EXPECT_TRUE(model->memberOfMQuestionStringEntity()->containImage);
    }
}

// Index 2 of 120 gives the "3/120 " prefix. Character 4 is the "0" of "120", inside the coloured
// 16-point number. Character 6 is "[", where the black 18-point text begins. Every run of the
// string has line height 25.
TEST_F(QXBaseExamViewModelTest, TheNumberIsColouredAtSixteenPointsAndTheRestReadsAtEighteenInEvenLines) {
    model->setDataModel(makeMockPaper(9, 120, {{.stem = {"下列<b>不属于</b>我国四大发明的是"}}}), 2);
    auto stem = model->memberOfMQuestionStringEntity();
    const auto& text = stem->attText;
    // rfind with start position 0 is a starts-with test. The assert stops the test before the
    // index-based checks can read attributes of an unexpected string.
    ASSERT_EQ(text.string().rfind("3/120 [单选题]下列", 0), 0u) << text.string();
    EXPECT_EQ(text.string().find('<'), std::string::npos) << "the stem is read as HTML";

    auto number = text.attributesAtIndex(4);
    EXPECT_EQ(number.font->pointSize, 16);
    EXPECT_EQ(number.font->fontName, "FZLanTingHei-L-GBK");
    EXPECT_EQ(*number.foregroundColor, ui::Color::rgb255(36, 172, 196));
    auto tag = text.attributesAtIndex(6);
    EXPECT_EQ(tag.font->pointSize, 18);
    EXPECT_EQ(*tag.foregroundColor, ui::Color::blackColor());
    for (const auto& run : text.runs()) EXPECT_EQ(run.attributes.lineHeight, 25.0);

    // The text view sits 4 in from the left and is no wider than the test's 320-point screen less
    // 8. The entity's size matches the view's frame size.
    const auto& view = *stem->questionTextView;
    EXPECT_EQ(view.frame().origin.x, 4);
    EXPECT_LE(view.frame().size.width, 320 - 8);
    EXPECT_EQ(view.frame().size, stem->size);
    EXPECT_FALSE(stem->containImage);
    // The same view serves the page's next question.
    model->setDataModel(model->mDataModel, 3);
    EXPECT_EQ(model->memberOfMQuestionStringEntity()->questionTextView.get(), &view);
}

// getRightAnswers joins the zero-based positions of the right options with "|". For funcType 2
// only the last marked option counts: {1, 3} gives "3". True/false keeps both positions. No right
// option gives "", and so does index 5 of a one-question paper.
TEST_F(QXBaseExamViewModelTest, TheRightAnswerStringAndTheRightnessRuleAgree) {
    struct Case {
        const char* name;
        long long funcType;
        std::vector<int> right;
        std::string answer;
    } cases[] = {
        {"multiple, A and C", 3, {0, 2}, "0|2"},
        {"single, B", 2, {1}, "1"},
        {"single marked twice: the last", 2, {1, 3}, "3"},
        {"true/false, both", 1, {0, 1}, "0|1"},
        {"no right option", 3, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto paper = makeMockPaper(9, 1, {{.funcType = c.funcType, .right = c.right}});
        EXPECT_EQ(QXBaseExamViewModel::getRightAnswers(*paper, 0), c.answer);
    }
    EXPECT_EQ(QXBaseExamViewModel::getRightAnswers(*makeMockPaper(9, 1), 5), "");

    // isRight compares sets of positions: order does not matter ("2|0" matches "0|2"), but a
    // missing or extra position fails. "12" is the single position twelve, not 1 and 2. An empty
    // choice is never right, even against an empty right string.
    struct Choice {
        const char* choice;
        const char* right;
        bool isRight;
    } choices[] = {
        {"0|2", "0|2", true}, {"2|0", "0|2", true}, {"0", "0|2", false}, {"0|2|3", "0|2", false},
        {"1", "1", true},     {"12", "1|2", false}, {"", "", false},     {"3", "", false},
    };
    for (const auto& c : choices)
        EXPECT_EQ(QXAnswerChoice::isRight(c.choice, c.right), c.isRight) << c.choice << " against " << c.right;
    // holds matches whole positions, so 12 is in "0|12" but 1 is not. adding appends a position
    // only when it is not already held, so adding 2 to "0|2" leaves it unchanged.
    EXPECT_TRUE(QXAnswerChoice::holds("0|12", 12));
    EXPECT_FALSE(QXAnswerChoice::holds("0|12", 1));
    EXPECT_EQ(QXAnswerChoice::adding("0|2", 3), "0|2|3");
    EXPECT_EQ(QXAnswerChoice::adding("0|2", 2), "0|2");
}

// Builds a width × height image at scale 1 and encodes it as PNG. The reply is served after an
// optional delay in seconds.
LoopbackHttpServer::Reply png(double width, double height, double delay = 0) {
    ui::ImageContext context({width, height}, true, 1);
    auto data = context.image()->pngData();
    LoopbackHttpServer::Reply reply;
    reply.contentType = "image/png";
    reply.body.assign(data.begin(), data.end());
    reply.delaySeconds = delay;
    return reply;
}

TEST_F(QXBaseExamViewModelTest, PicturesComeBackInAddressOrderWhateverOrderTheyArriveIn) {
    LoopbackHttpServer server;
    // a.png waits 0.4 s, so it arrives after b.png. "missing.png" is never given a reply.
    server.setReply("/a.png", png(40, 20, 0.4));  // the first option comes last
    server.setReply("/b.png", png(30, 60));
    server.setReply("/chart.png", png(600, 300));
    const std::string missing = server.urlFor("missing.png");  // 404

    model->setDataModel(makeMockPaper(9, 1,
                                      {{.stem = {server.urlFor("chart.png"), missing},
                                        .options = {server.urlFor("a.png"), server.urlFor("b.png"), missing}}}),
                        0);
    // Every option is an address, so the choices are pictures and no option text is kept.
    ASSERT_TRUE(model->mChoiceIsImage);
    EXPECT_TRUE(model->mChoiceStringArray.empty());

    std::vector<ui::Size> options;
    model->executeDownLoadAnswerImage([&](const QXBaseExamViewModel::ImageViews& views) {
        for (const auto& view : views) options.push_back(view->frame().size);
    });
    std::vector<ui::Rect> stem;
    model->executeDownLoadQuestionImage([&](const QXBaseExamViewModel::ImageViews& views) {
        for (const auto& view : views) stem.push_back(view->frame());
    });
    // Runs the main loop until both callbacks have delivered three option views and two stem
    // views, giving up after 10 s.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return options.size() == 3 && stem.size() == 2; }, 10));

    auto placeholder = ui::Image::imageNamed(QXBaseExamViewModel::kPlaceholder);
    ASSERT_TRUE(placeholder);
    // Pixels at the screen's scale (2): an option picture keeps its own size in them.
    EXPECT_EQ(options, (std::vector<ui::Size>{{20, 10}, {15, 30}, placeholder->size()}));
    // The chart keeps its proportions inside the 0.94 W × 0.21 H box; a
    // picture that did not come leaves the whole box.
    const double boxWidth = 0.94 * 320, boxHeight = 0.21 * 568;
    // The stem box is 300.8 × 119.28. The 600 × 300 chart has ratio 2, and 119.28 × 2 = 238.56
    // fits within 300.8, so height limits it. The box's full height is used and the width is twice
    // that.
    EXPECT_DOUBLE_EQ(stem[0].size.height, boxHeight);
    EXPECT_DOUBLE_EQ(stem[0].size.width, boxHeight * 2);
    EXPECT_EQ(stem[1], (ui::Rect{0, 0, boxWidth, boxHeight}));
    // A 2000 × 100 image has ratio 20, so width limits it. It gets the full 300.8 width and 300.8
    // / 20 = 15.04 height.
    EXPECT_EQ(
        QXBaseExamViewModel::executeCalculateQuestionFrameWithImage(ui::ImageContext({2000, 100}, true, 1).image()),
        (ui::Rect{0, 0, boxWidth, boxWidth / 20}));
}

}  // namespace
}  // namespace qd::test
