// The UI thread's cost of large list replies: the category tree built from
// its flat node list (linear: one index of the nodes by parent), a tree
// reply, a home feed and a timed paper's questions of 100 000 rows each,
// which the reply bounds (core/ReplyLists.h) cut to what a screen can show.
// Budget: a frame (16 ms) per thousand rows read.
//
//   cmake --preset bench && cmake --build build/bench --target bench_reply_lists &&
//   build/bench/tools/bench/bench_reply_lists
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ServerRequest.h"
#include "home/QXMainModel.h"
#include "questions/records/YVXingCeCategory.h"
#include "questions/trees/YVCategoryReply.h"
#include "questions/trees/YVCategoryTree.h"

namespace {

// A flat node list of three levels: ten top-level nodes, each with children
// and grandchildren in equal shares, `count` nodes in all.
fnd::Array flatNodes(long count) {
    fnd::Array nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    const long tops = 10;
    const long seconds = std::max(1L, (count - tops) / 11);
    for (long n = 0; n < count; ++n) {
        long id = 100 + n;
        long parent = n < tops ? 1 : n < tops + seconds ? 100 + (n % tops) : 100 + tops + (n % seconds);
        nodes.push_back(fnd::Dictionary{{"id", std::to_string(id)},
                                        {"pid", std::to_string(parent)},
                                        {"name", "言语理解与表达" + std::to_string(n)},
                                        {"questionCount", "20"},
                                        {"userDoCount", "3"},
                                        {"userDoRightCount", "2"}});
    }
    return nodes;
}

void BM_CategoryTreeBuild(benchmark::State& state) {
    std::vector<YVXingCeCategoryPtr> flat;
    for (const auto& node : flatNodes(state.range(0))) flat.push_back(YVXingCeCategory::withDict(node));
    for (auto _ : state) benchmark::DoNotOptimize(YVCategoryTree::build(flat, YVCategoryTree::Kind::Practice));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CategoryTreeBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// A whole tree reply of 100 000 nodes: read (cut to the bound) and built.
void BM_CategoryReplyOf100000Nodes(benchmark::State& state) {
    fnd::Value reply(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Value(flatNodes(100000))}});
    for (auto _ : state) {
        auto nodes = YVCategoryReply::nodesOf(reply);
        benchmark::DoNotOptimize(YVCategoryTree::build(*nodes, YVCategoryTree::Kind::Test));
    }
}
BENCHMARK(BM_CategoryReplyOf100000Nodes)->Unit(benchmark::kMillisecond);

// A home feed with 100 000 news rows, mapped into its records (cut to the bound).
void BM_HomeFeedOf100000NewsRows(benchmark::State& state) {
    fnd::Array news;
    for (int n = 0; n < 100000; ++n)
        news.push_back(fnd::Dictionary{{"newsId", 1000 + n},
                                       {"title", "2027年度中央机关公务员招考公告发布"},
                                       {"newsTypeTitle", "招考公告"},
                                       {"createTime", "2026-10-14 09:30:12"}});
    fnd::Value data(fnd::Dictionary{{"recommendNewsList", fnd::Value(std::move(news))}});
    for (auto _ : state) benchmark::DoNotOptimize(QXMainModel::modelWithData(data));
}
BENCHMARK(BM_HomeFeedOf100000NewsRows)->Unit(benchmark::kMillisecond);

}  // namespace
