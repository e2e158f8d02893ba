// What a question page shows below the options once the question is
// marked, stacked from `top`:
//
//   note      only when the candidate wrote a note: a strip "我的笔记" and
//             the note; height h + 61
//   analysis  a strip "题目解析" and the analysis: `questionResolve` with
//             "<br>" as line breaks, cut at "￥￥" into text segments and
//             picture names (a segment naming a ".jpg" or ".png" file is
//             the picture at `path` + segment, 10 points below what stands
//             above it); its height counts the segments and 40 more
//   info      a rule and three rows: "用时" (seconds), "来源" (paper and
//             number), "考点" (the category path); height 45 + h1 + 14 + h2 + 15
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "practice/records/YVXingCeDetail.h"

class YVAnalysisBlocks {
public:
    struct Result {
        double bijiHeight = 0;
        double jiexiHeight = 0;
        double yongshiHeight = 0;
        // The three blocks' views (the note's only when there is one).
        std::vector<std::shared_ptr<ui::View>> views;
        double total() const { return bijiHeight + jiexiHeight + yongshiHeight; }
    };

    // `pictureArrived` is told when an analysis picture that was not cached has come in.
    static Result build(ui::View& page, const YVXingCeDetail& question, double top,
                        const std::function<void()>& pictureArrived);

    // The analysis cut into its segments ("<br>" made a line break; empty segments dropped).
    static std::vector<std::string> segments(const std::string& questionResolve);
    static bool isPictureSegment(const std::string& segment);
};
