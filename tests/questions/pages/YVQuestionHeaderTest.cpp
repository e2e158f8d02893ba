// The header pass: where material, stems and pictures go, and what the
// header text reads.
#include "questions/pages/YVQuestionHeader.h"

#include <gtest/gtest.h>

#include "platform/netimage/URLImage.h"
#include "platform/ui/TextView.h"
#include "questions/pages/YVQuestionLook.h"
#include "tests/questions/pages/QuestionPageFixture.h"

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
        auto result = YVQuestionHeader::build(*question, options);
        page = result.block.view;
        return result;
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

    // The header's block, once built.
    std::shared_ptr<ui::View> page;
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

TEST_F(YVQuestionHeaderTest, OnlyTheHeaderBeforeAStemPictureGoesWithoutTheMaterial) {
    struct Case {
        const char* kinds;
        bool materialInHeader;
    } cases[] = {
        {"MSO", true},   // material and stem in one text
        {"MPSO", true},  // the header before the material's picture
        {"MTO", false},  // the header before a stem picture
        {"MTSO", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        auto result = build(question(c.kinds, "2"));
        std::string header = textAt(0);
        EXPECT_EQ(header.find("第一产业增加值") != std::string::npos, c.materialInHeader) << header;
        EXPECT_NE(result.materialStr.find("第一产业"), std::string::npos) << "the material is still collected";
    }
}

TEST_F(YVQuestionHeaderTest, APictureTakesItsSizeInItsSlotAndTheHeaderGrowsBy130WhateverArrives) {
    struct Case {
        int width, height;  // pixels
        ui::Size shown;
    } cases[] = {
        // Each small enough to be shown at once from the cache (larger ones decode off the UI thread).
        {720, 240, {300, 100}},  // more than 2.5 times as wide: 300 wide
        {600, 300, {240, 120}},  // twice as wide: 120 high, so it stays in its slot
        {200, 400, {60, 120}},   // tall: 120 high
        {40, 40, {120, 120}},    // small: grown to 120 high
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto stemPicture = question("TO", "2");
        cachePicture(pictureURL('T', 101), c.width, c.height);
        auto result = build(stemPicture);
        ASSERT_EQ(result.pictures.size(), 1u);
        ui::Rect frame = result.pictures[0]->frame();
        double slotTop = page->subviews().at(0)->frame().maxY();
        EXPECT_EQ(frame.size, c.shown);
        // Centred in the slot (10, top, 300, 120).
        EXPECT_EQ(frame.midX(), 160);
        EXPECT_EQ(frame.midY(), slotTop + 60);
        EXPECT_EQ(result.height, slotTop + 120 + 10 + 10);
    }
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
    double slotTop = page->subviews().at(0)->frame().maxY();
    EXPECT_EQ(result.pictures[0]->frame(), (ui::Rect{10, slotTop, 300, 120}));
    EXPECT_EQ(result.height, slotTop + 120 + 10 + 10);

    EXPECT_EQ(build(question("", "2")).height, 10);
}

}  // namespace
