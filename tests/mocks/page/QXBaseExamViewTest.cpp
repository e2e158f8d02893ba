// The question page with the real facade, exam-hall data and navigation:
// what each pick records and reports (single, multiple, true/false, a page
// revisited over a stored choice), the layout numbers (options 14.5 below
// the stem or its picture slots, rows their text's height plus 25), the
// letters past "E", stem pictures at the top of their slots, and the zoom
// of a stem picture fitted to the screen.
#include "mocks/QXMocksNotifications.h"
#include "mocks/page/QXBaseExamView.h"

#include <gtest/gtest.h>

#include "mocks/hall/QXMocksHallAnswers.h"
#include "mocks/page/QXBaseChoiceViewCell.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/TextMeasure.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/mocks/page/FacadeRecorder.h"
#include "tests/mocks/page/MockPaperBuilder.h"
#include "tests/support/LoopbackHttpServer.h"

namespace qd::test {
namespace {

// Base subject for these tests. The pick test counts up from it so each case has a paper of its
// own.
constexpr long long kSubject = 41018;

// The fixture logs in, pushes an empty screen, lets one frame pass, then adds a 320 × 504 question
// page to that screen's view.
class QXBaseExamViewTest : public MockServerTest {
protected:
    void SetUp() override {
        MockServerTest::SetUp();
        // Returns early if the base setup failed, so a broken server does not lead on to logging
        // in.
        if (HasFatalFailure()) return;
        logIn();
        screen = std::make_shared<ui::ViewController>();
        navigation()->pushViewController(screen, false);
        // One driver step lets the push settle before the page is added to the screen's view.
        driver.step(1);
        page = std::make_shared<QXBaseExamView>(ui::Rect{0, 0, 320, 504});
        screen->view()->addSubview(page);
    }

    // Shows the question over the hall's answers of its paper.
    void show(long long subject, long long funcType, long long index) {
        // Ten questions of one type. The sink is built from this same paper and attached before
        // setDataModel, and layoutIfNeeded makes the option rows exist for row() to find.
        auto paper = makeMockPaper(subject, 10, {{.funcType = funcType}});
        answers = std::make_shared<QXMocksHallAnswers>(paper);
        page->answerSink = answers;
        page->setDataModel(paper, index);
        page->layoutIfNeeded();
    }

