// The score sheet the report screen shows until the answer-sheet view's
// own kind 1 takes its place: the report's summary (subject, setter, score,
// standing, time, speed, rank) above the parts, each under a heading that
// folds on a tap, its numbers as discs, green when answered right and red
// when not. It has the answer-sheet view's calls and identifiers
// ("sheetTile.<number>", "sheetFold"), so that the screen and its tests
// change only the type they name when the two are swapped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/answers/QXAssignmentQuestionViewModel.h"
#include "mocks/sheet/QXAnswerSheetViewDelegate.h"
#include "mocks/sheet/QXMockExamScoreModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class QXResultsScoreSheet : public ui::View {
public:
    static constexpr long kAnswerSheet = 0;
    static constexpr long kScoreSheet = 1;
    static constexpr double kHeaderHeight = 40;
    static constexpr double kSummaryHeight = 236;

    static std::shared_ptr<QXResultsScoreSheet> make(const ui::Rect& frame);
    explicit QXResultsScoreSheet(const ui::Rect& frame) : ui::View(frame) {}

    void setType(long value) { type = value; }
    void setDataArray(std::vector<std::vector<QXAssignmentQuestionViewModelPtr>> value) {
        dataArray = std::move(value);
    }
    void setHeadInforArray(std::vector<std::string> value) { headInforArray = std::move(value); }
    void setCloseArray(std::vector<bool> value) { closeArray = std::move(value); }
    void setDataModel(QXMockExamScoreModelPtr value) { dataModel = std::move(value); }
    // Lays the summary, headings and tiles out again from the lists.
    void reloadData();

    long type = kScoreSheet;
    std::vector<std::vector<QXAssignmentQuestionViewModelPtr>> dataArray;
    std::vector<std::string> headInforArray;
    std::vector<bool> closeArray;  // true: the section is folded
    QXMockExamScoreModelPtr dataModel;
    std::weak_ptr<QXAnswerSheetViewDelegate> delegate;

    // What scrolls: named as the answer-sheet view names its collection view,
    // and used by the same calls (offset, content size).
    const std::shared_ptr<ui::ScrollView>& collectionView() const { return scrollView_; }

private:
    double addSummary(double width);
    double addSection(std::size_t section, double top, double width);
    void toggle(std::size_t section);
    void tapTile(std::size_t section, std::size_t row);

    std::shared_ptr<ui::ScrollView> scrollView_;
};
