#include "practice/timed/YVXingCeCeShiDetailViewController.h"

#include "practice/timed/YVDaTiKa_ceshiViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "practice/trees/YVXingCeCeShiViewController.h"

QD_REGISTER_UI_CLASS(YVXingCeCeShiDetailViewController);

namespace {

constexpr const char* kReviewCentre = "YVFuXiViewController";

}  // namespace

void YVXingCeCeShiDetailViewController::loadData() {
    ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::None);
    // A failure is not a loading text that stays for ever: the candidate sees it failed and can go back.
    load(
        "question/testing", fnd::Dictionary{{"categoryIds", categoryIds}}, ServerRequest::Data::Dictionary,
        [this](const fnd::Value& test) { testArrived(test); }, "加载失败");
}

void YVXingCeCeShiDetailViewController::testArrived(const fnd::Value& test) {
    subjectId = textfields::textOrEmpty(test.safeObjectForKey("subjectId"));
    const fnd::Value& questions = test.safeObjectForKey("questionInfos");
    questionsLoaded(questions.isArray() ? questions : fnd::Value(fnd::Array{}));
}

void YVXingCeCeShiDetailViewController::leaveAfterDiscard() {
    auto navigation = navigationController();
    if (!navigation) return;
    for (const auto& screen : navigation->viewControllers()) {
        // The review centre lives above practice: it is known by its class name.
        if (fnd::isKindOf<YVXingCeCeShiViewController>(screen) || (screen && screen->className() == kReviewCentre)) {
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
