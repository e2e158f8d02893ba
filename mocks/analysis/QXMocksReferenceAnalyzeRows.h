// The rows of one page of the analysis screen, worked out from one analysed
// question:
//   title       "<no> /<total> [单选题] <first stem part>" ([多选题] for a
//               multiple choice), read as HTML, the number in #23ACC4 at
//               20 points, the rest black at 17, lines 25 points high; a
//               single choice whose first part is a picture gives the title
//               alone, and so does a question without stem parts
//   stem        the further parts: text read as HTML, or a picture
//   options     lettered A, B, … by position: text read as HTML, or a
//               picture beside its letter; a right option is marked right
//               (green); after a wrong answer (or none recorded) every
//               other option is marked wrong (red), after a right answer
//               not chosen (plain).
//   "题目解析"  the grey header
//   teacher     the analysis read as HTML beside the first teacher's
//               picture (without one, a plain text row), then the pictures
//               the analysis shows, each no wider than 270 points
//   用时 / 来源 / 考点   "<doTime>秒", "<paper> 第<no>题", the category (" " when empty)
// A question that is neither single nor multiple choice has no title, stem
// or option rows.
#pragma once

#include <string>
#include <vector>

#include "mocks/analysis/QXMocksReferenceAnalyzeViewCellModel.h"
#include "mocks/analysis/QXOnlineMockQuestionInfoListModel.h"

class QXMocksReferenceAnalyzeRows {
public:
    static constexpr const char* kFontName = "FZLanTingHei-L-GBK";
    static constexpr double kNumberSize = 20;
    static constexpr double kTextSize = 17;
    static constexpr double kLineHeight = 25;
    static constexpr double kAnalysisPictureWidth = 270;
    static constexpr const char* kGrey = "灰色";
    static constexpr const char* kSingleRight = "content_选项单选正确";
    static constexpr const char* kSingleWrong = "content_选项单选错误";
    static constexpr const char* kSingleNotChosen = "content_选项单选未选中";
    static constexpr const char* kMultipleRight = "content_选项多选正确";
    static constexpr const char* kMultipleWrong = "content_选项多选错误";
    static constexpr const char* kMultipleNotChosen = "content_选项多选未选中";

    static std::vector<QXMocksReferenceAnalyzeViewCellModelPtr> rowsOf(
        const QXOnlineMockQuestionInfoListModel& question, long long questionTotalCount);
    // The title read as HTML and styled, the number text its first characters.
    static ui::AttributedString stringToAttributedString(const std::string& title, const std::string& number);
    // The mark of an option (funcType 2 single, else multiple): a right
    // option green; after a wrong answer (or none) every other option red,
    // after a right one every other option plain.
    static std::string markOf(long long funcType, bool optionRight, bool answeredRight);
    // Text read as HTML in the page's face at 17 points, black.
    static ui::AttributedString htmlText(const std::string& html);
};
