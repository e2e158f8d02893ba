/*
 * Fills the answer-history tab from "do/history" and routes each tap by
 * `YVAnswerHistoryRow::opening()`. A practice run fetches its questions behind a black-masked
 * progress box, and `analysisArrived` turns each element into a `YVXingCeDetail` before pushing
 * the pager. Score reports are built from storyboard scenes and fed from the row alone, with no
 * request. An online mock is sent out as a notification carrying its subject id. Each push needs
 * the host; without it the built screen is dropped.
 */
#include "records/YVFuXiHistoryTab.h"

#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/WQClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/StatusHUD.h"
#include "questions/AnswerAnalysisPage.h"
#include "records/YVDaTiHistoryTableViewCell.h"
#include "questions/records/YVXingCeDetail.h"
#include "questions/YVScoreReportPage.h"

QD_REGISTER_CLASS(YVFuXiHistoryTab);

namespace {

// Scene identifiers in the "Main" storyboard, made through `screens::makeScene`.
constexpr const char* kAnalysisPager = "YVChengJiJieXiViewController";
constexpr const char* kTestReport = "YVChengJiDan_ceshiVC";
constexpr const char* kPaperReport = "datiChengji";

}  // namespace

void YVFuXiHistoryTab::didAttach() { makeList(Source{"do/history"}); }

double YVFuXiHistoryTab::heightForRow(const ui::IndexPath& indexPath) const {
    return heightOfRow(indexPath.row, kRowHeight);
}

ui::TableViewCellPtr YVFuXiHistoryTab::cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) {
    if (isLoadMoreRow(indexPath.row)) return loadMoreCell(table, indexPath);
    // The cell is dequeued first, then loaded from its nib, and as a last resort a blank default
    // cell is made, so the table never gets null.
    auto cell = std::dynamic_pointer_cast<YVDaTiHistoryTableViewCell>(
        table ? table->dequeueReusableCellWithIdentifier(YVDaTiHistoryTableViewCell::kReuseIdentifier) : nullptr);
    if (!cell) cell = YVDaTiHistoryTableViewCell::loadFromNib();
    if (!cell) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    const YVAnswerHistoryRow row(rowAt(indexPath.row));
    if (auto name = cell->name.lock()) name->setText(row.name());
    if (auto count = cell->count.lock()) count->setText(row.countText());
    if (auto date = cell->date.lock()) date->setText(row.dateText());
    if (auto icon = cell->imgView.lock()) icon->setImage(ui::Image::imageNamed(row.iconName()));
    return cell;
}

void YVFuXiHistoryTab::didSelectRow(const ui::IndexPath& indexPath) {
    if (isLoadMoreRow(indexPath.row)) return;
    const YVAnswerHistoryRow row(rowAt(indexPath.row));
    switch (row.opening()) {
    case YVAnswerHistoryRow::Opening::Analysis: openAnalysis(row); break;
    case YVAnswerHistoryRow::Opening::TestReport: openReport(row, true); break;
    case YVAnswerHistoryRow::Opening::PaperReport: openReport(row, false); break;
    case YVAnswerHistoryRow::Opening::OnlineMock:
        WQClient::getInstance()->sendNotification(kPushToOnlineMockExamResultsVCNotification,
                                                  fnd::Value(row.onlineMockSubjectId()));
        break;
    case YVAnswerHistoryRow::Opening::Nothing: break;
    }
}

void YVFuXiHistoryTab::openAnalysis(const YVAnswerHistoryRow& row) {
    ui::StatusHUD::showWithStatus("加载中", ui::StatusHUD::MaskType::Black);
    // The category name is captured by value, so the row itself is not needed when the answer
    // comes back.
    ServerRequest{"question/getHistory", fnd::Dictionary{{"id", row.id()}, {"moduleId", "1"}},
                  ServerRequest::Road::OldStyle, ServerRequest::Data::Array}
        .send(this,
              [this, subTitle = row.categoryName()](const ServerAnswer& answer) { analysisArrived(subTitle, answer); });
}

void YVFuXiHistoryTab::analysisArrived(const std::string& subTitle, const ServerAnswer& answer) {
    if (!answer) {
        // When the server replied, its own message replaces the progress box. When no reply came,
        // a fixed text is shown and the host's refresh is ended.
        if (hasReply(answer)) {
            ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
        } else {
            ui::StatusHUD::showErrorWithStatus(kAnalysisFailed);
            if (auto screen = host()) screen->endFresh();
        }
        return;
    }
    // The progress box goes before the pager is built, so it is already gone if the scene or the
    // host is missing below.
    ui::StatusHUD::dismiss();
    std::vector<YVXingCeDetailPtr> questions;
    for (const auto& element : answer->data().array()) questions.push_back(YVXingCeDetail::withDict(element));
    auto pager = screens::makeScene("Main", kAnalysisPager);
    auto* page = dynamic_cast<AnswerAnalysisPage*>(pager.get());
    auto screen = host();
    // If the scene is not an `AnswerAnalysisPage` or the host is gone, the questions are dropped
    // and nothing is pushed.
    if (!page || !screen) return;
    // The pager opens on the first question.
    page->setSelectedIndex(0);
    page->setData(std::move(questions));
    page->setSubTitle(subTitle);
    screen->push(pager);
}

void YVFuXiHistoryTab::openReport(const YVAnswerHistoryRow& row, bool test) {
    // Both kinds are cast to `YVScoreReportPage`; `test` only chooses the scene.
    auto report = screens::makeScene("Main", test ? kTestReport : kPaperReport);
    auto* page = dynamic_cast<YVScoreReportPage*>(report.get());
    auto screen = host();
    if (!page || !screen) return;
    page->setChengJiDic(row.scoreDictionary());
    page->setId1(row.id());
    page->setModuleId(row.moduleIdText());
    page->setSubjectId(row.subjectId());
    // Only a test gets the category ids, as a one-element array, and the subject title.
    if (test) {
        page->setCategoryIds(fnd::Value(fnd::Array{row.categoryId()}));
        page->setQuestionSubjectTitle(row.subjectTitle());
    }
    screen->push(report);
}
