#include "practice/timed/YVXingCeCeShiDetailViewController.h"

#include "practice/timed/YVDaTiKa_ceshiViewController.h"

#include "account/YVFuXiViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "practice/trees/YVXingCeCeShiViewController.h"

QD_REGISTER_UI_CLASS(YVXingCeCeShiDetailViewController);

void YVXingCeCeShiDetailViewController::loadData() {
    ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::None);
    post(
        "question/testing", fnd::Dictionary{{"categoryIds", categoryIds}},
        [this](const fnd::Value& reply) { testArrived(reply); },
        [](const net::ErrorPtr& error) {
            // Not a loading text that stays for ever: the candidate sees it failed and can go back.
            fnd::logWarning("question/testing failed: %@", error ? error->localizedDescription() : "");
            ui::StatusHUD::showErrorWithStatus("加载失败");
        });
}

void YVXingCeCeShiDetailViewController::testArrived(const fnd::Value& reply) {
    auto test = dictionaryOf(reply);
    if (!test) {
        ui::StatusHUD::showErrorWithStatus(test.error());
        return;
    }
    subjectId = (*test).safeObjectForKey("subjectId").stringValue();
    const fnd::Value& questions = (*test).safeObjectForKey("questionInfos");
    questionsLoaded(questions.isArray() ? questions : fnd::Value(fnd::Array{}));
}

void YVXingCeCeShiDetailViewController::leaveAfterDiscard() {
    auto navigation = navigationController();
    if (!navigation) return;
    for (const auto& screen : navigation->viewControllers()) {
        if (fnd::isKindOf<YVXingCeCeShiViewController>(screen) || fnd::isKindOf<YVFuXiViewController>(screen)) {
            navigation->popToViewController(screen, true);
            return;
        }
    }
    // Neither the tree nor the review centre below: one screen back, never stuck here.
    navigation->popViewControllerAnimated(true);
}

std::shared_ptr<YVTimedCountdown> YVXingCeCeShiDetailViewController::makeCountdown() {
    return YVTimedCountdown::forTest(subjectId, self<YVTimedCountdownHost>());
}

std::shared_ptr<YVTimedHandIn> YVXingCeCeShiDetailViewController::makeHandIn() {
    return YVTimedHandIn::forTest(countdown(), self<YVTimedHandInHost>(), categoryIds, questionSubjectTitle);
}

void YVXingCeCeShiDetailViewController::prepareCard(YVAnswerCardViewController& card) {
    if (auto flat = dynamic_cast<YVDaTiKa_ceshiViewController*>(&card)) flat->setXingceVC(self<YVAnswerCardHost>());
}
