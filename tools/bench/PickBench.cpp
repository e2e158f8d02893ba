// The cost of saving one pick of a timed paper: a 200-question paper answered
// pick by pick into the saved-paper store, each pick archived, stored and made
// durable before the next. "rest" sets how much else the user defaults hold
// (a pick's cost must not grow with it). Budget: 2 ms per pick.
//
//   cmake --build build/run --target bench_picks && build/run/tools/bench/bench_picks
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/YVPlistFileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

namespace {

fnd::Value answer(int question) {
    fnd::Dictionary record{{"questionId", question}, {"userChoice", "B"}, {"isRight", "1"}, {"doTime", "12"}};
    return fnd::Value(fnd::Dictionary{{std::to_string(question), fnd::Value(std::move(record))}});
}

// A fresh home whose user defaults hold `restKilobytes` of other entries.
void freshHome(int restKilobytes) {
    static const std::filesystem::path home = std::filesystem::temp_directory_path() / "qd-bench-picks";
    std::filesystem::remove_all(home);
    fnd::sandbox::setHome(home);
    fnd::UserDefaults::resetStandard();
    auto& defaults = fnd::UserDefaults::standard();
    for (int i = 0; i < restKilobytes; ++i)
        defaults.setObject(fnd::Value(std::string(1024, 'x')), "rest" + std::to_string(i));
    defaults.synchronize();
}

void BM_PickOfA200QuestionPaper(benchmark::State& state) {
    freshHome(static_cast<int>(state.range(0)));
    int question = 0;
    for (auto _ : state) {
        question = question % 200 + 1;
        YVPlistFileManager::kaoshiPlistFileWrite(answer(question), fnd::Value(4711));
    }
    state.SetLabel("rest " + std::to_string(state.range(0)) + " KB");
}
BENCHMARK(BM_PickOfA200QuestionPaper)
    ->Arg(0)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
