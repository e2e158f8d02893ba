// The question page of an online mock paper: a vertical scroll view that
// stacks the part header, the styled stem, the stem pictures (each centred
// in a slot of 0.21 × the screen height) and the options table, 14.5 points below
// the stem or its pictures. A tap on a stem picture opens the zoom view on
// the navigation controller's view. Scripts find its parts by identifier:
// the stem "examStem.<index>", the options "examOption.<row>", the stem
// pictures "examPicture.<index>.<k>".
//
// Picks. The page starts from the choice its answer sink keeps for its
// question, so a revisited page adds to what is kept and draws exactly that.
// Every pick that changes the choice goes at once to the sink as one typed
// call (`AnswerSink::record`): the question's id and place, the paper, the
// choice and its rightness, judged here once by the shared rule
// (QXAnswerChoice) against the question the page shows. It is then told to
// whoever listens through the facade as kMocksQuestionPickNotification with
// {"subjectId", "index" (this page's question), "questionId", "answer"} and
// the type "QXBaseExamView"; a page rest is the hall screen's own
// notification and a pick never poses as one. A single choice then asks for
// the next question (kJumpToAppointQuestionCellViewNotification, number:
// index + 1). A page without a sink keeps nothing. While the sink takes no
// pick (the paper's hand-in on its way) a tap on an option changes nothing.
#pragma once

#include <memory>
#include <string>

#include "core/AnswerSink.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/page/QXBaseAnswerListView.h"
#include "mocks/page/QXBaseExamViewModel.h"
#include "mocks/page/QXExamScaleImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class QXBaseExamView : public ui::ScrollView {
public:
    static constexpr long kHeaderTag = 2346477;
    static constexpr long kStemTag = 3420894;
    static constexpr long kPicturesTag = 14558175;
    static constexpr long kOptionsTag = 15514915;
    static constexpr double kOptionsGap = 14.5;

    QXBaseExamView();
    explicit QXBaseExamView(const ui::Rect& frame);

    // Shows the paper's question at `index` (the view model made on first use).
    void setDataModel(const QXOnlineMockExaminationDatasModelPtr& paper, long long index);
    // The choice on this page in the answer encoding; empty when nothing is chosen.
    const std::string& getResultAnswers() const { return answerString; }
    // The bottom of the options table: the height of the page's content.
    double contentHeight() const { return contentHeight_; }
    // The height the options table takes for text options: each text's
    // measured height + 1, and 25 a row.
    static double optionsHeightForTexts(const std::vector<std::string>& texts);
    static double optionsHeightForMeasured(const std::vector<double>& measuredHeights);

    // Opens the zoom of the stem picture under the point (page coordinates);
    // nothing outside every picture.
    void zoomPictureAt(ui::Point point);

    // Where the page's picks go and its kept choice comes from (the hall's answers).
    std::weak_ptr<AnswerSink> answerSink;
    long long mIndex = 0;
    double mQuestionTextViewTailPointY = 0;
    std::string answerString;
    QXBaseExamViewModelPtr mViewModel;

    std::shared_ptr<ui::Label> headerLabel() const;
    std::shared_ptr<ui::View> picturesView() const;
    std::shared_ptr<QXBaseAnswerListView> optionsView() const;

private:
    void initMember();
    void loopRenderingQuestionImageWithArray(const QXBaseExamViewModel::ImageViews& views);
    void updateAnswerContent();
    void placeOptions(double height);
    void handleAnswerCallback(long row);
    void handleTap(const std::shared_ptr<ui::GestureRecognizer>& recognizer);
    std::string storedChoice() const;
    void recordPick();
    std::shared_ptr<ui::View> zoomHost() const;
    fnd::Value questionId() const;

    double contentHeight_ = 0;
    // Which build of the page a picture download belongs to, so a late one
    // of an earlier question is dropped.
    long generation_ = 0;
};
