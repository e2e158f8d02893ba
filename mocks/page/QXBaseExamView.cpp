/*
 * Builds a question page from top to bottom in a scroll view: a centred header label, the stem
 * text view from the view model, a container of stem picture slots, and the options list. Each
 * part is found again by tag, so a page reused for another question updates its parts instead of
 * adding new ones. setDataModel feeds the view model and calls initMember. initMember bumps
 * generation_ so downloads started for an earlier question are ignored, lays out the pictures,
 * then calls updateAnswerContent to place and fill the options. handleAnswerCallback turns a
 * tapped row into the new answer, repaints the list, records the pick in the weakly held sink and
 * posts notifications through WQClient.
 */
#include "mocks/page/QXBaseExamView.h"

#include <algorithm>
#include <cmath>

#include "core/NavigationAccess.h"
#include "core/WQClient.h"
#include "mocks/page/QXAnswerChoice.h"
#include "mocks/page/QXBaseChoiceViewCell.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toast.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXBaseExamView);

namespace {

ui::Size screenSize() { return ui::Screen::mainScreen().bounds().size; }

// Each slot is as tall as the box in executeCalculateQuestionFrameWithImage, so a picture fits its
// slot; an 812-point-high screen gives 170.52.
double slotHeight() { return 0.21 * screenSize().height; }

}  // namespace

QXBaseExamView::QXBaseExamView() : QXBaseExamView(ui::Rect{{0, 0}, screenSize()}) {}

QXBaseExamView::QXBaseExamView(const ui::Rect& frame) : ui::ScrollView(frame) {
    canCancelContentTouches = true;
    delaysContentTouches = true;
    showsHorizontalScrollIndicator = false;
    setBackgroundColor(ui::Color::whiteColor());
}

std::shared_ptr<ui::Label> QXBaseExamView::headerLabel() const {
    // viewWithTag is non-const, hence the const_cast. The result is null before initMember creates
    // the part, or if the tagged view is of another type.
    return std::dynamic_pointer_cast<ui::Label>(const_cast<QXBaseExamView*>(this)->viewWithTag(kHeaderTag));
}
std::shared_ptr<ui::View> QXBaseExamView::picturesView() const {
    return const_cast<QXBaseExamView*>(this)->viewWithTag(kPicturesTag);
}
std::shared_ptr<QXBaseAnswerListView> QXBaseExamView::optionsView() const {
    return std::dynamic_pointer_cast<QXBaseAnswerListView>(const_cast<QXBaseExamView*>(this)->viewWithTag(kOptionsTag));
}

void QXBaseExamView::setDataModel(const QXOnlineMockExaminationDatasModelPtr& paper, long long index) {
    // The view model is made once and kept, so its entity, and with it the stem text view, carries
    // over from question to question.
    if (!mViewModel) mViewModel = std::make_shared<QXBaseExamViewModel>();
    mIndex = index;
    mViewModel->setDataModel(paper, index);
    initMember();
}

std::string QXBaseExamView::storedChoice() const {
    auto sink = answerSink.lock();
    // No sink, or a nil kept value, gives an empty string, which means nothing is chosen.
    fnd::Value kept = sink ? sink->keptChoice(questionId(), mIndex) : fnd::Value();
    return kept.isNil() ? std::string() : kept.stringValue();
}