    // Returns the cell at row position of section 0, or null when that row has no
    // QXBaseChoiceViewCell.
    std::shared_ptr<QXBaseChoiceViewCell> row(long position) {
        return std::dynamic_pointer_cast<QXBaseChoiceViewCell>(
            page->optionsView()->cellForRowAtIndexPath(ui::IndexPath(position, 0)));
    }
    // Maps 'A' to row 0, 'B' to row 1, and so on. A failed ASSERT here returns only from this
    // helper; the calling test goes on.
    void pick(char letter) {
        auto cell = row(letter - 'A');
        ASSERT_TRUE(cell) << letter;
        ASSERT_TRUE(driver.tap(cell)) << letter;
    }
    // Reads the drawn selection of rows A to D only and returns their letters in order. For
    // example, rows 0 and 2 selected give "AC".
    std::string drawnChosen() {
        std::string letters;
        for (long position = 0; position < 4; ++position)
            if (auto cell = row(position); cell && cell->mIsSelected) letters += static_cast<char>('A' + position);
        return letters;
    }

    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<QXBaseExamView> page;
    std::shared_ptr<QXMocksHallAnswers> answers;
};

// Each step picks a letter, then checks three things: the recorded answer string, the letters
// drawn as chosen, and whether a pick was reported.
TEST_F(QXBaseExamViewTest, EveryPickIsReportedAtOnceAndWhatIsDrawnIsWhatIsRecorded) {
    struct Step {
        char letter;
        std::string answer;
        std::string drawn;
        bool reported;
    };
    struct Case {
        const char* name;
        long long funcType;
        std::string stored;
        std::vector<Step> steps;
    } cases[] = {
        {"single: C then B", 2, "", {{'C', "2", "C", true}, {'B', "1", "B", true}}},
        {"single over a stored B: the old look goes", 2, "1", {{'D', "3", "D", true}}},
        {"single: the stored B again moves on, recorded once", 2, "1", {{'B', "1", "B", false}}},
        {"multiple: B, D, B", 3, "", {{'B', "1", "B", true}, {'D', "1|3", "BD", true}, {'B', "1|3", "BD", false}}},
        {"true/false takes both", 1, "", {{'A', "0", "A", true}, {'B', "0|1", "AB", true}}},
        {"multiple over a stored 0|2, then D", 3, "0|2", {{'D', "0|2|3", "ACD", true}}},
    };
    const long long index = 4;
    long long subject = kSubject;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++subject;  // each case its own paper, so no stored choice carries over
        // The stored choice goes into the hall for this case's subject at index 4 before the page
        // shows it.
        if (!c.stored.empty()) {
            auto record = std::make_shared<QXMocksUserAnswerViewModel>();
            record->index = index;
            record->userChoice = c.stored;
            ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(subject, record));
        }
        show(subject, c.funcType, index);
        EXPECT_EQ(page->getResultAnswers(), c.stored) << "a revisited page goes on from the stored choice";
        // The recorder listens only to the pick, jump and single-question-over names. Clearing
        // sent at each step means every check sees only that step's notifications.
        auto recorder =
            FacadeRecorder::listening({kMocksQuestionPickNotification, kJumpToAppointQuestionCellViewNotification,
                                       kMocksAnswerSingleQuestionOverNotification});
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.letter);
            recorder->sent.clear();
            pick(step.letter);
            EXPECT_EQ(page->getResultAnswers(), step.answer);
            EXPECT_EQ(drawnChosen(), step.drawn);
            // A step that changes nothing sends no pick notification. A single choice still sends
            // the jump; the other types send nothing at all.
            if (!step.reported) {
                // Nothing to record again; a single choice still turns the page.
                const auto moves = c.funcType == 2
                                       ? std::vector<std::string>{kJumpToAppointQuestionCellViewNotification}
                                       : std::vector<std::string>{};
                EXPECT_EQ(recorder->names(), moves);
                continue;
            }
            // The first notification must be the pick, typed "QXBaseExamView". Its body carries
            // the subject, index 4, the answer, and question id 1004, because mock ids start at
            // 1000.
            ASSERT_FALSE(recorder->sent.empty());
            const auto& reported = recorder->sent[0];
            EXPECT_EQ(reported.name, kMocksQuestionPickNotification);
            EXPECT_EQ(reported.type, "QXBaseExamView");
            EXPECT_EQ(reported.body.dictionary()["subjectId"].integerValue(), subject);
            EXPECT_EQ(reported.body.dictionary()["index"].integerValue(), index)
                << "the page's own question, never an option";
            EXPECT_EQ(reported.body.dictionary()["answer"].stringValue(), step.answer);
            EXPECT_EQ(reported.body.dictionary()["questionId"].integerValue(), 1000 + index);
            EXPECT_EQ(answers->keptChoice(fnd::Value(1000 + index), index).stringValue(), step.answer)
                << "kept through the sink before it was told";
            // A single choice follows the pick with a jump whose body is the next index, here 5.
            if (c.funcType == 2) {
                ASSERT_EQ(recorder->names(), (std::vector<std::string>{kMocksQuestionPickNotification,
                                                                       kJumpToAppointQuestionCellViewNotification}));
                EXPECT_EQ(recorder->sent[1].body.integerValue(), index + 1);
                EXPECT_EQ(recorder->sent[1].type, "QXBaseExamView");
            } else {
                EXPECT_EQ(recorder->names(), (std::vector<std::string>{kMocksQuestionPickNotification}));
            }
        }
    }
}

