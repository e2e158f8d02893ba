// The answer sheet as the hall opens it over the sample server's full
// paper: the grouping of the answers recorded in the exam-hall data, the
// paper's own parts as headings, and a tile below the fold reached by
// swipes that sends the hall to its question. With QD_RENDER_SNAPSHOTS the
// sheet is left there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mocks/QXMocksNotifications.h"
#include "mocks/answers/QXMocksAnswerResultViewModel.h"
#include "mocks/sheet/QXAnswerSheetViewController.h"
#include "platform/render/Snapshot.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/mocks/page/FacadeRecorder.h"
#include "tests/support/StoreFaults.h"

namespace qd::test {
namespace {

constexpr long long kFullPaper = 41018;  // 2027国考行测全真模考（第二期）: 135 questions

class AnswerSheetOverThePaperTest : public MockServerTest {
protected:
    void SetUp() override {
        MockServerTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        recorder = FacadeRecorder::listening({kOtherVCPushAndJumpToAppointQuestionCellViewNotification});
    }
    void TearDown() override {
        recorder.reset();
        MockServerTest::TearDown();
    }

    void answer(long long index, const std::string& choice) {
        auto record = std::make_shared<QXMocksUserAnswerViewModel>();
        record->index = index;
        record->userChoice = choice;
        record->setFunctionType(2);
        record->setDoTime(12);
        ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(kFullPaper, record));
    }

    std::shared_ptr<FacadeRecorder> recorder;
};

TEST_F(AnswerSheetOverThePaperTest, TheSheetGroupsTheRecordedAnswersByThePapersPartsAndATileJumps) {
    bool fetched = false;
    hall()->requestDataArrayModelWithSubjectId(
        kFullPaper, [&](const QXOnlineMockExaminationDatasModelPtr& paper) { fetched = paper != nullptr; });
    ASSERT_TRUE(runUntil([&] { return fetched; }));
    auto parts = hall()->getMaterialsArrayWithSubjectId(kFullPaper);
    ASSERT_TRUE(parts && parts->size() >= 2);
    for (long long index : {0LL, 1LL, 4LL, 20LL, 25LL, 134LL}) answer(index, "1");

    auto sheet = std::make_shared<QXAnswerSheetViewController>();
    sheet->setViewModel(std::make_shared<QXMocksAnswerResultViewModel>(kFullPaper, 0));
    navigation()->pushViewController(sheet, true);
    driver.step(1);

    // Every question of the paper has its tile, under its part's heading.
    auto view = sheet->sheetView();
    const auto& collection = view->collectionView();
    ASSERT_EQ(collection->numberOfSections(), static_cast<long>(parts->size()));
    long tiles = 0;
    std::vector<std::string> marked;
    for (long section = 0; section < collection->numberOfSections(); ++section) {
        tiles += collection->numberOfItemsInSection(section);
        for (const auto& one : view->dataArray[section])
            if (one->select) marked.push_back(one->count);
    }
    EXPECT_EQ(tiles, 135);
    EXPECT_EQ(marked, (std::vector<std::string>{"1", "2", "5", "21", "26", "135"}));
    const auto& first = parts->front();
    EXPECT_TRUE(driver.viewOnScreenWithText(first->partName + " " + first->categoryName + "(3/" +
                                            std::to_string(first->endNo + 1 - first->beginNo) + ")"));
    if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
        render::Snapshot::writeScreen(std::filesystem::path(folder) / "sheet-full-paper.png");

    // The last tile lies far below the fold: swipes up bring it, a tap sends the hall there.
    EXPECT_FALSE(driver.viewOnScreenWithAccessibilityIdentifier("sheetTile.135"));
    for (int swipe = 0; swipe < 20 && !driver.viewOnScreenWithAccessibilityIdentifier("sheetTile.135"); ++swipe) {
        driver.drag({160, 420}, {160, 220}, 10, 0.03);
        driver.step(1);
    }
    ASSERT_TRUE(recorder->sent.empty()) << "a swipe is no tap";
    ASSERT_TRUE(driver.tapIdentifier("sheetTile.135"));
    driver.step(1);
    EXPECT_NE(top(), sheet);
    ASSERT_EQ(recorder->names(), std::vector<std::string>{kOtherVCPushAndJumpToAppointQuestionCellViewNotification});
    EXPECT_EQ(recorder->sent[0].body.integerValue(), 134);
}

// A disk that takes no more before the sitting: the paper and the picks are
// held in memory, and the sheet shows every question with the picks, as on
// a healthy disk.
TEST_F(AnswerSheetOverThePaperTest, ASittingTheDiskDoesNotTakeHasItsWholeSheet) {
    FileSizeCap full(0);
    bool fetched = false;
    hall()->requestDataArrayModelWithSubjectId(
        kFullPaper, [&](const QXOnlineMockExaminationDatasModelPtr& paper) { fetched = paper != nullptr; });
    ASSERT_TRUE(runUntil([&] { return fetched; }));
    for (long long index : {0LL, 3LL}) answer(index, "2");
    EXPECT_FALSE(hall()->progressSavedWithId(kFullPaper));

    auto sheet = std::make_shared<QXAnswerSheetViewController>();
    sheet->setViewModel(std::make_shared<QXMocksAnswerResultViewModel>(kFullPaper, 0));
    navigation()->pushViewController(sheet, true);
    driver.step(1);
    const auto& view = sheet->sheetView();
    long tiles = 0;
    std::vector<std::string> marked;
    for (long section = 0; section < view->collectionView()->numberOfSections(); ++section) {
        tiles += view->collectionView()->numberOfItemsInSection(section);
        for (const auto& one : view->dataArray[section])
            if (one->select) marked.push_back(one->count);
    }
    EXPECT_EQ(tiles, 135);
    EXPECT_EQ(marked, (std::vector<std::string>{"1", "4"}));
    EXPECT_TRUE(driver.viewOnScreenWithAccessibilityIdentifier("sheetTile.1"));
}

}  // namespace
}  // namespace qd::test
