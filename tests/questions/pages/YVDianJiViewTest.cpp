// The picture viewer on a 320 × 568 window: it opens on the picture's page
// place and grows to fill the width, a double tap steps the zoom, a single
// tap sends the picture home and closes, taps beside the picture only zoom,
// and the pages' picture buttons open it where the picture stands.
#include "questions/pages/YVDianJiView.h"

#include <gtest/gtest.h>

#include "platform/netimage/URLImage.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "questions/pages/YVXuanXiangView.h"
#include "questions/pages/YVQuestionPicture.h"
#include "tests/questions/pages/QuestionPageFixture.h"

namespace {

// Length of the viewer's flight in and out; the tests wait this plus 0.01 s so that the animation
// has surely ended before they measure.
constexpr double kAnimation = 0.3;

// Stands in for the page that owns the viewer. It counts each request to take the viewer away and
// does the removal itself, so a test can see when closing finishes and that it happens once.
class Opener : public YVDianJiViewDelegate {
public:
    int removals = 0;
    void remove(const std::shared_ptr<YVDianJiView>& viewer) override {
        ++removals;
        viewer->removeFromSuperview();
    }
};

// Every case gets a 320 × 568 key window, so the driver's taps reach the viewer, and one picture
// of 600 × 200 pixels kept in the cache.
class YVDianJiViewTest : public qd::test::QuestionPageTest {
protected:
    void SetUp() override {
        QuestionPageTest::SetUp();
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
        opener = std::make_shared<Opener>();
        url = pictureURL('T', 1);
        cachePicture(url, 600, 200);  // shown 300 × 100 on the page
    }
    // y is the picture's height on the page and is stored as the viewer's height. The cases show
    // the picture then starts at y + 64 in window points.
    std::shared_ptr<YVDianJiView> open(float y) {
        auto viewer = YVDianJiView::showOnWindow(url, y, opener);
        EXPECT_NE(viewer, nullptr);
        return viewer;
    }
    // Both members are weak; a test that reads them after the viewer dropped its views gets null.
    static std::shared_ptr<ui::ImageView> picture(const YVDianJiView& viewer) { return viewer.ego.lock(); }
    static std::shared_ptr<ui::ScrollView> scroll(const YVDianJiView& viewer) { return viewer.scrollView.lock(); }
    // The picture's centre and size in window points.
    static ui::Rect onScreen(const YVDianJiView& viewer) {
        auto p = picture(viewer);
        // Passing nullptr converts into window coordinates, so the scroll view's zoom and offset
        // are included in the result.
        return p->superview()->convertRectToView(p->frame(), nullptr);
    }
    // Two taps at one point within the recognizer's gap make one double tap. Waiting past the
    // animation lets the zoom settle before the scale is read.
    void doubleTap(ui::Point at) {
        ASSERT_TRUE(driver.tapPoint(at));
        ASSERT_TRUE(driver.tapPoint(at));
        advance(kAnimation + 0.01);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Opener> opener;
    std::string url;
    ui::Driver driver;
};

// Worked numbers: the page picture is 300 × 100 at x 10. The minimum zoom is 320/300 ≈ 1.067, so
// fitted it is 320 × 106.7 with its centre at 568 / 2 = 284.
TEST_F(YVDianJiViewTest, OpensOnThePagePlaceAndGrowsToFillTheWidthCentred) {
    auto viewer = open(40);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->frame(), window->bounds());
    EXPECT_EQ(viewer->imageURL, url);
    EXPECT_FLOAT_EQ(viewer->height, 40);
    ui::Rect start = onScreen(*viewer);
    EXPECT_NEAR(start.origin.x, 10, 0.01);
    EXPECT_NEAR(start.origin.y, 40 + 64, 0.01);
    EXPECT_NEAR(start.size.width, 300, 0.01);
    EXPECT_NEAR(start.size.height, 100, 0.01);
    EXPECT_NEAR(scroll(*viewer)->minimumZoomScale, 320.0 / 300, 1e-9);
    EXPECT_EQ(scroll(*viewer)->maximumZoomScale, 5);

    advance(kAnimation / 2);
    ui::Rect midway = onScreen(*viewer);
    // The start centre is 40 + 64 + 50 = 154; halfway through the flight the centre must lie
    // between 154 and 284.
    EXPECT_GT(midway.origin.y + midway.size.height / 2, 40 + 64 + 50) << "it flies towards the middle";
    EXPECT_LT(midway.origin.y + midway.size.height / 2, 284);

