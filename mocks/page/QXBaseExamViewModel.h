// What one question page shows of a mock paper's question: the header of
// the part that covers it, the stem ("N/M [tag]" then the text fragments,
// styled), the stem's pictures, the options as texts or as pictures, and
// whether it takes one choice or several. Also the question's right-answer
// string in the shared answer encoding. It reads the paper and never
// changes it; each page owns one and reuses it for every question it shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mocks/page/QXExamViewModelEntity.h"
#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

class QXBaseExamViewModel : public fnd::Object {
public:
    using ImageViews = std::vector<std::shared_ptr<ui::ImageView>>;
    using ImagesCallback = std::function<void(const ImageViews& views)>;

    static constexpr const char* kFontName = "FZLanTingHei-L-GBK";
    static constexpr double kStemSize = 18;
    static constexpr double kNumberSize = 16;
    static constexpr double kLineHeight = 25;
    static constexpr const char* kPlaceholder = "image_advert_default-640";

    bool mIsSingleSelection = false;
    bool mChoiceIsImage = false;
    long long subjectId = 0;
    long long mIndex = 0;
    QXOnlineMockExaminationDatasModelPtr mDataModel;
    long long mQuestionIndex = 0;
    std::string mMaterialString;
    std::string mQuestionString;
    ImageViews mQuestionIVArray;
    std::vector<std::string> mQuestionImageUrlArray;
    std::vector<std::string> mChoiceStringArray;
    ImageViews mChoiceIVArray;
    std::vector<std::string> mChoiceImageUrlArray;

    QXBaseExamViewModel();

    // The question at `index` (below the paper's question count) of the paper:
    // header, stem source and options computed afresh.
    void setDataModel(const QXOnlineMockExaminationDatasModelPtr& paper, long long index);
    // The stem styled and its text view sized (made on the first call).
    std::shared_ptr<QXExamViewModelEntity> memberOfMQuestionStringEntity();
    // The stem's and the options' pictures, fetched; the callback gets their
    // image views in address order once all have ended. Nothing is called
    // without addresses.
    void executeDownLoadQuestionImage(ImagesCallback callback);
    void executeDownLoadAnswerImage(ImagesCallback callback);

    // The right-answer string of a question: the right options' positions;
    // a single-choice question gives the last of them, others all of them
    // joined by "|" in option order; none gives the empty string.
    static std::string getRightAnswers(const QXOnlineMockExaminationDatasModel& paper, long long index);
    // The tag of a question type; sets the single-choice mode.
    std::string executeCalculateQuestionType(long long funcType);
    // Whether a fragment is a picture's address rather than text.
    static bool checkWhetherContainImageUrl(std::string_view text);
    // The frame (at 0, 0) of a stem picture: within the 0.94 W × 0.21 H box,
    // proportions kept; the whole box without a picture.
    static ui::Rect executeCalculateQuestionFrameWithImage(const ui::ImagePtr& image);
    // The frame (at 0, 0) of an option picture: its own size.
    static ui::Rect executeCalculateAnswerFrameWithImage(const ui::ImagePtr& image);

    // "N/M", the coloured start of the stem.
    std::string numberText() const;

private:
    void executeCalculateMaterialsString();
    void executeCalculateQuestionContent();
    void executeCalculateAnswerContent();
    const QXOnlineMockExaminationPapersModel* question() const;

    std::shared_ptr<QXExamViewModelEntity> entity_;
};

using QXBaseExamViewModelPtr = std::shared_ptr<QXBaseExamViewModel>;
