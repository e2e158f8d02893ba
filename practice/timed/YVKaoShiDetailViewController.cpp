/*
 * Loads the paper in two requests, the parts and then the questions, chained so that cateGoryArray
 * is set before the questions are handled. Page numbers and captions are read from those two
 * lists. The countdown is built from the paper's doTime and the hand-in from moduleId. Before a
 * card is shown, the by-part card receives the parts and this screen as its host.
 */
#include "practice/timed/YVKaoShiDetailViewController.h"

#include "practice/timed/YVDaTiKaViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVKaoShiDetailViewController);

void YVKaoShiDetailViewController::loadData() { loadpart(); }

void YVKaoShiDetailViewController::loadpart() {
    ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
    load(
        "subject/part", fnd::Dictionary{{"id", subjectId}}, ServerRequest::Data::Array,
        [this](const fnd::Value& parts) {
            cateGoryArray = parts;
            // The questions are requested only from the parts request's success block, so they
            // never arrive before the parts.
            loadQuestions();
        },
        "加载失败！");
}

void YVKaoShiDetailViewController::loadQuestions() {
    load(
        "question/exam", fnd::Dictionary{{"subjectId", subjectId}}, ServerRequest::Data::Array,
        [this](const fnd::Value& questions) { questionsLoaded(questions); }, "加载失败");
}

long YVKaoShiDetailViewController::pageNumber(long row) const {
    // A row outside the question list gives 0.
    if (row < 0 || row >= static_cast<long>(data.size())) return 0;
    return static_cast<long>(data[static_cast<std::size_t>(row)]->subjectQuestionNo.integerValue());
}

std::string YVKaoShiDetailViewController::pageCaption(long row) const {
    // Rows are 0-based while part numbers are 1-based and inclusive: row 9 is number 10, which
    // falls in beginNo 1 to endNo 10. These ranges are not clamped the way the card's are.
    const long number = row + 1;
    for (const auto& part : cateGoryArray.array()) {
        // Entries that are not dictionaries are skipped; the first part that holds the number
        // wins, and no match gives an empty caption.
        if (!part.isDictionary()) continue;
        if (part.safeObjectForKey("beginNo").integerValue() <= number &&
            number <= part.safeObjectForKey("endNo").integerValue())
            return fnd::format("%@ %@", textfields::textOrEmpty(part.safeObjectForKey("partName")),
                               textfields::textOrEmpty(part.safeObjectForKey("categoryName")));
    }
    return {};
}

void YVKaoShiDetailViewController::leaveAfterDiscard() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

std::shared_ptr<YVTimedCountdown> YVKaoShiDetailViewController::makeCountdown() {
    return YVTimedCountdown::forPaper(subjectId, doTime, self<YVTimedCountdownHost>());
}

std::shared_ptr<YVTimedHandIn> YVKaoShiDetailViewController::makeHandIn() {
    return YVTimedHandIn::forPaper(countdown(), self<YVTimedHandInHost>(), moduleId);
}

void YVKaoShiDetailViewController::prepareCard(YVAnswerCardViewController& card) {
    // Only the by-part card gets the parts and host; any other card kind is left as it is.
    auto byPart = dynamic_cast<YVDaTiKaViewController*>(&card);
    if (!byPart) return;
    byPart->setCateGoryArray(cateGoryArray);
    // The card keeps its host weakly.
    byPart->setKaoshiDetail(self<YVAnswerCardHost>());
}
