/*
 * Turns a QXOnlineMockModel into the texts and colours of one online-mock row. initWithModel fills
 * the title and the sign-up count directly, then three setters each derive one part. The time text
 * comes from the clock against endTime, the user status from buyerStatus, startStatus and
 * doExamStatus, and the title colour and running flag from startStatus.
 */
#include "mocks/lists/QXOnlineMockViewModel.h"

#include "core/TextFields.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Format.h"

QD_REGISTER_CLASS(QXOnlineMockViewModel);

const ui::Color QXOnlineMockViewModel::kThemeColor = ui::Color::rgb255(36, 172, 199);
const ui::Color QXOnlineMockViewModel::kGreenColor = ui::Color::rgb255(56, 131, 0);
const ui::Color QXOnlineMockViewModel::kLightGreyColor = ui::Color::rgb255(194, 194, 194);
const ui::Color QXOnlineMockViewModel::kTitleGreyColor = ui::Color::rgb255(60, 60, 60);

std::shared_ptr<QXOnlineMockViewModel> QXOnlineMockViewModel::initWithModel(std::shared_ptr<QXOnlineMockModel> model) {
    auto viewModel = std::make_shared<QXOnlineMockViewModel>();
    // A null model is replaced by one built from an absent dictionary, so the setters below always
    // have a record to read.
    viewModel->mocksModel = model ? std::move(model) : QXOnlineMockModel::initWithDict(fnd::Value());
    const QXOnlineMockModel& mock = *viewModel->mocksModel;
    viewModel->title = textfields::textOrEmpty(mock.subjectTitle);
    viewModel->registedCountText = fnd::format("已有%ld人参加", static_cast<long>(mock.buyerCount));
    viewModel->setTimeText(mock);
    viewModel->setUserStatus(mock);
    viewModel->setExamStatus(mock);
    return viewModel;
}

void QXOnlineMockViewModel::setTimeText(const QXOnlineMockModel& mock) {
    // Both sides unsigned, as the server's milliseconds are compared.
    const auto now = static_cast<unsigned long long>(fnd::Date::now().since1970 * 1000);
    if (now < static_cast<unsigned long long>(mock.endTime)) timeText = textfields::textOrEmpty(mock.examTime);
    else timeText = fnd::format("考试时间:%ld分钟", static_cast<long>(mock.doTime / 60));
}

void QXOnlineMockViewModel::setUserStatus(const QXOnlineMockModel& mock) {
    // The checks run in order, and not being signed up wins over every start state. Past
    // startStatus 0 and 1, a finished attempt reads "已参加"; otherwise the candidate may still
    // enter. For example, buyerStatus 1, startStatus 2 and doExamStatus 0 give a green "进入考场".
    if (mock.buyerStatus == 0) {
        userStatusText = "立即报名";
        userStatusColor = kThemeColor;
    } else if (mock.startStatus == 1) {
        userStatusText = "进入考场";
        userStatusColor = kGreenColor;
    } else if (mock.startStatus == 0) {
        userStatusText = "已报名,等待考试";
        userStatusColor = kLightGreyColor;
    } else if (mock.doExamStatus != 0) {
        userStatusText = "已参加";
        userStatusColor = kLightGreyColor;
    } else {
        userStatusText = "进入考场";
        userStatusColor = kGreenColor;
    }
}

void QXOnlineMockViewModel::setExamStatus(const QXOnlineMockModel& mock) {
    titleColor = kTitleGreyColor;
    showExamStatus = false;
    // For any startStatus other than 1, examStatusText keeps its previous value; the cell hides it
    // because showExamStatus is false.
    if (mock.startStatus != 1) return;
    titleColor = kThemeColor;
    showExamStatus = true;
    examStatusText = "进行中";
}
