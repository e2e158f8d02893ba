// The exam hall's mediator, registered on the facade as
// "QXOnlineMockHallMediator". For now it enters the room:
// "kMocksEnterTheExaminationRoomVCNotification" with an online mock shows
// the loading box "准备中" while the exam-hall data gets the mock's paper,
// then pushes the hall screen with it, titled after the mock. The screen is
// made on the first entry, kept as the mediator's view component, handed to
// the exam-hall data and reused for every later entry. Without a mock:
// toast "试卷错误"; without a paper: toast "获取试卷数据失败" and no screen.
// The clock and the recording of answers come with the exam hall itself.
#pragma once

#include <memory>

#include "mocks/hall/QXOnlineMockHallViewController.h"
#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/mvc/Mediator.h"

class QXOnlineMockHallMediator : public mvc::Mediator {
public:
    static constexpr const char* kMocksEnterTheExaminationRoomVCNotification =
        "kMocksEnterTheExaminationRoomVCNotification";
    static constexpr const char* kPreparing = "准备中";
    static constexpr const char* kNoMock = "试卷错误";
    static constexpr const char* kNoPaper = "获取试卷数据失败";

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    // The hall screen: made and handed to the exam-hall data the first time.
    std::shared_ptr<QXOnlineMockHallViewController> fetchExamHallVC();

private:
    void enterTheRoom(const std::shared_ptr<QXOnlineMockModel>& mock);
    void paperArrived(const std::shared_ptr<QXOnlineMockModel>& mock,
                      const QXOnlineMockExaminationDatasModelPtr& paper);
};
