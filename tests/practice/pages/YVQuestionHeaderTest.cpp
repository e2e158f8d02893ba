// The header pass: where material, stems and pictures go, and what the
// header text reads.
#include "practice/pages/YVQuestionHeader.h"

#include <gtest/gtest.h>

#include "platform/netimage/URLImage.h"
#include "platform/ui/TextView.h"
#include "practice/pages/YVQuestionLook.h"
#include "tests/practice/pages/QuestionPageFixture.h"

namespace {

using qd::test::QuestionPageTest;

class YVQuestionHeaderTest : public QuestionPageTest {
protected:
    YVQuestionHeader::Result build(const YVXingCeDetailPtr& question) {
        YVQuestionHeader::Options options;
        options.numberText = "3";
        options.count = 10;
        options.typeText = YVQuestionHeader::typeText(*question);
        options.whiteBeforeStemPicture = true;
        return YVQuestionHeader::build(*page, *question, options);
    }

    // "T" text view, "P" picture, in the order drawn.
    std::string shapes() const {
        std::string result;
        for (const auto& view : page->subviews())
            result += std::dynamic_pointer_cast<netimage::URLImageButton>(view) ? 'P' : 'T';
        return result;
    }

    std::string textAt(std::size_t index) const {
        return std::static_pointer_cast<ui::TextView>(page->subviews().at(index))->text();
    }

    std::shared_ptr<ui::View> page = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 5000});
};

TEST_F(YVQuestionHeaderTest, PartsLandInTheirPlaces) {
    struct Case {
        const char* kinds;
        const char* shapes;
    } cases[] = {
        {"SO", "T"},      // the header text with the stem
        {"MSO", "T"},     // the material goes into the header text
        {"MPSO", "TPT"},  // header with material, the table, then the stem alone
        {"PPSO", "TPT"},  // a second material picture is not drawn
        {"STTO", "TPP"},  // a second stem picture is
        {"TSO", "TPT"},  {"O", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        page = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 5000});
        build(question(c.kinds, "2"));
        EXPECT_EQ(shapes(), c.shapes);
    }
}

TEST_F(YVQuestionHeaderTest, TheHeaderTextCarriesNumberTypeMaterialAndStemInTheNumberColour) {
    auto result = build(question("MSO", "2"));
    std::string text = textAt(0);
    EXPECT_EQ(text.rfind("3/10 [单选题]", 0), 0u) << text;
    EXPECT_NE(text.find("第一产业增加值"), std::string::npos);
    EXPECT_NE(text.find("下列说法正确的是"), std::string::npos);
    EXPECT_NE(result.materialStr.find("第一产业"), std::string::npos);
    auto view = std::static_pointer_cast<ui::TextView>(page->subviews().at(0));
    ui::TextAttributes number = view->attributedText().attributesAtIndex(0);
    EXPECT_EQ(number.foregroundColor, YVQuestionLook::chosenColor());
    EXPECT_EQ(number.font->pointSize, 20);
    ui::TextAttributes stem = view->attributedText().attributesAtIndex(5);
    EXPECT_EQ(stem.font->pointSize, 17);
    EXPECT_EQ(stem.lineHeight, 25);
    // Text last: the header ends 20 below it.
    EXPECT_EQ(result.height, view->frame().maxY() + 20);
}

TEST_F(YVQuestionHeaderTest, PicturesAreShownReadablyAndCentred) {
    // 600 × 300 pixels: as wide as the picture width allows, proportions kept.
    auto result = build(question("TO", "2"));
    ASSERT_EQ(result.pictures.size(), 1u);
    ui::Rect frame = result.pictures[0]->frame();
    EXPECT_EQ(frame.size.width, 300);
    EXPECT_EQ(frame.size.height, 150);
    EXPECT_EQ(frame.midX(), 160);
    EXPECT_EQ(result.height, frame.maxY() + 10 + 10);
    // The header text before a stem picture is white on this page.
    EXPECT_EQ(page->subviews().at(0)->backgroundColor(), ui::Color::whiteColor());
}

TEST_F(YVQuestionHeaderTest, APictureNotYetHereHoldsItsSlotAndNothingDrawnGivesTen) {
    fnd::Dictionary parts{
        {"questionTitleAnswers",
         fnd::Value::array({fnd::Dictionary{
             {"functionType", 1}, {"contentType", 2}, {"content", "http://127.0.0.1:9/missing.png"}}})}};
    auto result = build(YVXingCeDetail::withDict(fnd::Value(parts)));
    ASSERT_EQ(result.pictures.size(), 1u);
    EXPECT_EQ(result.pictures[0]->frame().size, (ui::Size{300, 120}));

    page = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 5000});
    EXPECT_EQ(build(question("", "2")).height, 10);
}

}  // namespace
