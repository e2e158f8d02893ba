/*
 * Turns one question of an online mock paper into what the page shows: the part header, the stem
 * string with its number and type, the stem picture URLs, and the options as either texts or
 * picture URLs. setDataModel has to run first, since the other methods read the mDataModel, mIndex
 * and mQuestionIndex it sets. memberOfMQuestionStringEntity styles the stem into one text view
 * that is reused. The two download methods fetch pictures through QXPictureBatch and return image
 * views sized for stem boxes or for options. getRightAnswers builds the right-answer string in the
 * encoding the page uses for choices.
 */
#include "mocks/page/QXBaseExamViewModel.h"

#include "mocks/page/QXPictureBatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/web/HTMLText.h"

namespace {

ui::Size screenSize() { return ui::Screen::mainScreen().bounds().size; }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

ui::Font examFont(double size) { return ui::Font::fontWithName(QXBaseExamViewModel::kFontName, size); }

}  // namespace

QXBaseExamViewModel::QXBaseExamViewModel() : entity_(std::make_shared<QXExamViewModelEntity>()) {}

const QXOnlineMockExaminationPapersModel* QXBaseExamViewModel::question() const {
    // Returns null when there is no paper or the index is out of range.
    if (!mDataModel || mIndex < 0 || mIndex >= static_cast<long long>(mDataModel->dataArray.size())) return nullptr;
    return mDataModel->dataArray[mIndex].get();
}

void QXBaseExamViewModel::setDataModel(const QXOnlineMockExaminationDatasModelPtr& paper, long long index) {
    mIndex = index;
    mDataModel = paper;
    // mQuestionIndex is 1-based, so index 0 gives 1; it is compared with the parts' beginNo and
    // endNo and shown in the number text.
    mQuestionIndex = index + 1;
    // A null paper gives subjectId 0.
    subjectId = paper ? paper->subjectId : 0;
    executeCalculateMaterialsString();
    executeCalculateQuestionContent();
    executeCalculateAnswerContent();
}

void QXBaseExamViewModel::executeCalculateMaterialsString() {
    mMaterialString.clear();
    if (!mDataModel) return;
    // Every covering part is visited: the last one wins.
    for (const auto& part : mDataModel->dataMaterialsArray) {
        // Both ends are inclusive, so a part covering 1–10 includes question 10.
        if (part && part->beginNo <= mQuestionIndex && mQuestionIndex <= part->endNo)
            mMaterialString = fnd::format("%@ %@", part->partName, part->categoryName);
    }
}

std::string QXBaseExamViewModel::executeCalculateQuestionType(long long funcType) {
    // The flag is reset on every call, so only type 2 is single selection; types 1, 3 and all
    // others are not.
    mIsSingleSelection = false;
    switch (funcType) {
    case 1: return "[判断题]";
    case 2: mIsSingleSelection = true; return "[单选题]";
    case 3: return "[多选题]";
    default: return "[其他]";
    }
}

std::string QXBaseExamViewModel::numberText() const {
    std::size_t count = mDataModel ? mDataModel->dataArray.size() : 0;
    // The result looks like "3/40": the 1-based question number over the paper's question count.
    return fnd::format("%lld/%zu", mQuestionIndex, count);
}

void QXBaseExamViewModel::executeCalculateQuestionContent() {
    mQuestionImageUrlArray.clear();
    const auto* item = question();
    // With no question the type reads as 0, which gives the default label and clears single
    // selection.
    mQuestionString = fnd::format("%@ %@", numberText(), executeCalculateQuestionType(item ? item->funcType : 0));
    if (!item) return;
    for (const auto& fragment : item->questionTitles) {
        if (!fragment || fragment->content.empty()) continue;
        // Picture URLs are set aside; other fragments are appended directly, with no separator.
        if (checkWhetherContainImageUrl(fragment->content)) mQuestionImageUrlArray.push_back(fragment->content);
        else mQuestionString += fragment->content;
    }
}

void QXBaseExamViewModel::executeCalculateAnswerContent() {
    mChoiceImageUrlArray.clear();
    mChoiceStringArray.clear();
    mChoiceIVArray.clear();
    mChoiceIsImage = false;
    const auto* item = question();
    if (!item) return;
    for (const auto& option : item->questionAnswers) {
        if (!option || option->content.empty()) continue;
        // mChoiceIsImage ends up as the test result of the last non-empty option.
        mChoiceIsImage = checkWhetherContainImageUrl(option->content);
        if (mChoiceIsImage) mChoiceImageUrlArray.push_back(option->content);
        else mChoiceStringArray.push_back(option->content);
    }
}

bool QXBaseExamViewModel::checkWhetherContainImageUrl(std::string_view text) {
    if (text.size() <= 7) return false;
    if (!startsWith(text, "http://") && !startsWith(text, "https://")) return false;
    return text.find(".jpg") != std::string_view::npos || text.find(".png") != std::string_view::npos;
}

