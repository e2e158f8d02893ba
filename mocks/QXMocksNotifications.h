// The names of the online mocks' notifications, each written once here: the
// mock screens, mediators and bars post and hear them through the facade.
// Each constant is named as its notification is, letter for letter and
// misspellings included, since that is the name on the wire between them.
// The few that folders below mocks/ also post or hear are in
// core/QXMocksSharedNotifications.h.
#pragma once

#include "core/QXMocksSharedNotifications.h"

// ---- the mock main screen ----------------------------------------------------------------
// A paper row tapped (the paper), an online mock row tapped (the mock), and
// the details asked for by the list.
inline constexpr const char* kPushExamOrNextVcNotification = "kPushExamOrNextVcNotification";
inline constexpr const char* kListViewCellTouchEventNOtificatio = "kListViewCellTouchEventNOtificatio";
inline constexpr const char* kPushToOnlineDetailsVCNotification = "kPushToOnlineDetailsVCNotification";

// ---- details, sign-up, payment and share -------------------------------------------------
inline constexpr const char* kOnlineMockUMShareNotification = "kOnlineMockUMShareNotification";
inline constexpr const char* kPushToMocksSignUpVCNotification = "kPushToMocksSignUpVCNotification";
inline constexpr const char* kPushToViewTranscriptsVCNotification = "kPushToViewTranscriptsVCNotification";
inline constexpr const char* kQueryMocksOrderNotification = "kQueryMocksOrderNotification";
inline constexpr const char* kPayOrderSuccessNotification = "kPayOrderSuccessNotification";
inline constexpr const char* kPayOrderFailureNotification = "kPayOrderFailureNotification";

// ---- the exam hall -------------------------------------------------------------------------
inline constexpr const char* kMocksExistTheExaminationRoomVCNotification =
    "kMocksExistTheExaminationRoomVCNotification";
inline constexpr const char* kMocksHallVCWillAppearNotification = "kMocksHallVCWillAppearNotification";
inline constexpr const char* kMocksHallVCWillDisappearNotification = "kMocksHallVCWillDisappearNotification";
// The countdown stopped and started (type "QXShortCutKeyMediator" from the
// pause), and started again.
inline constexpr const char* kMocksExamTimerPowerUpNotification = "kMocksExamTimerPowerUpNotification";
inline constexpr const char* kMocksExamTimerShutdownNotification = "kMocksExamTimerShutdownNotification";
inline constexpr const char* kMocksExamTimerResumeNotification = "kMocksExamTimerResumeNotification";
// A page came to rest (its index path), a pick on the page
// ({"subjectId", "index", "questionId", "answer"}), the next question asked
// for after a single choice (index + 1) and a question chosen on the sheet.
inline constexpr const char* kMocksAnswerSingleQuestionOverNotification = "kMocksAnswerSingleQuestionOverNotification";
inline constexpr const char* kMocksQuestionPickNotification = "kMocksQuestionPickNotification";
inline constexpr const char* kJumpToAppointQuestionCellViewNotification = "kJumpToAppointQuestionCellViewNotification";
inline constexpr const char* kOtherVCPushAndJumpToAppointQuestionCellViewNotification =
    "kOtherVCPushAndJumpToAppointQuestionCellViewNotification";
// The hand-in asked for, and its answer.
inline constexpr const char* kMocksUserAssignmentContentNotification = "kMocksUserAssignmentContentNotification";
inline constexpr const char* kUserAssignmentCallbackNotification = "kUserAssignmentCallbackNotification";

// ---- the exam hall's footer and extra row --------------------------------------------------
inline constexpr const char* kMocksShowDraftPaperNotification = "kMocksShowDraftPaperNotification";
inline constexpr const char* kMocksShowSolutionCardNotification = "kMocksShowSolutionCardNotification";
inline constexpr const char* kMocksPlayAndPauseActionNotification = "kMocksPlayAndPauseActionNotification";
inline constexpr const char* kMocksMoreShortCutMenuControlNotification = "kMocksMoreShortCutMenuControlNotification";
inline constexpr const char* kMocksUserCollectionContentNotification = "kMocksUserCollectionContentNotification";
inline constexpr const char* kMocksUserSharedContentNotification = "kMocksUserSharedContentNotification";
inline constexpr const char* kMocksUserErrorCorrectionNotification = "kMocksUserErrorCorrectionNotification";
inline constexpr const char* kMocksUserDoneContentNoteNotification = "kMocksUserDoneContentNoteNotification";
// The question on show (its index): the row's buttons show its state.
inline constexpr const char* kMocksUpdateShortCutkeyStatusNotification = "kMocksUpdateShortCutkeyStatusNotification";
// A button's look (its index; type "1" or "0"), of the footer and of the row.
inline constexpr const char* kMocksBaseSingleButtonStatusChangeNotification =
    "kMocksBaseSingleButtonStatusChangeNotification";
