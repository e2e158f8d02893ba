// A screen that hosts the question toolbar the way the practice, test and
// paper screens do, over a list of records, and notes every call the
// toolbar makes on it ("stopTimer", "loadOneQuestion 1011", …) in order.
// Its clock is a plain flag with the timed screens' resume rule: a resume
// starts it unless it was handed in, has no time left or is paused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Format.h"
#include "platform/ui/ViewController.h"
#include "practice/records/YVXingCeDetail.h"
#include "practice/toolbar/YVQuestionToolbar.h"
#include "practice/toolbar/YVQuestionToolbarHost.h"

namespace qd::test {

class ToolbarHostScreen : public ui::ViewController, public YVQuestionToolbarHost {
public:
    explicit ToolbarHostScreen(YVQuestionToolbar::Screen kind, bool wrongBook = false)
        : kind_(kind), wrongBook_(wrongBook) {
        title = "实词辨析";
    }

    void viewDidLoad() override {
        ViewController::viewDidLoad();
        toolbar = YVQuestionToolbar::make(kind_, std::static_pointer_cast<ToolbarHostScreen>(shared_from_this()));
        toolbar->installInView(view());
    }

    // One record per id; 0 stands for a slot whose page is not loaded yet.
    void setQuestions(const std::vector<long>& ids) {
        records.clear();
        for (long id : ids) {
            auto record = std::make_shared<YVXingCeDetail>();
            if (id != 0) record->questionId = fnd::Value(std::to_string(id));
            record->categoryIds = fnd::Value::array({"1011", "1010"});
            records.push_back(record);
        }
    }

    std::shared_ptr<ui::ViewController> toolbarScreen() override {
        return std::static_pointer_cast<ui::ViewController>(shared_from_this());
    }
    std::size_t toolbarQuestionCount() const override { return records.size(); }
    std::shared_ptr<YVXingCeDetail> toolbarQuestionAt(std::size_t index) const override {
        return index < records.size() ? records[index] : nullptr;
    }
    std::size_t toolbarCurrentIndex() const override { return currentIndex; }
    void setToolbarCurrentIndex(std::size_t index) override { currentIndex = index; }
    void stopTimer() override {
        running = false;
        calls.push_back("stopTimer");
    }
    void resumeTimer() override {
        calls.push_back("resumeTimer");
        if (!handedIn && secondsLeft > 0 && !paused) running = true;
    }
    void loadOneQuestion(const std::string& questionId) override { calls.push_back("loadOneQuestion " + questionId); }

    std::string paperModuleId() const override { return moduleId; }
    bool isPause() const override { return paused; }
    void setIsPause(bool value) override { paused = value; }
    void startTheBackgroundJob() override {
        calls.push_back("startTheBackgroundJob");
        if (secondsLeft > 0) running = true;
    }
    void reloadCurrentPage() override { calls.push_back(fnd::format("reloadCurrentPage %zu", currentIndex)); }
    void showAnswerCard() override { calls.push_back("showAnswerCard"); }
    void readyJiaojuan() override { calls.push_back("readyJiaojuan"); }

    bool isFromCuoTiBen() const override { return wrongBook_; }
    void showProgressPanel() override { calls.push_back("showProgressPanel"); }
    void replaceQuestionSlots(std::vector<std::shared_ptr<YVXingCeDetail>> kept) override {
        records = std::move(kept);
        --questionCount;
        calls.push_back(fnd::format("replaceQuestionSlots %zu", records.size()));
    }
    std::size_t visiblePageIndex() const override { return visiblePage; }
    void reloadPageTable() override { calls.push_back("reloadPageTable"); }
    void setCurrentPage(long page) override { currentPage = page; }
    void reloadQuestionList() override { calls.push_back(fnd::format("reloadQuestionList %ld", currentPage)); }

    std::shared_ptr<YVQuestionToolbar> toolbar;
    std::vector<std::shared_ptr<YVXingCeDetail>> records;
    std::vector<std::string> calls;
    std::size_t currentIndex = 0;
    std::size_t visiblePage = 0;
    long currentPage = 1;
    long questionCount = 0;
    std::string moduleId = "3";
    bool running = true;
    bool paused = false;
    bool handedIn = false;
    int secondsLeft = 900;

private:
    YVQuestionToolbar::Screen kind_;
    bool wrongBook_;
};

}  // namespace qd::test
