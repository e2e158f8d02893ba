// The exam hall's answer sheet ("答题卡"): the running paper's parts as
// folding sections of tiles, answered ones marked, and the hand-in bar
// ("交卷") below. A tile pops the screen and sends the hall to that question
// (kOtherVCPushAndJumpToAppointQuestionCellViewNotification, the index
// from 0); the hand-in button pops it and asks for the hand-in
// (kMocksUserAssignmentContentNotification). Made anew each time the sheet
// opens, so it shows the answers recorded up to then.
//
//   auto sheet = std::make_shared<QXAnswerSheetViewController>();
//   sheet->setViewModel(std::make_shared<QXMocksAnswerResultViewModel>(subjectId, 0));
//   navigation->pushViewController(sheet, true);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/answers/QXMocksAnswerResultViewModel.h"
#include "mocks/sheet/QXAnswerSheetView.h"
#include "mocks/sheet/QXAnswerSheetViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

class QXAnswerSheetViewController : public ui::ViewController, public QXAnswerSheetViewDelegate {
public:
    static constexpr double kBarHeight = 50;

    QXAnswerSheetViewController();
    ~QXAnswerSheetViewController() override;

    void setViewModel(std::shared_ptr<QXMocksAnswerResultViewModel> value) { viewModel = std::move(value); }
    std::shared_ptr<QXMocksAnswerResultViewModel> viewModel;

    void viewDidLoad() override;
    void cellClickWithNumber(const std::string& number, const ui::IndexPath& indexPath) override;
    // The hand-in button.
    void onAssignment();

    const std::shared_ptr<QXAnswerSheetView>& sheetView() const { return sheetView_; }
    const std::shared_ptr<ui::Button>& handInButton() const { return handInButton_; }

private:
    void requestInformation();
    void buildHandInBar();

    std::shared_ptr<QXAnswerSheetView> sheetView_;
    std::shared_ptr<ui::Button> handInButton_;
};
