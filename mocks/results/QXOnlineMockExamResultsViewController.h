// The score report of an online mock, titled "在线模考成绩单": the score
// sheet (kind 1) with the report's summary and, part by part, every question
// number marked right or not; under it "全部解析" and "错题解析"; a share
// button on the bar. Each time it comes on screen it builds the parts'
// tiles from its report (`requestInformation`): numbers beginNo to endNo,
// marked when in the part's doRightNos. The buttons and a tile ask for the
// reference analyses by notification; the back button leads to the mock
// main screen, never back into the exam hall. After a login (whichever
// account) it asks for its report again, as its opening does
// (kPushToOnlineMockExamResultsVCNotification): at once when it shows, else
// when it next does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SessionReader.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/answers/QXAssignmentQuestionViewModel.h"
#include "mocks/sheet/QXAnswerSheetView.h"
#include "mocks/sheet/QXAnswerSheetViewDelegate.h"
#include "mocks/sheet/QXMockExamScoreModel.h"
#include "platform/ui/Button.h"
#include "shell/QXUViewController.h"

class QXOnlineMockExamResultsViewController : public QXUViewController, public QXAnswerSheetViewDelegate {
public:
    static constexpr const char* kTitle = "在线模考成绩单";
    static constexpr const char* kShareText = "我刚在QuorexDurel做了在线模拟考试“%@”，大家快去看看吧！%@";
    static constexpr double kBarHeight = 50;

    using Tiles = std::vector<QXAssignmentQuestionViewModelPtr>;

    // The report shown; refills the screen at once when its view is loaded.
    void setDataModel(QXMockExamScoreModelPtr report);
    const QXMockExamScoreModelPtr& dataModel() const { return dataModel_; }

    // Numbers beginNo..endNo (none when the first is larger), each marked
    // when the part's doRightNos holds it.
    static Tiles tilesOfPart(const QXOnlineMockMaterialsModel& part);
    // Builds every part's tiles, title and open flag from the report and hands them to the sheet.
    void requestInformation();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool navigationShouldPopOnBackButton() override;

    // A tile tapped: the analysis of that one question.
    void cellClickWithNumber(const std::string& number, const ui::IndexPath& indexPath) override;
    void onAllAnalysis();
    void onWrongAnalysis();
    void share();

    const std::shared_ptr<QXAnswerSheetView>& answerSheetView() const { return _answerSheetView; }
    const std::vector<Tiles>& dataArray() const { return _dataArray; }
    const std::vector<std::string>& headTitleArray() const { return _headTitleArray; }
    const std::vector<bool>& closeArray() const { return _closeArray; }
    const std::shared_ptr<ui::Button>& leftBtn() const { return _leftBtn; }
    const std::shared_ptr<ui::Button>& rightBtn() const { return _rightBtn; }

private:
    void configUI();
    // Asks for the report on show again (the one kept screen is refilled where it stands).
    void readAgain();
    // Reads again once the session has changed from the one now.
    void readFromNow();
    std::shared_ptr<ui::Button> barButton(const std::string& title, double x, double width);
    // {"questionSubjectId", "doQuestionId"} of the report.
    fnd::Value analysisBody() const;

    QXMockExamScoreModelPtr dataModel_;
    std::shared_ptr<QXAnswerSheetView> _answerSheetView;
    ui::ViewPtr _footView;
    std::shared_ptr<ui::Button> _leftBtn;
    std::shared_ptr<ui::Button> _rightBtn;
    std::vector<Tiles> _dataArray;
    std::vector<std::string> _headTitleArray;
    std::vector<bool> _closeArray;
    std::shared_ptr<SessionReader> sessionReads_;
};