inline constexpr const char* kMocksMoreSingleButtonStatusChangeNotification =
    "kMocksMoreSingleButtonStatusChangeNotification";

// ---- the results ---------------------------------------------------------------------------
inline constexpr const char* kPushToOnlineMockExamResultsVCNotification = "kPushToOnlineMockExamResultsVCNotification";
inline constexpr const char* kOnlineMockExamResultsWillAppearNotification =
    "kOnlineMockExamResultsWillAppearNotification";
inline constexpr const char* kOnlineMockExamResultsWillDisappearNotification =
    "kOnlineMockExamResultsWillDisappearNotification";
inline constexpr const char* kPushToOnlineMockExamCompleteQuestionAnalyzeNotification =
    "kPushToOnlineMockExamCompleteQuestionAnalyzeNotification";
inline constexpr const char* kPushToOnlineMockExamMistakeQuestionAnalyzeNotification =
    "kPushToOnlineMockExamMistakeQuestionAnalyzeNotification";
inline constexpr const char* kPushToOnlineMockExamAppointQuestionAnalyzeNotification =
    "kPushToOnlineMockExamAppointQuestionAnalyzeNotification";

// ---- the reference analyses ----------------------------------------------------------------
inline constexpr const char* kPushToOnlineMockReferenceAnalyzeVCNotification =
    "kPushToOnlineMockReferenceAnalyzeVCNotification";
inline constexpr const char* kOnlineMockReferenceAnalyzeWillAppearNotification =
    "kOnlineMockReferenceAnalyzeWillAppearNotification";
inline constexpr const char* kOnlineMockReferenceAnalyzeWillDisappearNotification =
    "kOnlineMockReferenceAnalyzeWillDisappearNotification";
inline constexpr const char* kMocksAnalyzeCellScrollToNextStepNOtification =
    "kMocksAnalyzeCellScrollToNextStepNOtification";
inline constexpr const char* kMocksAnalyzeSingleButtonStatusChangeNotification =
    "kMocksAnalyzeSingleButtonStatusChangeNotification";
// The analyses' footer: the analysis shown or hidden, note, favourite,
// share, error report.
inline constexpr const char* kOnlineMockAnalyzeShortCutAnalyzeBtnStatusNotification =
    "kOnlineMockAnalyzeShortCutAnalyzeBtnStatusNotification";
inline constexpr const char* kOnlineMockAnalyzeShortCutDoneNoteBtnNoification =
    "kOnlineMockAnalyzeShortCutDoneNoteBtnNoification";
inline constexpr const char* kONlineMockAnalyzeShortCutCollectionBtnNotification =
    "kONlineMockAnalyzeShortCutCollectionBtnNotification";
inline constexpr const char* kOnlineMockAnalyzeShortCutShareContentNotification =
    "kOnlineMockAnalyzeShortCutShareContentNotification";
inline constexpr const char* kOnlineMockAnalyzeShortCutCorrectMistakeNotification =
    "kOnlineMockAnalyzeShortCutCorrectMistakeNotification";

// ---- one analysis's lessons ----------------------------------------------------------------
inline constexpr const char* kMocksAnalyzeEnterIntoDetailVcNotification = "kMocksAnalyzeEnterIntoDetailVcNotification";
inline constexpr const char* kMocksAnalyzeDetailVcWillAppearNotification =
    "kMocksAnalyzeDetailVcWillAppearNotification";
inline constexpr const char* kMocksAnalyzeDetailVcWillDisppearNotification =
    "kMocksAnalyzeDetailVcWillDisppearNotification";
inline constexpr const char* kMocksAnalyzeDetailVcShortCutKeyChangeStatusNOtification =
    "kMocksAnalyzeDetailVcShortCutKeyChangeStatusNOtification";
// Its footer: note, favourite, share, error report.
inline constexpr const char* kMocksAnalyzeDetialUserNoteNotification = "kMocksAnalyzeDetialUserNoteNotification";
inline constexpr const char* kMocksAnalyzeDetialUserCollectionNotification =
    "kMocksAnalyzeDetialUserCollectionNotification";
inline constexpr const char* kMocksAnalyzeDetialUserShareNotification = "kMocksAnalyzeDetialUserShareNotification";
inline constexpr const char* kMocksAnalyzeDetialUserCorrectMistakeNotification =
    "kMocksAnalyzeDetialUserCorrectMistakeNotification";