    advance(kAnimation);
    ui::Rect fitted = onScreen(*viewer);
    EXPECT_NEAR(scroll(*viewer)->zoomScale(), 320.0 / 300, 1e-9);
    EXPECT_NEAR(fitted.origin.x, 0, 0.01);
    EXPECT_NEAR(fitted.size.width, 320, 0.01);
    EXPECT_NEAR(fitted.origin.y + fitted.size.height / 2, 284, 0.01);
}

TEST_F(YVDianJiViewTest, DoubleTapsStepTheZoomWithinItsRange) {
    // The step function is checked directly first: scales from 0.5 to 2 step up to 2 or 3, and 2.5
    // or more step back to 1.
    const std::pair<double, double> steps[] = {{0.5, 2}, {1, 2}, {1.5, 3}, {2, 3}, {2.5, 1}, {5, 1}};
    for (auto [from, to] : steps) EXPECT_EQ(YVDianJiView::doubleTapScale(from), to) << from;

    auto viewer = open(40);
    advance(kAnimation + 0.01);
    const double fitted = 320.0 / 300;
    // On the live viewer, starting from the fitted scale, three double taps at the centre give 3,
    // then the fitted minimum, then 3 again.
    for (double expected : {3.0, fitted, 3.0}) {
        doubleTap({160, 284});
        EXPECT_NEAR(scroll(*viewer)->zoomScale(), expected, 1e-9);
        EXPECT_NE(viewer->superview(), nullptr) << "a double tap never closes";
    }
    // Beside the picture a double tap zooms too; a single tap there does nothing.
    doubleTap({160, 30});
    EXPECT_NEAR(scroll(*viewer)->zoomScale(), fitted, 1e-9);
    // After a single tap beside the picture, a full second passes, far past the tap gap. A pending
    // single tap would have closed the viewer by then.
    ASSERT_TRUE(driver.tapPoint({160, 30}));
    advance(1);
    EXPECT_NEAR(scroll(*viewer)->zoomScale(), fitted, 1e-9);
    EXPECT_EQ(opener->removals, 0);
    EXPECT_NE(viewer->superview(), nullptr);
}

TEST_F(YVDianJiViewTest, TwoFingersZoomWithinFittedAndFiveTimes) {
    auto viewer = open(40);
    advance(kAnimation + 0.01);
    const double fitted = 320.0 / 300;
    struct Case {
        double from, to;  // the fingers' span
        double scale;     // afterwards
    };
    // A pinch multiplies the current zoom by the ratio of the spans, and the result is held to the
    // allowed range. Worked: fitted × 3 = 3.2, then × 1.5 gives 4.5 × fitted = 4.8. Next × 4 would
    // be 19.2 and is held at 5, and × 0.1 would be 0.5 and is held at the fitted minimum.
    for (Case c :
         {Case{100, 300, 3 * fitted}, Case{100, 150, 4.5 * fitted}, Case{100, 400, 5}, Case{300, 30, fitted}}) {
        ASSERT_TRUE(driver.pinch({160, 284}, c.from, c.to));
        EXPECT_NEAR(scroll(*viewer)->zoomScale(), c.scale, 1e-6) << c.from << " → " << c.to;
    }
    advance(1);
    EXPECT_EQ(opener->removals, 0) << "a pinch is no tap";
}

TEST_F(YVDianJiViewTest, ASingleTapAfterAZoomSendsThePictureHomeThenCloses) {
    auto viewer = open(40);
    advance(kAnimation + 0.01);
    scroll(*viewer)->setZoomScale(4);  // where a pinch left it
    ASSERT_TRUE(driver.tapPoint({160, 284}));
    advance(ui::TapGestureRecognizer::kMaximumTapGap + 0.01);  // no second tap follows
    // The single tap is recognised only once the gap for a second tap has passed; from then on the
    // viewer reports that it is closing.
    ASSERT_TRUE(viewer->isClosing());
    ui::Rect home = onScreen(*viewer);
    // Home is the picture's page place: centre y is 40 + 64 + 100 / 2 = 154 and centre x is 10 +
    // 300 / 2 = 160, whatever the zoom was.
    EXPECT_NEAR(home.origin.y + home.size.height / 2, 40 + 64 + 50, 0.01);
    EXPECT_NEAR(home.origin.x + home.size.width / 2, 160, 0.01);
    EXPECT_EQ(opener->removals, 0) << "the viewer stays until the flight back has ended";
    advance(kAnimation + 0.01);
    EXPECT_EQ(opener->removals, 1);
    EXPECT_EQ(viewer->superview(), nullptr);
}

TEST_F(YVDianJiViewTest, APictureNotYetAtHandTakesTheSlot) {
    // With nothing in the cache, the viewer has no picture size to use and falls back to the
    // page's empty slot size.
    url = pictureURL('T', 2);  // not cached; the loader fails quietly on port 9
    auto viewer = open(0);
    ui::Rect start = onScreen(*viewer);
    EXPECT_NEAR(start.size.width, YVQuestionPicture::kMaxWidth, 0.01);
    EXPECT_NEAR(start.size.height, YVQuestionPicture::kSlotHeight, 0.01);
    EXPECT_NEAR(start.origin.y, 64, 0.01);
}

TEST_F(YVDianJiViewTest, APagePictureOpensTheViewerWhereItStandsInTheScrolledPage) {
    auto page = std::make_shared<ui::ScrollView>(ui::Rect{0, 64, 320, 504});
    page->setContentSize({320, 2000});
    window->addSubview(page);
    // openOnTap wires the button with the opener as delegate. The page is scrolled only
    // afterwards, so the picture's place must be read when the tap happens.
    auto button = YVQuestionPicture::button(url, {10, 300, 300, 120});
    page->addSubview(button);
    YVDianJiView::openOnTap(button, opener);
    page->setContentOffset({0, 200});
    ASSERT_TRUE(driver.tap(button));
    auto viewers = driver.viewsOfClass<YVDianJiView>();
    ASSERT_EQ(viewers.size(), 1u);
    // 300 × 100 in the middle of its slot at 300 on the page, 200 scrolled away.
    EXPECT_FLOAT_EQ(viewers[0]->height, 110);
    ui::Rect start = onScreen(*viewers[0]);
    // 300 + (120 − 100) / 2 − 200 = 110 on the page; the page starts at 64 in the window, so 110 +
    // 64 = 174.
    EXPECT_NEAR(start.origin.y, 174, 0.01);
    EXPECT_EQ(viewers[0]->delegate.lock(), opener);
}

TEST_F(YVDianJiViewTest, TheQuestionPagesOpenTheirPicturesAndTakeTheViewerBack) {
    struct Case {
        const char* page;
        std::function<std::shared_ptr<ui::View>(const std::shared_ptr<ui::ScrollView>&)> fill;
    };
    // In the fixture's kinds, P is a material picture, S a stem text, T a stem picture and O and R
    // options. The picture option counts as a third picture button, but it takes no touches.
    auto question = QuestionPageTest::question("PSTOR", "2");
    const Case cases[] = {
        {"practice",
         [&](const std::shared_ptr<ui::ScrollView>& scroll) {
             auto page = std::make_shared<YVXuanXiangView>(ui::Rect{0, 0, 320, 5000});
             scroll->addSubview(page);
             page->setValueForYVXuanXiangView(question, scroll, 10, 0);
             return page;
         }},
        {"read-only",
         [&](const std::shared_ptr<ui::ScrollView>& scroll) {
             auto page = std::make_shared<YVDaTiNoAnswerView>(ui::Rect{0, 0, 320, 5000});
             scroll->addSubview(page);
             page->setValueForYVXuanXiangView(question, scroll, 10, 0);
             return page;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 64, 320, 504});
        window->addSubview(scroll);
        auto page = c.fill(scroll);
        std::vector<std::shared_ptr<netimage::URLImageButton>> pictures;
        // The material and the stem picture: the option's picture takes no touches of its own.
        for (const auto& picture : descendantsOfClass<netimage::URLImageButton>(*page))
            if (picture->userInteractionEnabled) pictures.push_back(picture);
        ASSERT_EQ(pictures.size(), 2u) << "the material and the stem picture";
        for (const auto& picture : pictures) {
            EXPECT_EQ(picture->accessibilityIdentifier, "questionPicture");
            ASSERT_TRUE(driver.tap(picture));
            auto viewers = driver.viewsOfClass<YVDianJiView>();
            ASSERT_EQ(viewers.size(), 1u);
            EXPECT_EQ(viewers[0]->imageURL, picture->imageURL());
            // The page that drew the picture becomes the viewer's delegate, so the page is also
            // the one that takes it away.
            EXPECT_EQ(std::dynamic_pointer_cast<ui::View>(viewers[0]->delegate.lock()), page);
            advance(kAnimation + 0.01);
            ASSERT_TRUE(driver.tapPoint({160, 284}));
            // The single tap at the centre is recognised after the tap gap. After the flight back
            // the page must have removed the viewer.
            advance(ui::TapGestureRecognizer::kMaximumTapGap + kAnimation + 0.02);
            EXPECT_TRUE(driver.viewsOfClass<YVDianJiView>().empty()) << "the page took the viewer away";
        }
        // Each case's scroll view is taken out again, so that the next case's driver finds only
        // its own page and viewer.
        scroll->removeFromSuperview();
    }
}

}  // namespace
