// The review centre's answer history (tab 4): the finished practice runs,
// tests, papers and online mocks of "do/history", ten a page, 65-point rows
// ("datilishicellIdentifier"). A tap opens the run's report by its kind: a
// practice run's questions ("question/getHistory") in the analysis pager
// titled with its category, the test's or the paper's score report, an
// online mock's results through the facade; any other kind opens nothing.
#pragma once

#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "mocks/QXMocksNotifications.h"
#include "records/YVAnswerHistoryRow.h"
#include "records/YVFuXiPagedTab.h"

class YVFuXiHistoryTab : public YVFuXiPagedTab {
public:
    static constexpr const char* kPageName = "Review_HistoryList";
    static constexpr const char* kEmptyText = "无历史答题数据";
    static constexpr double kRowHeight = 65;
    static constexpr const char* kAnalysisFailed = "加载异常！";

    std::string pageName() const override { return kPageName; }
    std::string emptyText() const override { return kEmptyText; }

    double heightForRow(const ui::IndexPath& indexPath) const override;
    ui::TableViewCellPtr cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) override;
    void didSelectRow(const ui::IndexPath& indexPath) override;

protected:
    void didAttach() override;

private:
    void openAnalysis(const YVAnswerHistoryRow& row);
    void analysisArrived(const std::string& subTitle, const ServerAnswer& answer);
    void openReport(const YVAnswerHistoryRow& row, bool test);
};