void QXBaseExamView::initMember() {
    // Any download callback captured before this point now sees a different generation and does
    // nothing.
    ++generation_;
    // A revisited page goes on from the stored choice, so what it draws as
    // chosen and what it reports are the same.
    answerString = storedChoice();
    const double width = screenSize().width;

    auto header = headerLabel();
    // The header is created only on the first build; later builds only change its text.
    if (!header) {
        header = std::make_shared<ui::Label>(ui::Rect{0, 10, width, 25});
        header->tag = kHeaderTag;
        header->setBackgroundColor(ui::Color::clearColor());
        header->setTextColor(ui::Color::darkGrayColor());
        header->setTextAlignment(ui::TextAlignment::Center);
        header->setFont(ui::Font::fontWithName(QXBaseExamViewModel::kFontName, 15));
        addSubview(header);
    }
    header->setText(mViewModel->mMaterialString);

    auto stem = mViewModel->memberOfMQuestionStringEntity();
    auto& textView = stem->questionTextView;
    textView->tag = kStemTag;
    textView->accessibilityIdentifier = "examStem." + std::to_string(mIndex);
    ui::Rect frame = textView->frame();
    // The stem sits right under the header, at 10 + 25 = 35.
    frame.origin.y = header->frame().origin.y + header->frame().size.height;
    textView->setFrame(frame);
    // The view model hands back the same text view each time, so it is added only once.
    if (textView->superview().get() != this) addSubview(textView);
    // Both the picture container and the options are placed from this y.
    mQuestionTextViewTailPointY = frame.origin.y + frame.size.height;

    // The container is hidden when the new question has no pictures, so updateAnswerContent
    // measures from the stem's foot instead.
    if (auto pictures = picturesView()) pictures->setHidden(!stem->containImage);
    if (stem->containImage) {
        // The slots are laid out at once so nothing below moves when the pictures come.
        loopRenderingQuestionImageWithArray(QXBaseExamViewModel::ImageViews(mViewModel->mQuestionImageUrlArray.size()));
        mViewModel->executeDownLoadQuestionImage(fnd::bindToOwner<const QXBaseExamViewModel::ImageViews&>(
            this, [this, generation = generation_](const QXBaseExamViewModel::ImageViews& views) {
                if (generation == generation_) loopRenderingQuestionImageWithArray(views);
            }));
    }
    // The options come last because their y depends on the picture container's frame.
    updateAnswerContent();
}

void QXBaseExamView::loopRenderingQuestionImageWithArray(const QXBaseExamViewModel::ImageViews& views) {
    // An empty list leaves the container and its frame as they are.
    if (views.empty()) return;
    const double width = screenSize().width;
    auto container = picturesView();
    if (!container) {
        container = std::make_shared<ui::View>(ui::Rect{0, mQuestionTextViewTailPointY, width, 0});
        container->tag = kPicturesTag;
        container->accessibilityIdentifier = "QXBaseExamView.pictures";
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        // The tap recogniser is attached only when the container is created, so there is never
        // more than one.
        tap->addTarget(self<QXBaseExamView>(), &QXBaseExamView::handleTap);
        container->addGestureRecognizer(tap);
        addSubview(container);
    }
    // The height is the count times the slot height: three pictures on an 812-point screen give
    // 511.56.
    container->setFrame({0, mQuestionTextViewTailPointY, width, static_cast<double>(views.size()) * slotHeight()});
    container->setHidden(false);
    // The subviews are copied first because removing each one changes the container's own list.
    for (const auto& old : std::vector<ui::ViewPtr>(container->subviews())) old->removeFromSuperview();
    for (std::size_t i = 0; i < views.size(); ++i) {
        // A slot whose picture has not come yet holds an empty view of the box's size.
        auto view =
            views[i]
                ? views[i]
                : std::make_shared<ui::ImageView>(QXBaseExamViewModel::executeCalculateQuestionFrameWithImage(nullptr));
        // Centred across, at the top of its slot: a wide picture leaves the slot's foot empty.
        ui::Size size = view->frame().size;
        // On a 375-point-wide screen, a 352.5-wide picture gets x = 11.25 and y = i × slot height.
        view->setFrame({(width - size.width) / 2, static_cast<double>(i) * slotHeight(), size.width, size.height});
        view->accessibilityIdentifier = "examPicture." + std::to_string(mIndex) + "." + std::to_string(i);
        container->addSubview(view);
    }
}

double QXBaseExamView::optionsHeightForTexts(const std::vector<std::string>& texts) {
    std::vector<double> measured;
    // This uses the same measure the cells use, so the sum equals the table's row heights.
    for (const auto& text : texts) measured.push_back(QXBaseChoiceViewCell::measuredHeightOfText(text));
    return optionsHeightForMeasured(measured);
}

