// The figures of a score dictionary as the score reports show them, one
// Chinese "name: value" row each: questions answered and right, time used
// ("%d分%02d秒"), rank among the candidates, when it was handed in, the
// title and the advice. A missing figure shows empty, never "(null)".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

class YVScoreFigures {
public:
    using Rows = std::vector<std::pair<std::string, std::string>>;

    static Rows rowsOf(const fnd::Value& scores);
    // A paper's per-category results ("categorys"): "name" → "right/count".
    static Rows categoryRowsOf(const fnd::Value& categorys);
    // Seconds as "%d分%02d秒"; negative counts as 0.
    static std::string durationText(long long seconds);
};