// Question 0 has a text stem. Question 1 has a text fragment plus two addresses, so its pictures
// get slots. Both share the same three options, one of them long.
TEST_F(QXBaseExamViewTest, OptionsStandFourteenAndAHalfBelowTheStemOrItsPictureSlots) {
    const std::vector<std::string> texts = {
        "甲", "国家统计局发布的数据显示，2024年全国规模以上工业企业利润总额同比增长，其中高技术制造业增长最快", "丙"};
    auto paper = makeMockPaper(kSubject, 2,
                               {{.funcType = 2, .stem = {"下列说法正确的是"}, .options = texts},
                                {.funcType = 2,
                                 .stem = {"根据下图回答", server().url("nothing-1.png"), server().url("nothing-2.png")},
                                 .options = texts}});
    page->setDataModel(paper, 0);
    auto options = page->optionsView();
    ASSERT_TRUE(options);
    // The options sit 14.5 below the stem's tail, and the stem itself sits at y 35.
    EXPECT_DOUBLE_EQ(options->frame().origin.y, page->mQuestionTextViewTailPointY + 14.5);
    EXPECT_EQ(page->viewWithTag(QXBaseExamView::kStemTag)->frame().origin.y, 35);

    // Each option is measured at 17 points in a column 0.75 × 320 = 240 wide. Each row adds 1 and
    // 25 to its text height.
    ui::Font font = ui::Font::fontWithName("FZLanTingHei-L-GBK", 17);
    double expected = 0;
    for (const auto& text : texts)
        expected += ui::TextMeasure::boundingSize(text, font, {0.75 * 320, 1000}).height + 1 + 25;
    EXPECT_NEAR(options->frame().size.height, expected, 0.01);
    // optionsHeightForMeasured takes the measured text heights themselves, adding the same 1 and
    // 25 per row as the sum above.
    EXPECT_DOUBLE_EQ(QXBaseExamView::optionsHeightForMeasured({20, 40, 20}), 158) << "(21 + 41 + 21) + 3 × 25";
    // The long option must wrap inside the 240 column, so it is more than about twice a one-line
    // option; the 2 gives room for rounding.
    EXPECT_GT(QXBaseChoiceViewCell::heightOfText(texts[1]), 2 * QXBaseChoiceViewCell::heightOfText(texts[0]) - 2)
        << "the long option wraps inside its column";
    // The page's content ends exactly at the bottom of the options.
    EXPECT_DOUBLE_EQ(page->contentHeight(), options->frame().origin.y + options->frame().size.height);

    // Question 1 shows the slots at the stem tail, two slots of 0.21 × 568 = 119.28, so 238.56
    // high. The options then sit 14.5 below them.
    page->setDataModel(paper, 1);
    auto pictures = page->picturesView();
    ASSERT_TRUE(pictures);
    EXPECT_FALSE(pictures->isHidden());
    EXPECT_DOUBLE_EQ(pictures->frame().origin.y, page->mQuestionTextViewTailPointY);
    EXPECT_DOUBLE_EQ(pictures->frame().size.height, 2 * 0.21 * 568);
    EXPECT_DOUBLE_EQ(options->frame().origin.y, pictures->frame().origin.y + pictures->frame().size.height + 14.5);

    // Going back to question 0 uses the same slots view, now hidden, and the options return to
    // 14.5 below the stem.
    page->setDataModel(paper, 0);
    EXPECT_TRUE(pictures->isHidden()) << "a stem without pictures hides the slots";
    EXPECT_DOUBLE_EQ(options->frame().origin.y, page->mQuestionTextViewTailPointY + 14.5);
}

TEST_F(QXBaseExamViewTest, StemPicturesStandAtTheTopOfTheirSlots) {
    // Two pictures four times as wide as high: each fills the slot's width
    // and only part of its height (0.21 of the screen's).
    LoopbackHttpServer pictures;
    // Two 800 × 200 pictures (ratio 4) served at once, at scale 1.
    for (const char* name : {"/wide-1.png", "/wide-2.png"}) {
        ui::ImageContext context({800, 200}, true, 1);
        auto data = context.image()->pngData();
        LoopbackHttpServer::Reply reply;
        reply.contentType = "image/png";
        reply.body.assign(data.begin(), data.end());
        pictures.setReply(name, reply);
    }
    page->setDataModel(
        makeMockPaper(kSubject, 1,
                      {{.stem = {"根据下图回答", pictures.urlFor("wide-1.png"), pictures.urlFor("wide-2.png")}}}),
        0);
    auto container = page->picturesView();
    ASSERT_TRUE(container);
    // One slot is 0.21 × 568 = 119.28 high.
    const double slot = 0.21 * 568;
    // Until they come the slots hold empty boxes as high as a slot.
    ASSERT_TRUE(runUntil([&] {
        // The loop waits until both subviews are shorter than a slot, which is what the pictures
        // are once they are laid out.
        const auto& views = container->subviews();
        return views.size() == 2 && views[0]->frame().size.height < slot && views[1]->frame().size.height < slot;
    }));
    for (std::size_t i = 0; i < 2; ++i) {
        const ui::Rect frame = container->subviews()[i]->frame();
        // Picture i starts at the top of slot i: 0, then 119.28. Its height is 300.8 / 4 = 75.2,
        // and it is centred across the 320 width.
        EXPECT_DOUBLE_EQ(frame.origin.y, static_cast<double>(i) * slot) << "picture " << i;
        EXPECT_NEAR(frame.size.height, 0.94 * 320 / 4, 0.01) << "picture " << i;
        EXPECT_NEAR(frame.origin.x, (320 - frame.size.width) / 2, 0.01) << "picture " << i;
    }

    // Just below the top of the second slot lies the second picture.
    const ui::Point near = container->convertPointToView({160, slot + 10}, nullptr);
    // The point is 10 below the second slot's top, converted with a null target view before the
    // tap.
    ASSERT_TRUE(driver.tapPoint(near));
    // The zoom is found by its tag on the navigation controller's view, not on the page.
    auto zoom =
        std::dynamic_pointer_cast<QXExamScaleImageView>(navigation()->view()->viewWithTag(QXExamScaleImageView::kTag));
    ASSERT_TRUE(zoom) << "a tap at the top of the second slot opens the zoom";
    EXPECT_FALSE(zoom->isHidden());
    // Waits for the zoom to hold the image, then taps the zoom itself.
    ASSERT_TRUE(runUntil([&] { return zoom->imageView()->image() != nullptr; }));
    ASSERT_TRUE(driver.tap(zoom));
}