std::shared_ptr<QXExamViewModelEntity> QXBaseExamViewModel::memberOfMQuestionStringEntity() {
    QXExamViewModelEntity& stem = *entity_;
    stem.containImage = !mQuestionImageUrlArray.empty();

    ui::TextAttributes body;
    body.font = examFont(kStemSize);
    body.foregroundColor = ui::Color::blackColor();
    stem.attText = web::HTMLText::attributedString(mQuestionString, body);
    ui::TextAttributes whole = body;
    whole.lineHeight = kLineHeight;
    // The line height is applied across the whole text after the HTML is parsed.
    stem.attText.addAttributes(whole, {0, stem.attText.length()});
    ui::TextAttributes number;
    number.font = examFont(kNumberSize);
    number.foregroundColor = ui::Color::rgb255(36, 172, 196, 1.0);
    // Only the number prefix is restyled: "3/40" has a UTF-16 length of 4, which covers just those
    // characters.
    stem.attText.addAttributes(number, {0, fnd::text::utf16Length(numberText())});

    // The text view is created once and kept in entity_, so the page reuses the same view.
    if (!stem.questionTextView) {
        auto view = std::make_shared<ui::TextView>(ui::Rect{});
        view->setBackgroundColor(ui::Color::whiteColor());
        view->scrollEnabled = false;
        view->editable = false;
        view->setTextAlignment(ui::TextAlignment::Left);
        view->setTextColor(ui::Color::blackColor());
        stem.questionTextView = view;
    }
    auto& view = *stem.questionTextView;
    view.setAttributedText(stem.attText);
    // The text is fitted to the screen width less 8, with a height bound of 1000. x = 4 keeps
    // 4-point margins, and y is left for the page to set.
    ui::Size fitted = view.sizeThatFits({screenSize().width - 8, 1000});
    view.setFrame({4, view.frame().origin.y, fitted.width, fitted.height});
    stem.size = fitted;
    return entity_;
}

ui::Rect QXBaseExamViewModel::executeCalculateQuestionFrameWithImage(const ui::ImagePtr& image) {
    ui::Size screen = screenSize();
    const double boxWidth = 0.94 * screen.width;
    const double boxHeight = 0.21 * screen.height;
    // A missing or zero-size image gets the full box.
    if (!image || image->size().width <= 0 || image->size().height <= 0) return {0, 0, boxWidth, boxHeight};
    ui::Size size = image->size();
    const double ratio = size.width / size.height;
    const double boxRatio = boxWidth / boxHeight;
    // A wider image is fitted to the box width: with a 352.5 × 170.52 box (ratio ≈ 2.07), a 400 ×
    // 100 image (ratio 4) becomes 352.5 × 88.1.
    if (ratio > boxRatio) return {0, 0, boxWidth, boxWidth / ratio};
    // A taller image is fitted to the box height: 100 × 200 (ratio 0.5) becomes 85.26 × 170.52.
    if (ratio < boxRatio) return {0, 0, boxHeight * ratio, boxHeight};
    return {0, 0, boxWidth, boxHeight};
}

ui::Rect QXBaseExamViewModel::executeCalculateAnswerFrameWithImage(const ui::ImagePtr& image) {
    // A null image gives an empty rect.
    if (!image) return {};
    return {0, 0, image->size().width, image->size().height};
}

void QXBaseExamViewModel::executeDownLoadQuestionImage(ImagesCallback callback) {
    // The old views are dropped before the fetch starts, so mQuestionIVArray is empty until the
    // new pictures arrive.
    mQuestionIVArray.clear();
    QXPictureBatch::fetch(
        mQuestionImageUrlArray,
        fnd::bindToOwner<const std::vector<ui::ImagePtr>&>(
            this, [this, callback = std::move(callback)](const std::vector<ui::ImagePtr>& pictures) {
                // A stem picture that could not be had leaves its box empty.
                ImageViews views;
                for (const auto& picture : pictures) {
                    auto view = std::make_shared<ui::ImageView>(executeCalculateQuestionFrameWithImage(picture));
                    view->setImage(picture);
                    views.push_back(view);
                }
                mQuestionIVArray = views;
                if (callback) callback(mQuestionIVArray);
            }));
}

void QXBaseExamViewModel::executeDownLoadAnswerImage(ImagesCallback callback) {
    mChoiceIVArray.clear();
    QXPictureBatch::fetch(
        mChoiceImageUrlArray,
        fnd::bindToOwner<const std::vector<ui::ImagePtr>&>(
            this, [this, callback = std::move(callback)](const std::vector<ui::ImagePtr>& pictures) {
                // An option picture that could not be had shows the placeholder at its own size.
                ImageViews views;
                for (const auto& loaded : pictures) {
                    // The placeholder keeps the option count equal to the number of URLs, so every
                    // row still gets a picture.
                    ui::ImagePtr picture = loaded ? loaded : ui::Image::imageNamed(kPlaceholder);
                    auto view = std::make_shared<ui::ImageView>(executeCalculateAnswerFrameWithImage(picture));
                    view->setImage(picture);
                    views.push_back(view);
                }
                mChoiceIVArray = views;
                if (callback) callback(mChoiceIVArray);
            }));
}

std::string QXBaseExamViewModel::getRightAnswers(const QXOnlineMockExaminationDatasModel& paper, long long index) {
    if (index < 0 || index >= static_cast<long long>(paper.dataArray.size()) || !paper.dataArray[index]) return {};
    const auto& item = *paper.dataArray[index];
    std::string right;
    for (std::size_t position = 0; position < item.questionAnswers.size(); ++position) {
        const auto& option = item.questionAnswers[position];
        if (!option || !option->isRight) continue;
        // For a single choice only the last right position is kept; otherwise positions are joined
        // with "|", so right positions 0 and 2 give "0|2".
        if (item.funcType == 2) right = std::to_string(position);
        else right += (right.empty() ? "" : "|") + std::to_string(position);
    }
    return right;
}
