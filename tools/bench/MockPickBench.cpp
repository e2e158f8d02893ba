// The cost of one pick of the exam hall made durable: a 135-question mock
// answered pick by pick through the exam-hall data, each answer committed to
// QXDS.db before the call returns (then answered again, as a candidate who
// changes answers does), and a pick's time brought up to date. "rest" sets
// how many other mocks' papers and answers the file holds already (a pick's
// cost must not grow with them). Budget: 2 ms per pick.
//
// Beside a pick, one tick of the exam clock: the seconds left stored in the
// same file (its own one-row transaction), as the countdown does every second.
//
//   tools/bench/mock-picks
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/QXDataBaseProxy.h"
#include "core/WQClient.h"
#include "mocks/clock/QXMocksSurplusTime.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr long long kSubject = 41018;
constexpr long long kQuestions = 135;

QXMocksUserAnswerViewModelPtr answer(long long index, const std::string& choice) {
    auto made = std::make_shared<QXMocksUserAnswerViewModel>();
    made->index = index;
    made->questionId = 830001 + index;
    made->userChoice = choice;
    made->isRight = index % 3 == 0;
    made->categoryId = "4011";
    made->setFunctionType(2);
    made->setDoTime(30 + index);
    return made;
}

// A paper as large as the full mock: 135 questions of four options and a stem.
QXOnlineMockExaminationDatasModelPtr paperOf(long long subjectId) {
    auto paper = std::make_shared<QXOnlineMockExaminationDatasModel>();
    paper->subjectId = subjectId;
    for (long long i = 0; i < kQuestions; ++i) {
        auto question = std::make_shared<QXOnlineMockExaminationPapersModel>();
        question->questionId = 830001 + i;
        question->funcType = 2;
        question->questionResolve = std::string(300, 'x');
        auto stem = std::make_shared<QXOnlineMockTitleModel>();
        stem->content = std::string(240, 'y');
        question->questionTitles.push_back(stem);
        for (int o = 0; o < 4; ++o) {
            auto option = std::make_shared<QXOnlineMockAnswerModel>();
            option->content = std::string(24, 'z');
            option->isRight = o == 1;
            question->questionAnswers.push_back(option);
        }
        paper->dataArray.push_back(question);
    }
    return paper;
}

// A fresh home whose QXDS.db holds `rest` other mocks, each with its paper and a full answer map.
std::shared_ptr<QXMocksExamHallProxy> freshHall(int rest) {
    static const std::filesystem::path home = std::filesystem::temp_directory_path() / "qd-bench-mock-picks";
    mvc::Facade::resetInstance();
    std::filesystem::remove_all(home);
    fnd::sandbox::setHome(home);
    fnd::UserDefaults::resetStandard();
    auto facade = WQClient::getInstance();
    facade->registerProxy(mvc::Proxy::withProxyName<QXDataBaseProxy>("QXDataBaseProxy"));
    auto hall = mvc::Proxy::withProxyName<QXMocksExamHallProxy>("QXMocksExamHallProxy");
    facade->registerProxy(hall);
    for (int other = 0; other < rest; ++other) {
        long long subject = 42000 + other;
        hall->insertDataHolderModelToDB(paperOf(subject));
        for (long long i = 0; i < kQuestions; ++i) hall->setAnswerMapViewModelWithId(subject, answer(i, "1"));
    }
    return hall;
}

void BM_MockPickOfA135QuestionPaper(benchmark::State& state) {
    auto hall = freshHall(static_cast<int>(state.range(0)));
    long long pick = 0;
    for (auto _ : state) {
        long long index = pick % kQuestions;
        std::string choice = std::to_string((pick / kQuestions) % 4);
        if (!hall->setAnswerMapViewModelWithId(kSubject, answer(index, choice))) state.SkipWithError("not committed");
        ++pick;
    }
    state.SetLabel("rest " + std::to_string(state.range(0)) + " mocks");
}
BENCHMARK(BM_MockPickOfA135QuestionPaper)
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(405)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_MockPickTimeOfAFullPaper(benchmark::State& state) {
    auto hall = freshHall(0);
    for (long long i = 0; i < kQuestions; ++i) hall->setAnswerMapViewModelWithId(kSubject, answer(i, "2"));
    long long pick = 0;
    for (auto _ : state) {
        if (!hall->setAnswerTimeWithId(kSubject, pick % kQuestions, 60 + pick)) state.SkipWithError("not committed");
        ++pick;
    }
}
BENCHMARK(BM_MockPickTimeOfAFullPaper)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(405)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_MockTickStore(benchmark::State& state) {
    auto hall = freshHall(static_cast<int>(state.range(0)));
    for (long long i = 0; i < kQuestions; ++i) hall->setAnswerMapViewModelWithId(kSubject, answer(i, "2"));
    long long left = 7200;
    for (auto _ : state) {
        if (!QXMocksSurplusTime::store(0, kSubject, left)) state.SkipWithError("not committed");
        left = left > 1 ? left - 1 : 7200;
    }
    state.SetLabel("rest " + std::to_string(state.range(0)) + " mocks");
}
BENCHMARK(BM_MockTickStore)
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(405)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