double QXBaseExamView::optionsHeightForMeasured(const std::vector<double>& measuredHeights) {
    double height = 0;
    // Measured heights of 20 and 42 give 46 + 68 = 114.
    for (double measured : measuredHeights) height += QXBaseChoiceViewCell::rowHeightForMeasured(measured);
    return height;
}

void QXBaseExamView::placeOptions(double height) {
    auto options = optionsView();
    ui::Rect frame = options->frame();
    frame.size.height = height;
    options->setFrame(frame);
    // The content size adds kOptionsGap below the options, so the last row does not touch the
    // page's foot.
    contentHeight_ = frame.origin.y + frame.size.height;
    setContentSize({screenSize().width, contentHeight_ + kOptionsGap});
}

void QXBaseExamView::updateAnswerContent() {
    auto options = optionsView();
    // The list is created once from the screen bounds, then narrowed to the stem: x 4 → 8, and the
    // width less 8.
    if (!options) {
        auto textView = mViewModel->memberOfMQuestionStringEntity()->questionTextView;
        options = QXBaseAnswerListView::make(ui::Screen::mainScreen().bounds());
        options->tag = kOptionsTag;
        ui::Rect frame = options->frame();
        frame.origin.x = textView->frame().origin.x + 4;
        frame.size.width = textView->frame().size.width - 8;
        options->setFrame(frame);
        addSubview(options);
    }
    // These values are set before any reload, because cellForRow reads answerString and
    // mIsSingleChoice when it builds the cells.
    options->answerString = answerString;
    options->mIndex = mIndex;
    options->mIsSingleChoice = mViewModel->mIsSingleSelection;
    // The callback is replaced on every build, so it always reports through this page's current
    // state.
    options->handleCallback(fnd::bindToOwner<long>(this, &QXBaseExamView::handleAnswerCallback));

    auto pictures = picturesView();
    // The options go below the pictures when they are shown, otherwise below the stem, with 14.5
    // points in between.
    const double above = pictures && !pictures->isHidden() ? pictures->frame().origin.y + pictures->frame().size.height
                                                           : mQuestionTextViewTailPointY;
    ui::Rect frame = options->frame();
    frame.origin.y = above + kOptionsGap;
    options->setFrame(frame);

    if (!mViewModel->mChoiceIsImage) {
        // The height is set before setTextDataArray reloads, so the table already has room for
        // every row.
        placeOptions(optionsHeightForTexts(mViewModel->mChoiceStringArray));
        options->setTextDataArray(mViewModel->mChoiceStringArray);
        return;
    }
    auto host = zoomHost();
    if (host) makeLoadingActivity(host, std::nullopt);
    // The host is held weakly, so a pending download does not keep it alive.
    std::weak_ptr<ui::View> weakHost = host;
    mViewModel->executeDownLoadAnswerImage(fnd::bindToOwner<const QXBaseExamViewModel::ImageViews&>(
        this, [this, weakHost, generation = generation_](const QXBaseExamViewModel::ImageViews& views) {
            auto shown = weakHost.lock();
            if (shown) hideLoadingActivity(shown);
            // The spinner is hidden before the generation check, so a stale download still removes
            // its own activity.
            if (generation != generation_) return;
            // With no views, a toast is shown on the host and the options keep their earlier frame
            // and content.
            if (views.empty()) {
                if (shown) ui::makeToast(shown, "网络加载答案图片失败", 1.0, ui::ToastPosition::Center);
                return;
            }
            double height = 0;
            // Each option's height is its picture frame's height + 25, the same sum heightForRow
            // gives.
            for (const auto& view : views) height += QXBaseAnswerListView::rowHeightForPicture(*view);
            placeOptions(height);
            optionsView()->setImageVDataArray(views);
        }));
}

