// What a question page shows below the options once the question is
// marked, as blocks the page adds to its stack in this order:
//
//   note      only when the candidate wrote a note: a strip "我的笔记" and
//             the note; height h + 61
//   analysis  a strip "题目解析" and the analysis: `questionResolve` with
//             "<br>" as line breaks, cut at "￥￥" into text segments and
//             picture names (a segment naming a ".jpg" or ".png" file is
//             the picture at `path` + segment at x 4, 10 points below what
//             stands above it, 300 × 120 until it arrives); its height
//             counts the segments and 40 more, and grows when a picture
//             arrives taller than that, moving the information below
//   info      a rule and three rows: "用时" (seconds), "来源" (paper and
//             number), "考点" (the category path); height 45 + h1 + 14 + h2 + 15
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "questions/records/YVXingCeDetail.h"

class YVAnalysisBlocks {
public:
    struct Result {
        // Nothing when the candidate wrote no note.
        std::shared_ptr<ui::View> note;
        std::shared_ptr<ui::View> analysis;
        std::shared_ptr<ui::View> info;
        // The blocks there are, in their order.
        std::vector<std::shared_ptr<ui::View>> views() const;
    };

    static Result build(const YVXingCeDetail& question);

    // The analysis cut into its segments ("<br>" made a line break; empty segments dropped).
    static std::vector<std::string> segments(const std::string& questionResolve);
    static bool isPictureSegment(const std::string& segment);
};
