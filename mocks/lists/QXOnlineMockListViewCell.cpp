/*
 * Binds the online-mock nib's labels by name and paints them from a QXOnlineMockViewModel.
 * setViewModel keeps the view model, copies its texts and colours into the labels still alive, and
 * hides the exam status unless the model says the mock is running. It then narrows the time label
 * to its text and asks for layout. The flag label is bound but not written here.
 */
#include "mocks/lists/QXOnlineMockListViewCell.h"

#include "core/QXSimpleAPI.h"

QD_REGISTER_UI_CLASS(QXOnlineMockListViewCell);

void QXOnlineMockListViewCell::outlets(ui::OutletTable<QXOnlineMockListViewCell>& table) {
    table.outlet("_mpTitleLabel", &QXOnlineMockListViewCell::_mpTitleLabel)
        .outlet("_mpTimeLabel", &QXOnlineMockListViewCell::_mpTimeLabel)
        .outlet("_mpRegistedCountLabel", &QXOnlineMockListViewCell::_mpRegistedCountLabel)
        .outlet("_mpUserStatusLabel", &QXOnlineMockListViewCell::_mpUserStatusLabel)
        .outlet("_mpExamStatusLabel", &QXOnlineMockListViewCell::_mpExamStatusLabel)
        .outlet("_mpFlagLabel", &QXOnlineMockListViewCell::_mpFlagLabel);
}

void QXOnlineMockListViewCell::setViewModel(const std::shared_ptr<QXOnlineMockViewModel>& viewModel) {
    viewModel_ = viewModel;
    // A null view model is stored, so viewModel() returns null, but the labels keep whatever they
    // showed before.
    if (!viewModel) return;
    if (auto label = _mpTitleLabel.lock()) {
        label->setText(viewModel->title);
        label->setTextColor(viewModel->titleColor);
    }
    if (auto label = _mpTimeLabel.lock()) label->setText(viewModel->timeText);
    if (auto label = _mpRegistedCountLabel.lock()) label->setText(viewModel->registedCountText);
    if (auto label = _mpUserStatusLabel.lock()) {
        label->setText(viewModel->userStatusText);
        label->setTextColor(viewModel->userStatusColor);
    }
    if (auto label = _mpExamStatusLabel.lock()) {
        label->setText(viewModel->examStatusText);
        label->setHidden(!viewModel->showExamStatus);
    }
    fitTimeLabel();
    setNeedsLayout();
}

void QXOnlineMockListViewCell::fitTimeLabel() {
    auto time = _mpTimeLabel.lock();
    if (!time) return;
    ui::Size fitted = QXSimpleAPI::getContentSize(*time, {kTimeLabelMostWidth, kTimeLabelHeight});
    ui::Rect frame = time->frame();
    // The text is measured within 210 by 15. One point is added to the fitted width, and the
    // origin and height of the frame stay as they were.
    frame.size.width = fitted.width + 1;
    time->setFrame(frame);
}
