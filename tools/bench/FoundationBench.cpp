// What every reply and every stored list goes through: JSON text to values
// and back, dictionary lookups, archives.
#include <benchmark/benchmark.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/KeyedArchiver.h"

namespace {

// A reply shaped like a paper of questions: 100 questions with their options.
std::string paperReply(int questions) {
    // The reply's envelope around the question list; its closing part, added at the end, always
    // says total 100, whatever the question count.
    std::string text = R"({"respCode":"000","respDesc":"成功","data":{"list":[)";
    for (int q = 0; q < questions; ++q) {
        // A comma goes before every question but the first, so the list stays valid JSON.
        if (q) text += ",";
        text +=
            R"({"questionId":)" + std::to_string(1000 + q) +
            R"(,"title":"下列各项中，与所给图形规律相同的是哪一项？请仔细阅读材料后作答。","answer":"2","options":[)";
        for (int o = 0; o < 4; ++o) {
            if (o) text += ",";
            // Four options keyed A to D; only the third (o == 2) is marked right.
            text += R"({"key":")" + std::string(1, static_cast<char>('A' + o)) +
                    R"(","content":"选项内容的文字说明","isRight":)" + (o == 2 ? "1" : "0") + "}";
        }
        text += R"(],"analysis":null})";
    }
    return text + R"(],"page":1,"total":100},"cacheToken":"abc"})";
}

void JsonParsePaper(benchmark::State& state) {
    // The argument sets the question count: 10, 100 and 1000 questions per reply.
    const std::string text = paperReply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fnd::json::parse(text));
    // Bytes processed are iterations times the text's length, so the report shows parse
    // throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(JsonParsePaper)->Arg(10)->Arg(100)->Arg(1000);

void JsonWritePaper(benchmark::State& state) {
    // Parsed once, outside the timed loop, so only writing is measured.
    const fnd::Value value = fnd::json::parse(paperReply(100));
    for (auto _ : state) benchmark::DoNotOptimize(fnd::json::write(value));
}
BENCHMARK(JsonWritePaper);

void DictionaryLookup(benchmark::State& state) {
    fnd::Dictionary d;
    for (int i = 0; i < state.range(0); ++i) d.set("key" + std::to_string(i), i);
    // The probe is the middle key: with 64 entries, key32.
    const std::string probe = "key" + std::to_string(state.range(0) / 2);
    for (auto _ : state) benchmark::DoNotOptimize(d[probe]);
}
BENCHMARK(DictionaryLookup)->Arg(8)->Arg(64)->Arg(4096);

void ArchiveRoundTrip(benchmark::State& state) {
    const fnd::Value value = fnd::json::parse(paperReply(100));
    for (auto _ : state) {
        // Each iteration times one archive and one unarchive together.
        auto data = fnd::archivedDataWithRootObject(value);
        benchmark::DoNotOptimize(fnd::unarchiveObjectWithData(*data));
    }
}
BENCHMARK(ArchiveRoundTrip);

}  // namespace
