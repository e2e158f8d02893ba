/*
 * Places the first-run guide's six feature pages from the vertical scroll offset alone, using a
 * fixed table of each page's threshold, picture centre, caption row and side. placePage turns the
 * offset into a progress from 0 to 1 that sizes the picture and slides the caption. awakeFromNib
 * starts the start button's blink once, and outlets and actions are registered by name for the
 * owner.
 */
#include "shell/YVYinDaoTuView.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

QD_REGISTER_UI_CLASS(YVYinDaoTuView);

namespace {

constexpr double kGrowth = 72;  // points from a page's start to its full size
constexpr double kSide = 72;    // the picture's full side and the caption's size

}  // namespace

// One feature page: where it starts, where its picture sits, its caption's
// row and the side the caption comes from.
struct YVYinDaoTuView::Page {
    double threshold;
    ui::Point centre;
    double captionY;
    bool fromRight;
};

// The loginBtn and registBtn actions hand back the buttons themselves instead of acting, so the
// owner attaches its own targets.
void YVYinDaoTuView::outlets(ui::OutletTable<YVYinDaoTuView>& table) {
    table.outlet("startBtn", &YVYinDaoTuView::startBtn)
        .outlet("bgScrollView", &YVYinDaoTuView::bgScrollView)
        .outlet("img1", &YVYinDaoTuView::img1)
        .outlet("img2", &YVYinDaoTuView::img2)
        .outlet("img3", &YVYinDaoTuView::img3)
        .outlet("img4", &YVYinDaoTuView::img4)
        .outlet("img5", &YVYinDaoTuView::img5)
        .outlet("img6", &YVYinDaoTuView::img6)
        .outlet("label1", &YVYinDaoTuView::label1)
        .outlet("label2", &YVYinDaoTuView::label2)
        .outlet("label3", &YVYinDaoTuView::label3)
        .outlet("label4", &YVYinDaoTuView::label4)
        .outlet("label5", &YVYinDaoTuView::label5)
        .outlet("label6", &YVYinDaoTuView::label6)
        .outlet("loginBtn", &YVYinDaoTuView::loginBtn)
        .outlet("registBtn", &YVYinDaoTuView::registBtn)
        // Owners that know the guide only by name ask for these.
        .action("createScroll", &YVYinDaoTuView::createScroll)
        .action("loginBtn", &YVYinDaoTuView::loginButton)
        .action("registBtn", &YVYinDaoTuView::registButton);
}

YVYinDaoTuView::~YVYinDaoTuView() {
    if (mBFTimer) mBFTimer->shutDown();
}

std::shared_ptr<YVYinDaoTuView> YVYinDaoTuView::loadMainNib() {
    if (!ui::Nib::exists("YVYinDaoTuView")) return nullptr;
    auto objects = ui::Nib::loadNibNamed("YVYinDaoTuView", nullptr);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<YVYinDaoTuView>(objects.front());
}

void YVYinDaoTuView::awakeFromNib() {
    View::awakeFromNib();
    // A second awakeFromNib keeps the running timer instead of starting another.
    if (mBFTimer) return;
    mBFTimer = std::make_shared<UQTimer>();
    // The registry keeps the timer; the block holds this view weakly.
    mBFTimer->powerUp(kBlinkInterval, fnd::bindToOwner<const fnd::Value&>(this, &YVYinDaoTuView::blink));
}

void YVYinDaoTuView::blink() {
    if (auto button = startBtn.lock()) button->setSelected(!button->isSelected());
}

void YVYinDaoTuView::createScroll() {
    if (auto scroll = bgScrollView.lock())
        scroll->setContentSize({ui::Screen::mainScreen().bounds().width(), kContentHeight});
}

void YVYinDaoTuView::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (!scrollView) return;
    // Thresholds step by 88, and picture centres alternate between x 81 and 244. Each caption row
    // sits 36 above its picture's centre, and pages in the x 81 column take their captions from
    // the right.
    static const Page pages[6] = {
        {330, {81, 623}, 587, true},   {418, {244, 711}, 675, false}, {506, {81, 799}, 763, true},
        {594, {244, 894}, 858, false}, {682, {81, 988}, 952, true},   {770, {244, 1075}, 1039, false},
    };
    const std::array pictures{img1.lock(), img2.lock(), img3.lock(), img4.lock(), img5.lock(), img6.lock()};
    const std::array captions{label1.lock(), label2.lock(), label3.lock(), label4.lock(), label5.lock(), label6.lock()};
    double offset = scrollView->contentOffset().y;
    for (std::size_t i = 0; i < 6; ++i) placePage(pages[i], pictures[i], captions[i], offset);
}

void YVYinDaoTuView::placePage(const Page& page, const std::shared_ptr<ui::ImageView>& picture,
                               const std::shared_ptr<ui::Label>& caption, double offset) const {
    double width = ui::Screen::mainScreen().bounds().width();
    // The share of the page shown: 0 up to its start, 1 from its full point on.
    double progress = 0;
    bool shown = offset > page.threshold;
    if (shown) {
        // For the first page (T 330), offset 366 gives a rest of 36 and a progress of 0.5, so the
        // picture is 36 × 36 and a right-side caption sits at width − 56. From offset 402 on, the
        // rest clamps to 0 and the progress is 1.
        auto rest = static_cast<float>(page.threshold + kGrowth - offset);
        if (rest <= 0) rest = 0;
        progress = 1 - rest / kGrowth;
    }
    // At progress 0, a right caption starts at the screen's right edge and a left one at −72, both
    // off screen. At 1 they end at width − 112 and at 46.
    double captionX = page.fromRight ? width - 112 * progress : 118 * progress - kSide;
    if (picture) {
        // Pages are only unhidden here, never hidden again, so a page scrolled back past its start
        // stays visible, shrunk to zero.
        if (shown) picture->setHidden(false);
        picture->setCenter(page.centre);
        picture->setBounds({0, 0, kSide * progress, kSide * progress});
    }
    if (caption) {
        if (shown) caption->setHidden(false);
        caption->setFrame({captionX, page.captionY, kSide, kSide});
    }
}