void QXBaseExamView::handleAnswerCallback(long row) {
    // A sink that takes no pick now (its answers on their way): the page
    // stays as it is and does not move on.
    if (auto sink = answerSink.lock(); sink && !sink->takesPicks()) return;
    const bool single = mViewModel->mIsSingleSelection;
    // A single choice is just the row, so row 2 gives "2"; a multiple choice passes the current
    // answer and the row to QXAnswerChoice::adding.
    std::string answer = single ? std::to_string(row) : QXAnswerChoice::adding(answerString, row);
    auto facade = WQClient::getInstance();
    // An unchanged answer skips the repaint, the record and the pick notification.
    if (answer != answerString) {
        answerString = answer;
        if (auto options = optionsView()) options->showChoice(answerString);
        // The pick is recorded before it is announced, so the sink already holds it when listeners
        // hear of it.
        recordPick();
        facade->sendNotification(kMocksQuestionPickNotification,
                                 fnd::Dictionary{{"subjectId", mViewModel->subjectId},
                                                 {"index", mIndex},
                                                 {"questionId", questionId()},
                                                 {"answer", answerString}},
                                 "QXBaseExamView");
    }
    // A single choice moves on even when it confirms the choice already made:
    // the candidate coming back to a page taps it to go on.
    if (single)
        facade->sendNotification(kJumpToAppointQuestionCellViewNotification, fnd::Value(mIndex + 1), "QXBaseExamView");
}

void QXBaseExamView::recordPick() {
    auto sink = answerSink.lock();
    const auto& paper = mViewModel->mDataModel;
    // Without a sink or a paper, nothing is recorded.
    if (!sink || !paper) return;
    AnswerPick pick;
    pick.questionId = questionId();
    pick.index = mIndex;
    pick.userChoice = answerString;
    // Rightness is judged against getRightAnswers for this page's index, in the same encoding as
    // answerString.
    pick.isRight = QXAnswerChoice::isRight(answerString, QXBaseExamViewModel::getRightAnswers(*paper, mIndex));
    pick.paperId = fnd::Value(mViewModel->subjectId);
    sink->record(pick);
}

fnd::Value QXBaseExamView::questionId() const {
    const auto& paper = mViewModel->mDataModel;
    // A missing paper, an index out of range or a null question gives a nil value.
    if (!paper || mIndex < 0 || mIndex >= static_cast<long long>(paper->dataArray.size())) return {};
    const auto& question = paper->dataArray[mIndex];
    return question ? fnd::Value(question->questionId) : fnd::Value();
}

std::shared_ptr<ui::View> QXBaseExamView::zoomHost() const {
    // The host is the current navigation controller's view if there is one, otherwise the page's
    // window.
    if (auto navigation = NavigationAccess::current())
        if (auto controller = navigation->curNavigationController()) return controller->view();
    return window();
}

void QXBaseExamView::handleTap(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // The point is taken in page coordinates, which zoomPictureAt expects.
    zoomPictureAt(recognizer->locationInView(self<QXBaseExamView>()));
}

void QXBaseExamView::zoomPictureAt(ui::Point point) {
    auto container = picturesView();
    if (!container || container->isHidden()) return;
    // The y is moved into the container's coordinates so it can be compared with the slot frames.
    const double y = point.y - container->frame().origin.y;
    const auto& pictures = container->subviews();
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const ui::Rect frame = pictures[k]->frame();
        // The comparison is made on whole points: a y of 170.9 against a picture starting at
        // 170.52 floors to 170 ≥ 170, which counts as inside. Hidden pictures are skipped.
        if (pictures[k]->isHidden() || std::floor(y) < std::floor(frame.origin.y) ||
            std::floor(y) >= std::floor(frame.origin.y + frame.size.height))
            continue;
        // A picture with no matching URL opens nothing.
        if (k >= mViewModel->mQuestionImageUrlArray.size()) return;
        auto host = zoomHost();
        if (!host) return;
        // The zoom view is found again by tag, so repeated taps reuse one view.
        auto zoom = std::dynamic_pointer_cast<QXExamScaleImageView>(host->viewWithTag(QXExamScaleImageView::kTag));
        if (!zoom) {
            zoom = QXExamScaleImageView::make(ui::Screen::mainScreen().bounds());
            host->addSubview(zoom);
        }
        host->bringSubviewToFront(zoom);
        zoom->setHidden(false);
        // The tap point and the picture's size are set before setUrl starts the zoom.
        zoom->worldPoint = point;
        zoom->localsize = frame.size;
        zoom->setUrl(mViewModel->mQuestionImageUrlArray[k]);
        return;
    }
}