// letterFor goes on past "E": position 5 is "F" and 6 is "G". A six-option multiple-choice
// question then shows "F" on its sixth row.
TEST_F(QXBaseExamViewTest, OptionsPastTheFifthGoOnLettering) {
    struct Case {
        long position;
        const char* letter;
    } cases[] = {{0, "A"}, {4, "E"}, {5, "F"}, {6, "G"}};
    for (const auto& c : cases) EXPECT_EQ(QXBaseAnswerListView::letterFor(c.position), c.letter);
    page->setDataModel(makeMockPaper(kSubject, 1, {{.funcType = 3, .options = {"一", "二", "三", "四", "五", "六"}}}),
                       0);
    page->layoutIfNeeded();
    auto sixth = row(5);
    ASSERT_TRUE(sixth);
    EXPECT_EQ(sixth->letterLabel()->text(), "F");
}

// zoomSize keeps the picture's proportions within 375 × 667. A 2000 × 1000 picture is
// width-limited to 375 × 187.5. A 300 × 100 picture is enlarged to 375 × 125. A 300 × 900 picture
// is height-limited to 667 high by 222.33 wide. A zero size stays zero.
TEST_F(QXBaseExamViewTest, AZoomedPictureFitsTheScreenKeepingItsProportions) {
    struct Case {
        ui::Size picture, zoomed;
    } cases[] = {
        {{2000, 1000}, {375, 187.5}},
        {{300, 100}, {375, 125}},
        {{300, 900}, {667.0 / 3, 667}},
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        ui::Size zoomed = QXExamScaleImageView::zoomSize(c.picture, {375, 667});
        EXPECT_NEAR(zoomed.width, c.zoomed.width, 0.01);
        EXPECT_NEAR(zoomed.height, c.zoomed.height, 0.01);
    }

    // The sample server's chart loads as a 600 × 336 image.
    const std::string chart = server().url("onlineExam/picture?name=chart-cars.png");
    page->setDataModel(makeMockPaper(kSubject, 1, {{.stem = {"根据下图回答", chart}}}), 0);
    auto pictures = page->picturesView();
    ASSERT_TRUE(pictures);
    ASSERT_TRUE(driver.tap(pictures->subviews().at(0)));
    auto zoom =
        std::dynamic_pointer_cast<QXExamScaleImageView>(navigation()->view()->viewWithTag(QXExamScaleImageView::kTag));
    ASSERT_TRUE(zoom) << "the zoom stands on the navigation controller's view";
    EXPECT_FALSE(zoom->isHidden());
    ASSERT_TRUE(runUntil([&] {
        auto image = zoom->imageView()->image();
        return image && image->size() == ui::Size{600, 336};
    }));
    // On the 320 × 568 screen the image is width-limited: 320 wide and 336 × 320 / 600 = 179.2
    // high, centred vertically at 568 / 2 = 284.
    EXPECT_NEAR(zoom->imageView()->frame().size.width, 320, 0.01);
    EXPECT_NEAR(zoom->imageView()->frame().size.height, 336 * 320.0 / 600, 0.01);
    EXPECT_NEAR(zoom->imageView()->center().y, 284, 0.01);

    // A tap on the zoom hides it again.
    ASSERT_TRUE(driver.tap(zoom));
    EXPECT_TRUE(zoom->isHidden());
}

}  // namespace
}  // namespace qd::test
