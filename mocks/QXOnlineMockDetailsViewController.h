// The details of one online mock exam, titled "在线模考": title, setter, exam
// time, description, and a bottom bar with the price ("￥%.2f" or "免费"),
// the sign-up count (digits in orange), the days to the exam and one action
// button whose title and notification follow the candidate's state
// (QXOnlineMockDetailsContent). The share item on the bar asks for the share
// sheet (kOnlineMockUMShareNotification).
//
// The screen listens for payment outcomes while it exists: a success for
// the mock it shows (the outcome's type names the mock paid for) shows it
// as signed up until the screen goes off screen, whatever its record says.
// The phone binding's back buttons pop to it by class name.
//
// Its record (the list's, or a link's) says the candidate's state of the
// mock for the session it was read under: after a login (whichever
// account) the mock is read again ("onlineExam/info", under the lists
// proxy's loading box) and shown as that says, at once when the screen
// shows, else when it next does.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/SessionReader.h"
#include "mocks/detail/QXOnlineMockDetailsContent.h"
#include "mocks/detail/QXOnlineMockScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class QXOnlineMockDetailsViewController : public QXOnlineMockScreen {
public:
    static constexpr const char* kTitle = "在线模考";
    static constexpr const char* kShareText = "我刚在QuorexDurel做了在线模拟考试“%@”，大家快去看看吧！%@";
    static constexpr double kBottomBarHeight = 60;

    static std::shared_ptr<QXOnlineMockDetailsViewController> initWithModel(
        const std::shared_ptr<QXOnlineMockModel>& model) {
        return withModel<QXOnlineMockDetailsViewController>(model);
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void updateActionBtnStatus(bool enabled);
    void onImmediatelySignUp(const fnd::ObjectPtr& sender);
    void onShare(const fnd::ObjectPtr& sender);
    // Shows the mock it holds now (what each showing does).
    void refill() { showMock(); }
    // The record just handed over was read for the session now: the next
    // reading again waits for the next login.
    void readFromNow();
    // The share request of the mock on show.
    fnd::Value shareBody();

    std::string mNotificationName;
    bool hasPaySuccessNotification = false;
    // The mock the payment heard of was for.
    std::optional<long long> paidMockId;

    std::shared_ptr<ui::View> _mpTitleView;
    std::shared_ptr<ui::View> _mpMainView;
    std::shared_ptr<ui::Label> _mpTitleLabel;
    std::shared_ptr<ui::Label> _mpVolumeUserNameLabel;
    std::shared_ptr<ui::Label> _mpExamTimeLabel;
    std::shared_ptr<ui::View> _mpContentView;
    std::shared_ptr<ui::Label> _mpDescLabel;
    std::shared_ptr<ui::View> _mpBottomPurchaseDescView;
    std::shared_ptr<ui::Label> _mpExamPriceLabel;
    std::shared_ptr<ui::Label> _mpDistanceExamTimeLabel;
    std::shared_ptr<ui::Label> _mpPurchaseUserCountLabel;
    std::shared_ptr<ui::Button> _mpActionBtn;

private:
    void buildViews();
    void showMock();
    void placeBottomBar(const QXOnlineMockDetailsContent& content);
    void handlePayNotification(const mvc::Notification& notification) override;
    bool paidForShownMock() const;
    // Reads the mock on show again; its record replaces the one shown while that mock is still on show.
    void readAgain();

    std::shared_ptr<SessionReader> sessionReads_;
};
